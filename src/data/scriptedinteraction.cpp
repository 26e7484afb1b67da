/*
 * Implements Interaction for tests and scripts. Each question takes the next queued answer through
 * take, which throws NoAnswerError when the queue is empty, so there is never a default. Every
 * call logs an Event through record, which also passes it to the optional sink. Answers are read
 * by comparing them, without case and after plain strips '&' and outer spaces, against word lists,
 * button captions or list items.
 */
#include "data/scriptedinteraction.h"

namespace kavro {

namespace {

// For example, " &Zayii " becomes "Zayii", so an answer may be written with or without the
// accelerator mark.
QString plain(QString caption)
{
    caption.remove(QLatin1Char('&'));
    return caption.trimmed();
}

bool isWord(const QString& answer, std::initializer_list<const char*> words)
{
    const QString a = plain(answer);
    for (const char* w : words) {
        if (a.compare(QString::fromUtf8(w), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isYes(const QString& a)
{
    // The single letters "y" and "e" also count as yes.
    return isWord(a, {"yes", "evet", "ok", "tamam", "y", "e"});
}

bool isCancel(const QString& a)
{
    return isWord(a, {"cancel", "iptal", "vazgeç", "vazgec"});
}

} // namespace

QStringList ScriptedInteraction::shownTexts() const
{
    QStringList out;
    // Messages, notices and questions are kept; status and print events are filtered out.
    for (const Event& e : m_events) {
        if (e.kind != QLatin1String("status") && e.kind != QLatin1String("print"))
            out << e.text;
    }
    return out;
}

void ScriptedInteraction::record(Event e)
{
    m_events << e;
    // The event is appended before the sink runs, so events() already holds it when the sink is
    // called.
    if (m_sink)
        m_sink(e);
}

QString ScriptedInteraction::take(const QString& question)
{
    if (m_answers.isEmpty())
        throw NoAnswerError(question);
    return m_answers.dequeue();
}

void ScriptedInteraction::showMessage(MessageKind kind, const QString&, const QString& text)
{
    // The level is looked up by the enum's integer value, in the order info, warning, error.
    static const char* levels[] = {"info", "warning", "error"};
    record(
        {QStringLiteral("message"), QString::fromLatin1(levels[int(kind)]), text, {}, {}, {}, {}});
}

bool ScriptedInteraction::askConfirm(const QString&, const QString& text)
{
    const QString a = take(text);
    record({QStringLiteral("question"), {}, text, a, {}, {}, {}});
    return isYes(a);
}

Interaction::Answer ScriptedInteraction::askYesNoCancel(const QString&, const QString& text)
{
    const QString a = take(text);
    record({QStringLiteral("question"), {}, text, a, {}, {}, {}});
    if (isYes(a))
        return Answer::Yes;
    // Any answer that is neither a yes word nor a cancel word counts as No, including unknown
    // text.
    return isCancel(a) ? Answer::Cancel : Answer::No;
}

bool ScriptedInteraction::showNotice(const Notice& notice)
{
    // A notice without a cancel button consumes no answer from the queue.
    if (!notice.withCancel) {
        record({QStringLiteral("notice"), {}, notice.text, {}, notice.colour, {}, {}});
        return true;
    }
    const QString a = take(notice.text);
    record({QStringLiteral("question"), {}, notice.text, a, notice.colour, {}, {}});
    // Only cancel or no words stop here; "ok" or any other text continues.
    return !isCancel(a) && !isWord(a, {"no", "hayır", "hayir"});
}

std::optional<QString> ScriptedInteraction::askText(const TextRequest& request)
{
    // When the prompt is empty, the caption is used as the question.
    const QString question = request.prompt.isEmpty() ? request.caption : request.prompt;
    const QString a = take(question);
    // A masked answer is not repeated in the record.
    record({QStringLiteral("question"),
            {},
            question,
            request.masked ? QStringLiteral("***") : a,
            {},
            {},
            {}});
    // A cancel word cancels the request, so those words can never be given as the entered text
    // itself.
    if (isCancel(a))
        return std::nullopt;
    return a;
}

std::optional<int> ScriptedInteraction::chooseItem(const QString& caption, const QStringList& items,
                                                   int)
{
    const QString a = take(caption);
    record({QStringLiteral("question"), {}, caption, a, {}, {}, {}});
    if (isCancel(a))
        return std::nullopt;
    // Text is matched first, then a 1-based number. For items ["A","B","C"], the answer "2" gives
    // index 1, unless some item's text is itself "2".
    for (int i = 0; i < items.size(); ++i) {
        if (plain(items[i]).compare(plain(a), Qt::CaseInsensitive) == 0)
            return i;
    }
    bool ok = false;
    const int n = a.toInt(&ok);
    if (ok && n >= 1 && n <= items.size())
        return n - 1;
    // An answer that matches nothing throws instead of picking an item.
    throw NoAnswerError(caption + QStringLiteral(": '") + a + QStringLiteral("' listede yok"));
}

std::optional<int> ScriptedInteraction::chooseButton(const QString&, const QString& text,
                                                     const QStringList& buttons)
{
    const QString a = take(text);
    record({QStringLiteral("question"), {}, text, a, {}, {}, {}});
    // Captions are matched before cancel words, so a button captioned "Cancel" returns its index
    // and not nullopt.
    for (int i = 0; i < buttons.size(); ++i) {
        if (plain(buttons[i]).compare(plain(a), Qt::CaseInsensitive) == 0)
            return i;
    }
    if (isCancel(a))
        return std::nullopt;
    throw NoAnswerError(text + QStringLiteral(": '") + a + QStringLiteral("' düğmesi yok"));
}

void ScriptedInteraction::showStatus(const QString& text, int)
{
    record({QStringLiteral("status"), {}, text, {}, {}, {}, {}});
}

void ScriptedInteraction::Printed(const QString& printer, const QString& document,
                                  const QString& text)
{
    // Print events carry the printer and document name; shownTexts leaves them out.
    Event e;
    e.kind = QStringLiteral("print");
    e.text = text;
    e.printer = printer;
    e.document = document;
    record(e);
}

} // namespace kavro
