#include "ui/touch/numerickeypad.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kavro {

namespace {
const QString kConfirm = QStringLiteral("OK");
const QString kComma = QStringLiteral(",");
} // namespace

NumericKeypad::NumericKeypad(QWidget* parent)
    : QWidget(parent)
    , m_display(new QLineEdit(this))
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(3);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setFocusPolicy(Qt::NoFocus);
    m_display->setMinimumHeight(MinimumKeySize);
    grid->addWidget(m_display, 0, 0, 1, 4);
    connect(m_display, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_bound)
            Q_EMIT textChanged(text);
    });

    const char* digits = "789456123";
    for (int i = 0; i < 9; ++i)
        addKey(QString(QLatin1Char(digits[i])), 1 + i / 3, i % 3);
    addKey(QStringLiteral("<"), 1, 3)->setAutoRepeat(true);
    addKey(QStringLiteral("C"), 2, 3);
    addKey(kComma, 4, 0);
    addKey(QStringLiteral("0"), 4, 1, 1, 2);
    addKey(kConfirm, 3, 3, 2, 1);
    m_keys.value(kComma)->setVisible(false);
}

QPushButton* NumericKeypad::addKey(const QString& key, int row, int column, int rowSpan,
                                   int columnSpan)
{
    auto* button = new QPushButton(key, this);
    button->setMinimumSize(MinimumKeySize, MinimumKeySize);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Keys must not take the focus from the field they type into.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
    static_cast<QGridLayout*>(layout())->addWidget(button, row, column, rowSpan, columnSpan);
    m_keys.insert(key, button);
    return button;
}

void NumericKeypad::bindTo(QLineEdit* edit)
{
    if (m_bound)
        m_bound->disconnect(this);
    m_bound = edit;
    m_display->setVisible(edit == nullptr);
    if (edit) {
        connect(edit, &QLineEdit::textChanged, this, &NumericKeypad::textChanged);
        connect(edit, &QObject::destroyed, this, [this] { m_display->setVisible(true); });
    }
}

QLineEdit* NumericKeypad::target() const
{
    return m_bound ? m_bound.data() : m_display;
}

void NumericKeypad::setConfirmCaption(const QString& caption)
{
    m_keys.value(kConfirm)->setText(caption);
}

void NumericKeypad::setDecimalComma(bool enabled)
{
    m_decimalComma = enabled;
    m_keys.value(kComma)->setVisible(enabled);
}

void NumericKeypad::setMasked(bool masked)
{
    m_display->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

QString NumericKeypad::text() const
{
    return target()->text();
}

void NumericKeypad::setText(const QString& text)
{
    target()->setText(text);
}

void NumericKeypad::press(const QString& key)
{
    QLineEdit* edit = target();
    if (key == kConfirm) {
        Q_EMIT confirmed(edit->text());
    } else if (key == QLatin1String("C")) {
        edit->clear();
    } else if (key == QLatin1String("<")) {
        edit->end(false);
        edit->backspace();
    } else if (key == kComma) {
        // One comma at most, and never a bare leading one.
        if (!m_decimalComma || edit->text().contains(kComma))
            return;
        edit->end(false);
        edit->insert(edit->text().isEmpty() ? QStringLiteral("0,") : kComma);
    } else if (key.size() == 1 && key.at(0).isDigit()) {
        // insert() keeps the edit's maximum length and validator.
        edit->end(false);
        edit->insert(key);
    }
}

} // namespace kavro
