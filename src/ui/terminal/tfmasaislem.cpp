/*
 * Shows the terminal's table dialog: a form for table number, covers, document number and waiter.
 * One numeric keypad types into whichever of these four fields was last focused or pressed. "&Yeni
 * Çek Aç" passes the four texts to TableDialog::OpenCheck, and the result either closes the dialog
 * or sends focus back to the field it asks for. The reserve, clean and close buttons pass a table
 * state and the typed table number to TableDialog::SetState.
 */
#include "ui/terminal/tfmasaislem.h"

#include "terminal/tabledialog.h"
#include "ui/touch/numerickeypad.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

TFMasaIslem::TFMasaIslem(TableDialog& dialog, const QString& presetTable, QWidget* parent)
    : TouchDialog(caption(), parent)
    , m_dialog(dialog)
{
    const QFont font = touchFont(FontPointSize);
    auto* form = new QFormLayout;
    m_table = new QLineEdit(presetTable, this);
    m_table->setObjectName(QStringLiteral("table"));
    // Table numbers are typed in capitals, as the tables are named.
    connect(m_table, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText does not emit textEdited, so this upper-casing cannot call itself again.
        if (text != text.toUpper())
            m_table->setText(text.toUpper());
    });
    m_covers = new QComboBox(this);
    m_covers->setEditable(true);
    for (int i = 1; i <= 20; ++i)
        m_covers->addItem(QString::number(i));
    m_covers->setEditText(QStringLiteral("1"));
    m_document = new QLineEdit(this);
    m_document->setObjectName(QStringLiteral("document"));
    m_waiter = new QComboBox(this);
    m_waiter->setEditable(true);
    for (const WaiterEntry& w : m_dialog.waiters())
        m_waiter->addItem(w.listText());
    // The waiter starts empty even though the list offers every waiter.
    m_waiter->setEditText(QString());
    for (QWidget* w : {static_cast<QWidget*>(m_table), static_cast<QWidget*>(m_covers),
                       static_cast<QWidget*>(m_document), static_cast<QWidget*>(m_waiter)}) {
        w->setFont(font);
        w->setMinimumHeight(scaled(TouchSize));
    }
    form->addRow(QStringLiteral("&Masa No"), m_table);
    form->addRow(QStringLiteral("Kişi"), m_covers);
    form->addRow(QStringLiteral("Adisyon No"), m_document);
    form->addRow(QStringLiteral("Garson"), m_waiter);
    body()->addLayout(form);

    m_keypad = addKeypad(m_table, QStringLiteral("İleri"));
    m_keypad->setDoubleZero(false);
    m_keypad->setLetterKey(QStringLiteral("/"));
    // The filter rebinds the keypad whenever one of these fields gains focus or is pressed.
    for (QLineEdit* field : {m_table, m_covers->lineEdit(), m_document, m_waiter->lineEdit()})
        field->installEventFilter(this);
    // The confirming key moves on to the next field, as Enter does.
    connect(m_keypad, &NumericKeypad::confirmed, this, [this] {
        QLineEdit* order[] = {m_table, m_covers->lineEdit(), m_document, m_waiter->lineEdit()};
        // Only the first three fields move on, so confirming on the waiter field does nothing, and
        // order[i + 1] stays inside the array.
        for (int i = 0; i < 3; ++i) {
            if (m_keypad->target() == order[i]) {
                focusField(order[i + 1]);
                return;
            }
        }
    });

    auto* open = addButton(QStringLiteral("&Yeni Çek Aç"), Role::Plain, Look::Primary);
    connect(open, &QAbstractButton::clicked, this, &TFMasaIslem::openCheck);
    addButton(QStringLiteral("Vazgeç"), Role::Reject);
    newButtonRow();
    const std::pair<const char*, TableDialog::State> states[] = {
        {"Masa &Rezerv ", TableDialog::State::Reserved},
        {"Masa &Temizle", TableDialog::State::Clean},
        {"Masa &Kapat   ", TableDialog::State::Closed}};
    for (const auto& [text, state] : states) {
        auto* b = addButton(QString::fromUtf8(text));
        b->setFont(font);
        // The structured binding is copied into s, because the lambda cannot capture it directly
        // in C++17.
        connect(b, &QAbstractButton::clicked, this, [this, s = state] { setState(int(s)); });
    }
    focusField(m_table);
}

bool TFMasaIslem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            m_keypad->bindTo(field);
    }
    // The event is always passed on, so focus and presses still reach the field.
    return TouchDialog::eventFilter(watched, event);
}

void TFMasaIslem::focusField(QLineEdit* field)
{
    m_keypad->bindTo(field);
    field->setFocus();
}

void TFMasaIslem::openCheck()
{
    TableDialog::Fields f;
    f.tableNo = m_table->text();
    f.covers = m_covers->currentText();
    f.documentNo = m_document->text();
    f.waiter = m_waiter->currentText();
    switch (m_dialog.OpenCheck(f)) {
    case TableDialog::Result::Opened:
    case TableDialog::Result::Created:
        // The flag is read before accept() so the caller can still see it after the dialog ends.
        m_productsNext = m_dialog.productsNext();
        accept();
        return;
    case TableDialog::Result::TableWanted:
        focusField(m_table);
        return;
    case TableDialog::Result::CoversWanted:
        focusField(m_covers->lineEdit());
        return;
    case TableDialog::Result::UnknownTable:
        // The unknown number is cleared so the next table number is typed into an empty field.
        m_table->clear();
        focusField(m_table);
        return;
    // When refused, the dialog stays open with all four fields as they were typed.
    case TableDialog::Result::Refused:
        break;
    }
}

void TFMasaIslem::setState(int state)
{
    // The dialog closes only when SetState reports success; otherwise it stays open.
    if (m_dialog.SetState(TableDialog::State(state), m_table->text()))
        accept();
}

} // namespace kavro
