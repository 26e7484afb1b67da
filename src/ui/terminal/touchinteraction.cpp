#include "ui/terminal/touchinteraction.h"

#include "ui/terminal/terminalstyle.h"
#include "ui/terminal/tfdepartsec.h"
#include "ui/terminal/tfkasiyersifre.h"
#include "ui/terminal/tfmesajform.h"
#include "ui/touch/turkishkeyboard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

namespace {

// The screen keyboard types onto the end of the text shown. A field that
// gets the focus when its dialog opens would otherwise have all its text
// selected, and the first key tapped would replace it.
class KeepTextUnselected : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason)
            return false;
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(watched, &plain);
        return true;
    }
};

} // namespace

TouchInteraction::TouchInteraction(QWidget* parent)
    : DialogInteraction(parent)
    , m_parent(parent)
{
}

void TouchInteraction::setParentWidget(QWidget* parent)
{
    DialogInteraction::setParentWidget(parent);
    m_parent = parent;
}

int TouchInteraction::run(QDialog& dialog)
{
    dialog.setModal(true);
    dialog.adjustSize();
    if (m_parent) {
        const QRect area = m_parent->window()->geometry();
        QRect frame(QPoint(), dialog.size().boundedTo(area.size()));
        frame.moveCenter(area.center());
        dialog.setGeometry(frame);
    }
    if (m_hook)
        m_hook(&dialog);
    // A question in the middle of a long step waits for the person: no
    // hourglass over it.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return result;
}

bool TouchInteraction::showNotice(const Notice& notice)
{
    TFMesajForm form(notice, m_parent);
    return run(form) == QDialog::Accepted && form.answer() == 0;
}

void TouchInteraction::showMessage(MessageKind kind, const QString& caption, const QString& text)
{
    // The colours of the terminal's notices: red refuses or fails, maroon
    // informs.
    Notice notice;
    notice.text = text;
    notice.fontSize = QuestionFontSize;
    notice.colour = kind == MessageKind::Info ? QStringLiteral("maroon") : QStringLiteral("red");
    TFMesajForm form(notice, m_parent);
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    run(form);
}

Interaction::Answer TouchInteraction::askYesNoCancel(const QString& caption, const QString& text)
{
    TFMesajForm form(text, {QStringLiteral("&Evet"), QStringLiteral("&Hayır")},
                     TFMesajForm::cancelCaption(), m_parent);
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    form.setTextStyle(QStringLiteral("black"), QuestionFontSize);
    if (run(form) != QDialog::Accepted || form.answer() < 0)
        return Answer::Cancel;
    return form.answer() == 0 ? Answer::Yes : Answer::No;
}

bool TouchInteraction::askConfirm(const QString& caption, const QString& text)
{
    TFMesajForm form(text, {QStringLiteral("&Evet"), QStringLiteral("&Hayır")}, {}, m_parent);
    form.setWindowTitle(caption);
    form.setTextStyle(QStringLiteral("black"), QuestionFontSize);
    run(form);
    return form.answer() == 0;
}

std::optional<int> TouchInteraction::chooseButton(const QString& caption, const QString& text,
                                                  const QStringList& buttons)
{
    TFMesajForm form(text, buttons, TFMesajForm::cancelCaption(), m_parent);
    form.setWindowTitle(caption);
    form.setTextStyle(QStringLiteral("black"), QuestionFontSize);
    if (run(form) != QDialog::Accepted || form.answer() < 0)
        return std::nullopt;
    return form.answer();
}

std::optional<int> TouchInteraction::chooseItem(const QString& caption, const QStringList& items,
                                                int current)
{
    // The department picker, or any other list under its own caption.
    TFDepartSec picker(items, current, m_parent);
    picker.setWindowTitle(caption);
    if (run(picker) != QDialog::Accepted || picker.selected() < 0)
        return std::nullopt;
    return picker.selected();
}

std::optional<QString> TouchInteraction::askText(const TextRequest& request)
{
    return request.masked ? askCode(request) : askPlainText(request);
}

std::optional<QString> TouchInteraction::askCode(const TextRequest& request)
{
    // The prompt's last line names what the code is for (the action).
    QString text = request.prompt;
    QString action;
    const qsizetype split = text.lastIndexOf(QLatin1Char('\n'));
    if (split >= 0) {
        action = text.mid(split + 1);
        text.truncate(split);
    }
    TFKasiyerSifre form(text, action, m_parent);
    if (!request.caption.isEmpty())
        form.setWindowTitle(request.caption);
    if (run(form) != QDialog::Accepted)
        return std::nullopt;
    return form.secret();
}

std::optional<QString> TouchInteraction::askPlainText(const TextRequest& request)
{
    QDialog dialog(m_parent);
    dialog.setWindowTitle(request.caption);
    auto* column = new QVBoxLayout(&dialog);
    QLabel* prompt = TerminalStyle::promptLabel(request.prompt, &dialog);
    const QFont big = prompt->font();
    column->addWidget(prompt);
    auto* edit = new QLineEdit(request.initial, &dialog);
    edit->setMinimumHeight(TurkishKeyboard::MinimumKeySize);
    edit->installEventFilter(new KeepTextUnselected(edit));
    edit->setFont(big);
    column->addWidget(edit);
    auto* keyboard = new TurkishKeyboard(&dialog);
    keyboard->setTarget(edit);
    QObject::connect(keyboard, &TurkishKeyboard::confirmed, &dialog, &QDialog::accept);
    column->addWidget(keyboard, 1);
    auto* row = new QHBoxLayout;
    for (const QString& caption : {QStringLiteral("&Tamam"), QStringLiteral("&Vazgeç")}) {
        auto* b = new QPushButton(caption, &dialog);
        b->setMinimumHeight(56);
        b->setFont(big);
        b->setAutoDefault(false);
        row->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, &dialog,
                         caption == u"&Tamam" ? &QDialog::accept : &QDialog::reject);
    }
    column->addLayout(row);
    // Enter on a hardware keyboard takes the text as well.
    QObject::connect(edit, &QLineEdit::returnPressed, &dialog, &QDialog::accept);
    edit->setFocus();
    if (run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return edit->text();
}

} // namespace kavro
