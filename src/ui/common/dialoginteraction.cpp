/*
 * Answers the program's messages and questions with modal Qt boxes, all parented to one widget and
 * labelled with the Turkish button texts below. Each method builds a local QMessageBox or
 * QInputDialog, runs exec() and maps the button that was clicked to its result: a bool, an Answer,
 * an index, or an empty optional when the person backs out. Only two kinds of state outlast a
 * call: an optional status bar, and a nesting count that keeps the wait cursor balanced.
 */
#include "ui/common/dialoginteraction.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace kavro::ui {

namespace {

// The buttons in Turkish, as every text on the screen: Qt's own boxes would
// say "OK", "Yes" and "Cancel".
const QString kOk = QStringLiteral("Tamam");
const QString kCancel = QStringLiteral("&Vazgeç");
const QString kYes = QStringLiteral("&Evet");
const QString kNo = QStringLiteral("&Hayır");

// The single Tamam button is also the escape button, so Escape or closing the window just
// dismisses the box.
void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, parent);
    box.setEscapeButton(box.addButton(kOk, QMessageBox::AcceptRole));
    box.exec();
}

// Compares captions as a person reads them: "&Vazgeç " and "Vazgeç" both become "Vazgeç".
QString plain(QString caption)
{
    return caption.remove(QLatin1Char('&')).trimmed();
}

} // namespace

DialogInteraction::DialogInteraction(QWidget* parent)
    : m_parent(parent)
{
}

void DialogInteraction::showMessage(MessageKind kind, const QString& caption, const QString& text)
{
    switch (kind) {
    case MessageKind::Info:
        showBox(m_parent, QMessageBox::Information, caption, text);
        break;
    case MessageKind::Warning:
        showBox(m_parent, QMessageBox::Warning, caption, text);
        break;
    case MessageKind::Error:
        showBox(m_parent, QMessageBox::Critical, caption, text);
        break;
    }
}

bool DialogInteraction::askConfirm(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, m_parent);
    QPushButton* yes = box.addButton(kYes, QMessageBox::YesRole);
    box.setEscapeButton(box.addButton(kNo, QMessageBox::NoRole));
    box.exec();
    // Evet gives true; Hayır, Escape (which is mapped to Hayır) and closing the window give false.
    return box.clickedButton() == yes;
}

Interaction::Answer DialogInteraction::askYesNoCancel(const QString& caption, const QString& text)
{
    // Every such question reads a yes and nothing else: two buttons, and
    // Escape is the cancel.
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, m_parent);
    QPushButton* yes = box.addButton(kYes, QMessageBox::YesRole);
    QPushButton* no = box.addButton(kNo, QMessageBox::NoRole);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    // Anything but a click on one of the two buttons gives Cancel.
    return box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

bool DialogInteraction::showNotice(const Notice& notice)
{
    QMessageBox box(m_parent);
    box.setText(notice.text);
    QFont font = box.font();
    if (notice.fontSize > 0)
        font.setPointSize(notice.fontSize);
    box.setFont(font);
    // The colour goes as it is into a style sheet for the box's labels, so it must be a value Qt
    // style sheets accept.
    box.setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(notice.colour));
    QPushButton* ok = box.addButton(kOk, QMessageBox::AcceptRole);
    // Without a cancel button, Escape presses Tamam and so returns true.
    if (notice.withCancel)
        box.setEscapeButton(box.addButton(kCancel, QMessageBox::RejectRole));
    else
        box.setEscapeButton(ok);
    box.exec();
    return box.clickedButton() == ok;
}

std::optional<QString> DialogInteraction::askText(const TextRequest& request)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(request.caption);
    dialog.setLabelText(request.prompt);
    dialog.setTextEchoMode(request.masked ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(request.initial);
    dialog.setOkButtonText(kOk);
    dialog.setCancelButtonText(kCancel);
    const bool ok = dialog.exec() == QDialog::Accepted;
    const QString text = dialog.textValue();
    // The entered text, which may be masked, is read first and the field is then emptied, so the
    // text does not stay in the dialog.
    dialog.setTextValue(QString());
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<int> DialogInteraction::chooseItem(const QString& caption, const QStringList& items,
                                                 int current)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(caption);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // An out-of-range current index leaves the combo box on its own default choice.
    if (current >= 0 && current < items.size())
        dialog.setTextValue(items.at(current));
    dialog.setOkButtonText(kOk);
    dialog.setCancelButtonText(kCancel);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The choice is mapped back by its text, so among duplicate items the first one wins: with
    // items {"A","B","A"}, choosing the third gives 0.
    return int(items.indexOf(dialog.textValue()));
}

std::optional<int> DialogInteraction::chooseButton(const QString& caption, const QString& text,
                                                   const QStringList& buttons)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, m_parent);
    QList<QAbstractButton*> added;
    bool cancelOffered = false;
    for (const QString& b : buttons) {
        added << box.addButton(b, QMessageBox::AcceptRole);
        // A cancel button the caller supplies, matched while ignoring its "&" and blanks, is an
        // ordinary choice with its own index.
        cancelOffered = cancelOffered || plain(b) == plain(kCancel);
    }
    // One "Vazgeç": the question's own when it has one.
    if (!cancelOffered)
        box.setEscapeButton(box.addButton(kCancel, QMessageBox::RejectRole));
    box.exec();
    // The added Vazgeç is not in the list, so clicking it gives -1 and an empty result: buttons
    // {"Kaydet","Sil"} give 0, 1 or nothing, while {"Kaydet","&Vazgeç"} give 1 for Vazgeç.
    const int index = int(added.indexOf(box.clickedButton()));
    if (index < 0)
        return std::nullopt;
    return index;
}

void DialogInteraction::showStatus(const QString& text, int)
{
    if (m_statusBar)
        m_statusBar->showMessage(text);
}

void DialogInteraction::setBusy(bool busy)
{
    if (busy) {
        // Calls nest: only the first busy call sets the wait cursor and only the last matching
        // release restores it. Two busy calls and one release keep the cursor showing, and a
        // release at zero does nothing.
        if (m_busyDepth++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0 && --m_busyDepth == 0) {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace kavro::ui
