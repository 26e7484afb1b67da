#pragma once

#include "data/interaction.h"
#include "ui/touch/touchdialog.h"

#include <QList>
#include <QStringList>

class QAbstractButton;
class QLabel;

namespace kavro {

// The terminal's message form ("Norvane Dialog"): a word-wrapped text in the
// colour and size of the message, with touch-sized answer buttons. A notice
// has "Tamam" and, when it may be cancelled, "&Vazgeç"; a question has one
// button per answer. The heading names the question; the form's own caption
// says nothing to a waiter and is not shown.
class TFMesajForm : public TouchDialog
{
    Q_OBJECT

public:
    static constexpr int DefaultFontSize = 10;

    // A notice: "Tamam", plus "&Vazgeç" only when it may be cancelled.
    explicit TFMesajForm(const Notice& notice, QWidget* parent = nullptr);
    // A question: one button per answer, in order; `cancel` (when not empty)
    // is one more button that closes the form without an answer. An answer
    // that is itself the cancel caption is that button, not a second one.
    TFMesajForm(const QString& text, const QStringList& answers, const QString& cancel = {},
                QWidget* parent = nullptr);

    void setTextStyle(const QString& colour, int fontSize);

    // The index of the answer tapped; -1 when closed without one.
    int answer() const { return m_answer; }
    QLabel* textLabel() const { return m_text; }
    QList<QAbstractButton*> answerButtons() const { return m_buttons; }

    static QString caption() { return QStringLiteral("Norvane Dialog"); }
    static QString okCaption() { return QStringLiteral("Tamam"); }
    static QString cancelCaption() { return QStringLiteral("&Vazgeç"); }
    // 0 asks for the form's default size.
    static int fontSizeFor(int requested) { return requested > 0 ? requested : DefaultFontSize; }
    // "&Vazgeç" and "Vazgeç" are one answer.
    static bool sameCaption(const QString& a, const QString& b);

protected:
    void changeEvent(QEvent* event) override;

private:
    void build(const QString& text, const QStringList& answers, const QString& cancel);

    QLabel* m_text = nullptr;
    QList<QAbstractButton*> m_buttons;
    int m_answer = -1;
};

} // namespace kavro
