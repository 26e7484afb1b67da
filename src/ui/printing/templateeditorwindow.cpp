/*
 * Opens a named TemplateFile in a fixed-width editor under a column ruler; a failed load shows the
 * error and leaves the editor empty, read-only and unable to save. save writes the text through
 * the file object and clears the modified flag. done, which every way of closing passes through,
 * offers to save pending changes first.
 */
#include "ui/printing/templateeditorwindow.h"

#include "data/messenger.h"
#include "data/systemdatamodule.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kavro::ui {

TemplateEditorWindow::TemplateEditorWindow(TFSDM& sys, const QString& name, QWidget* parent)
    : QDialog(parent)
    , m_sys(sys)
    , m_file(sys, name)
{
    setWindowTitle(name);
    resize(760, 560);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* layout = new QVBoxLayout(this);
    // The ruler uses the editor's fixed font, so its marks line up with the text columns.
    auto* rulerLabel = new QLabel(ruler(160), this);
    rulerLabel->setFont(fixed);
    rulerLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_editor = new QPlainTextEdit(this);
    m_editor->setFont(fixed);
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The ruler follows the text when it scrolls sideways.
    connect(m_editor->horizontalScrollBar(), &QScrollBar::valueChanged, rulerLabel,
            [rulerLabel](int value) { rulerLabel->setContentsMargins(-value, 0, 0, 0); });
    layout->addWidget(rulerLabel);
    layout->addWidget(m_editor, 1);

    auto* buttons = new QDialogButtonBox(this);
    // ActionRole keeps Kaydet from closing the dialog; only Kapat triggers rejected.
    m_save = buttons->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QStringLiteral("&Kapat"), QDialogButtonBox::RejectRole);
    for (QPushButton* b : {m_save, close})
        b->setMinimumHeight(44);
    connect(m_save, &QPushButton::clicked, this, &TemplateEditorWindow::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    m_loaded = m_file.load();
    if (!m_loaded) {
        m_sys.messages().ShowError(m_file.error());
        m_editor->setReadOnly(true);
        m_save->setEnabled(false);
        return;
    }
    m_editor->setPlainText(m_file.text());
    // Clears the flag set by setPlainText, so freshly loaded text does not count as changed.
    m_editor->document()->setModified(false);
}

bool TemplateEditorWindow::save()
{
    if (!m_loaded)
        return false;
    if (!m_file.save(m_editor->toPlainText())) {
        m_sys.messages().ShowError(m_file.error());
        return false;
    }
    m_editor->document()->setModified(false);
    return true;
}

void TemplateEditorWindow::done(int result)
{
    // Changes are not lost by closing the window.
    if (m_loaded && m_editor->document()->isModified() &&
        m_sys.messages().AskYesNo(QStringLiteral("Değişiklikler Kaydedilsin mi ?")) && !save())
        return;
    // Reached when there is nothing to save, when the user answers no (the changes are dropped) or
    // when the save succeeded; a failed save returns above and keeps the window open.
    QDialog::done(result);
}

QString TemplateEditorWindow::ruler(int columns)
{
    QString text;
    text.reserve(columns);
    for (int c = 1; c <= columns; ++c) {
        if (c % 10 == 0) {
            // The number of the ten ends at its column.
            const QString tens = QString::number(c / 10);
            // Each tens number takes over the dots just before it: at column 100 the dot of column
            // 99 is dropped and "10" fills columns 99 and 100, so the text stays one character per
            // column.
            text.chop(tens.size() - 1);
            text += tens;
        } else {
            text += QLatin1Char('.');
        }
    }
    return text;
}

} // namespace kavro::ui
