#include "ui/terminal/tfmesajform.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

TFMesajForm::TFMesajForm(const Notice& notice, QWidget* parent)
    : QDialog(parent)
{
    build(notice.text, {okCaption()}, notice.withCancel ? cancelCaption() : QString());
    setTextStyle(notice.colour, notice.fontSize);
}

TFMesajForm::TFMesajForm(const QString& text, const QStringList& answers, const QString& cancel,
                         QWidget* parent)
    : QDialog(parent)
{
    build(text, answers, cancel);
    setTextStyle(QStringLiteral("black"), 0);
}

void TFMesajForm::build(const QString& text, const QStringList& answers, const QString& cancel)
{
    setWindowTitle(caption());
    // As wide as the terminal's screen allows, so that a long message in
    // large letters wraps into as few lines as it can.
    setFixedWidth(Width);
    auto* column = new QVBoxLayout(this);

    m_text = new QLabel(text, this);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setMinimumHeight(ButtonHeight);
    column->addWidget(m_text, 1);

    auto* row = new QHBoxLayout;
    const auto addButton = [&](const QString& caption, int answer) {
        auto* b = new QPushButton(caption, this);
        b->setMinimumHeight(ButtonHeight);
        b->setMinimumWidth(ButtonHeight * 2);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QFont f = b->font();
        f.setPointSize(14);
        b->setFont(f);
        row->addWidget(b);
        m_buttons << b;
        connect(b, &QPushButton::clicked, this, [this, answer] {
            m_answer = answer;
            if (answer < 0)
                reject();
            else
                accept();
        });
        return b;
    };
    for (int i = 0; i < answers.size(); ++i) {
        QPushButton* b = addButton(answers[i], i);
        if (i == 0)
            b->setDefault(true);
    }
    if (!cancel.isEmpty())
        addButton(cancel, -1);
    // Many answers would not fit side by side on the narrow screen.
    if (m_buttons.size() > 3) {
        auto* stacked = new QVBoxLayout;
        while (row->count() > 0) {
            QLayoutItem* item = row->takeAt(0);
            stacked->addWidget(item->widget());
            delete item;
        }
        delete row;
        column->addLayout(stacked);
    } else {
        column->addLayout(row);
    }
}

void TFMesajForm::setTextStyle(const QString& colour, int fontSize)
{
    QFont f = m_text->font();
    f.setPointSize(fontSizeFor(fontSize));
    m_text->setFont(f);
    // The text decides the height: the whole of it is shown.
    const QMargins m = layout()->contentsMargins();
    m_text->setMinimumHeight(
        qMax(ButtonHeight, m_text->heightForWidth(Width - m.left() - m.right())));
    QPalette p = m_text->palette();
    const QColor c = QColor::fromString(colour);
    p.setColor(QPalette::WindowText, c.isValid() ? c : QColor(Qt::black));
    m_text->setPalette(p);
}

QAbstractButton* TFMesajForm::button(const QString& caption) const
{
    for (QAbstractButton* b : m_buttons) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

} // namespace kavro
