/*
 * Builds the terminal's message form in two ways, a notice or a question, both laid out by build
 * and styled by setTextStyle. build records the index of the tapped button in m_answer before
 * closing the form. The heading stays hidden until a window title other than the form's own
 * caption is set.
 */
#include "ui/terminal/tfmesajform.h"

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kavro {

TFMesajForm::TFMesajForm(const Notice& notice, QWidget* parent)
    : TouchDialog(caption(), parent)
{
    // A cancellable notice adds "&Vazgeç" answering -1, so answer() tells a tap on "Tamam" (0)
    // from a cancel.
    build(notice.text, {okCaption()}, notice.withCancel ? cancelCaption() : QString());
    setTextStyle(notice.colour, notice.fontSize);
}

TFMesajForm::TFMesajForm(const QString& text, const QStringList& answers, const QString& cancel,
                         QWidget* parent)
    : TouchDialog(caption(), parent)
{
    build(text, answers, cancel);
    setTextStyle(QStringLiteral("black"), 0);
}

bool TFMesajForm::sameCaption(const QString& a, const QString& b)
{
    QString plainA = a;
    QString plainB = b;
    // QString::remove works in place, hence the copies; after removing '&' and trimming, "&Vazgeç"
    // and "Vazgeç " compare equal.
    return plainA.remove(QLatin1Char('&')).trimmed() == plainB.remove(QLatin1Char('&')).trimmed();
}

void TFMesajForm::build(const QString& text, const QStringList& answers, const QString& cancel)
{
    setHeadingShown(false);
    m_text = addText(text);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMinimumHeight(scaled(TouchSize));

    // Many answers would not fit side by side on the narrow screen: one row
    // each.
    const bool cancelIsAnAnswer =
        std::any_of(answers.begin(), answers.end(),
                    [&cancel](const QString& a) { return sameCaption(a, cancel); });
    // Example: answers "Evet", "Hayır", "Vazgeç" with cancel "&Vazgeç" count 3 and share one row;
    // three answers plus a separate cancel count 4 and stack.
    const qsizetype count = answers.size() + (cancel.isEmpty() || cancelIsAnAnswer ? 0 : 1);
    const bool stacked = count > 3;
    const auto add = [&](const QString& caption, int answer, Look look) {
        if (stacked && !m_buttons.isEmpty())
            newButtonRow();
        QPushButton* b = addButton(caption, Role::Plain, look);
        m_buttons << b;
        connect(b, &QPushButton::clicked, this, [this, answer] {
            m_answer = answer;
            // Only the separate cancel button carries -1, so only it rejects.
            if (answer < 0)
                reject();
            else
                accept();
        });
        return b;
    };
    for (int i = 0; i < answers.size(); ++i) {
        // The caption that cancels cancels, even when the question lists it
        // among its answers: one "&Vazgeç" on the form, never two.
        const bool cancels = !cancel.isEmpty() && sameCaption(answers[i], cancel);
        // The first answer is primary unless it is the cancel caption, and it stays the default
        // button either way.
        QPushButton* b = add(answers[i], i, i == 0 && !cancels ? Look::Primary : Look::Plain);
        if (i == 0)
            b->setDefault(true);
    }
    if (!cancel.isEmpty() && !cancelIsAnAnswer)
        add(cancel, -1, Look::Plain);
}

void TFMesajForm::setTextStyle(const QString& colour, int fontSize)
{
    m_text->setFont(touchFont(fontSizeFor(fontSize)));
    QPalette p = m_text->palette();
    const QColor c = QColor::fromString(colour);
    // An unknown colour name falls back to black.
    p.setColor(QPalette::WindowText, c.isValid() ? c : QColor(Qt::black));
    m_text->setPalette(p);
}

void TFMesajForm::changeEvent(QEvent* event)
{
    TouchDialog::changeEvent(event);
    // A question's caption names it ("Satır Sil"); the form's own does not.
    if (event->type() == QEvent::WindowTitleChange)
        setHeadingShown(!windowTitle().isEmpty() && windowTitle() != caption());
}

} // namespace kavro
