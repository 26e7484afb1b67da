#include "ui/common/dialoginteraction.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace kavro::ui {

DialogInteraction::DialogInteraction(QWidget* parent)
    : m_parent(parent)
{
}

void DialogInteraction::showMessage(MessageKind kind, const QString& caption, const QString& text)
{
    switch (kind) {
    case MessageKind::Info:
        QMessageBox::information(m_parent, caption, text);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(m_parent, caption, text);
        break;
    case MessageKind::Error:
        QMessageBox::critical(m_parent, caption, text);
        break;
    }
}

bool DialogInteraction::askConfirm(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, m_parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Evet"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&Hayır"), QMessageBox::NoRole);
    box.exec();
    return box.clickedButton() == yes;
}

Interaction::Answer DialogInteraction::askYesNoCancel(const QString& caption, const QString& text)
{
    const auto r = QMessageBox::question(m_parent, caption, text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (r == QMessageBox::Yes)
        return Answer::Yes;
    return r == QMessageBox::No ? Answer::No : Answer::Cancel;
}

bool DialogInteraction::showNotice(const Notice& notice)
{
    QMessageBox box(m_parent);
    box.setText(notice.text);
    QFont font = box.font();
    if (notice.fontSize > 0)
        font.setPointSize(notice.fontSize);
    box.setFont(font);
    box.setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(notice.colour));
    box.setStandardButtons(notice.withCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                             : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> DialogInteraction::askText(const TextRequest& request)
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        m_parent, request.caption, request.prompt,
        request.masked ? QLineEdit::Password : QLineEdit::Normal, request.initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<int> DialogInteraction::chooseItem(const QString& caption, const QStringList& items,
                                                 int current)
{
    bool ok = false;
    const QString item =
        QInputDialog::getItem(m_parent, caption, caption, items, qMax(0, current), false, &ok);
    if (!ok)
        return std::nullopt;
    return int(items.indexOf(item));
}

std::optional<int> DialogInteraction::chooseButton(const QString& caption, const QString& text,
                                                   const QStringList& buttons)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, m_parent);
    QList<QAbstractButton*> added;
    for (const QString& b : buttons)
        added << box.addButton(b, QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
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
        if (m_busyDepth++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0 && --m_busyDepth == 0) {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace kavro::ui
