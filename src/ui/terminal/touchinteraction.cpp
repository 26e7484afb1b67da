#include "ui/terminal/touchinteraction.h"

#include "ui/terminal/tfdepartsec.h"
#include "ui/terminal/tfiptal.h"
#include "ui/terminal/tfkasiyersifre.h"
#include "ui/terminal/tfmesajform.h"
#include "ui/touch/textentrydialog.h"

#include <QApplication>

namespace kavro {

namespace {

const QString kYes = QStringLiteral("&Evet");
const QString kNo = QStringLiteral("&Hayır");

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

int TouchInteraction::run(TouchDialog& dialog)
{
    dialog.setModal(true);
    dialog.fitToTerminal();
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
    // Every question asked this way reads a yes and nothing else: two
    // buttons. Closing the form without an answer is the cancel. A question
    // with a real third answer asks with chooseButton.
    const bool yes = askConfirm(caption, text);
    if (yes)
        return Answer::Yes;
    return m_lastAnswer < 0 ? Answer::Cancel : Answer::No;
}

bool TouchInteraction::askConfirm(const QString& caption, const QString& text)
{
    TFMesajForm form(text, {kYes, kNo}, {}, m_parent);
    form.setWindowTitle(caption);
    form.setTextStyle(QStringLiteral("black"), QuestionFontSize);
    run(form);
    m_lastAnswer = form.answer();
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
    if (caption == TFIptal::caption()) {
        TFIptal reasons(items, m_parent);
        if (run(reasons) != QDialog::Accepted || reasons.selected() < 0)
            return std::nullopt;
        return reasons.selected();
    }
    // The department picker, or any other list under its own caption.
    TFDepartSec picker(items, current, m_parent);
    picker.setWindowTitle(caption);
    if (run(picker) != QDialog::Accepted || picker.selected() < 0)
        return std::nullopt;
    return picker.selected();
}

std::optional<QString> TouchInteraction::askText(const TextRequest& request)
{
    if (request.masked && request.caption == TFKasiyerSifre::caption())
        return askCode(request);
    // A password may hold letters: the keypad first, the keyboard a tap
    // away. Anything else is typed on the keyboard.
    const auto keys =
        request.masked ? TextEntryDialog::Keys::KeypadAndKeyboard : TextEntryDialog::Keys::Keyboard;
    TextEntryDialog dialog(request.caption, request.prompt, keys, request.masked, m_parent);
    dialog.setText(request.initial);
    if (run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

std::optional<QString> TouchInteraction::askCode(const TextRequest& request)
{
    // The prompt's lines: the request, the operation it is for, and why the
    // code before did not open it.
    const QStringList lines = request.prompt.split(QLatin1Char('\n'));
    TFKasiyerSifre form(lines.value(0), lines.value(1), m_parent);
    if (lines.size() > 2)
        form.setProblem(lines.mid(2).join(QLatin1Char('\n')));
    if (run(form) != QDialog::Accepted)
        return std::nullopt;
    return form.secret();
}

} // namespace kavro
