#pragma once

#include "data/interaction.h"

#include <QList>
#include <QQueue>

#include <functional>
#include <stdexcept>

namespace kavro {

// A question came up for which no answer was queued. In tests and scripts
// that is an error, never a silent default.
class NoAnswerError : public std::runtime_error
{
public:
    explicit NoAnswerError(const QString& question)
        : std::runtime_error(question.toStdString())
        , m_question(question)
    {
    }
    QString question() const { return m_question; }

private:
    QString m_question;
};

// Answers questions from a queue and records everything shown. Answers are
// words ("yes", "no", "ok", "cancel"), a button caption ("&Zayii"), an item
// of a list (its text or its 1-based number) or the text for an input box.
class ScriptedInteraction : public Interaction
{
public:
    struct Event
    {
        QString kind;  // message, notice, question, status, print
        QString level; // info, warning, error (messages)
        QString text;
        QString answer;   // questions
        QString colour;   // notices
        QString printer;  // print
        QString document; // print
    };

    void queueAnswer(const QString& answer) { m_answers.enqueue(answer); }
    int pendingAnswers() const { return int(m_answers.size()); }
    const QList<Event>& events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    // Every text shown or asked, in order (status lines and printed
    // documents left out).
    QStringList shownTexts() const;
    // Called for every event as it happens (the session prints JSON lines).
    void setEventSink(std::function<void(const Event&)> sink) { m_sink = std::move(sink); }

    void showMessage(MessageKind kind, const QString& caption, const QString& text) override;
    bool askConfirm(const QString& caption, const QString& text) override;
    Answer askYesNoCancel(const QString& caption, const QString& text) override;
    bool showNotice(const Notice& notice) override;
    std::optional<QString> askText(const TextRequest& request) override;
    std::optional<int> chooseItem(const QString& caption, const QStringList& items,
                                  int current) override;
    std::optional<int> chooseButton(const QString& caption, const QString& text,
                                    const QStringList& buttons) override;
    void showStatus(const QString& text, int panel) override;
    void Printed(const QString& printer, const QString& document, const QString& text) override;

private:
    QString take(const QString& question);
    void record(Event e);

    QQueue<QString> m_answers;
    QList<Event> m_events;
    std::function<void(const Event&)> m_sink;
};

} // namespace kavro
