#pragma once

#include "data/interaction.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QAbstractButton;
class QLabel;

namespace kavro {

// The terminal's message form ("Norvane Dialog"): a word-wrapped text in the
// colour and size of the message, with touch-sized answer buttons. A notice
// has "OK" and, when it may be cancelled, "&Vazgeç"; a question has one
// button per answer.
class TFMesajForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DefaultFontSize = 10;
    static constexpr int ButtonHeight = 56;
    // Fits the 470-pixel-wide terminal with a margin.
    static constexpr int Width = 450;

    // A notice: "OK", plus "&Vazgeç" only when it may be cancelled.
    explicit TFMesajForm(const Notice& notice, QWidget* parent = nullptr);
    // A question: one button per answer, in order; `cancel` (when not empty)
    // is one more button that closes the form without an answer.
    TFMesajForm(const QString& text, const QStringList& answers, const QString& cancel = {},
                QWidget* parent = nullptr);

    void setTextStyle(const QString& colour, int fontSize);

    // The index of the answer tapped; -1 when closed without one.
    int answer() const { return m_answer; }
    QLabel* textLabel() const { return m_text; }
    // The button with that caption, nullptr when the form has none.
    QAbstractButton* button(const QString& caption) const;

    static QString caption() { return QStringLiteral("Norvane Dialog"); }
    static QString okCaption() { return QStringLiteral("OK"); }
    static QString cancelCaption() { return QStringLiteral("&Vazgeç"); }
    // 0 asks for the form's default size.
    static int fontSizeFor(int requested) { return requested > 0 ? requested : DefaultFontSize; }

private:
    void build(const QString& text, const QStringList& answers, const QString& cancel);

    QLabel* m_text = nullptr;
    QList<QAbstractButton*> m_buttons;
    int m_answer = -1;
};

} // namespace kavro
