/*
 * Builds the invoice form inside a scrolling body: a customer search row with "Karttan Oku", a
 * customer list three rows high, five labelled fields, an update button, the keyboard and a
 * footer. The fields are kept in m_fields by label and found again through field(), so showFields
 * and typedFields move InvoiceDetails::Fields into and out of the edits. Typing in the customer
 * field filters the cached customers into m_shown, and a tap on a shown row writes that card's
 * code back into the field. The card buttons call InvoiceDetails and reload the form or the list
 * from it only when it reports success.
 */
#include "ui/terminal/invoicedialog.h"

#include "ui/touch/turkishkeyboard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kavro {

namespace {

// These labels are also the keys field() looks up; showFields and typedFields call each one
// directly, so every label needs a matching addField call, or field() returns nullptr.
const QString kTitle = QStringLiteral("Ünvanı");
const QString kAddress1 = QStringLiteral("Adresi");
const QString kAddress2 = QStringLiteral("Adresi 2");
const QString kTaxOffice = QStringLiteral("Vergi Dairesi");
const QString kTaxNumber = QStringLiteral("Vergi No");

// The footer holds four buttons side by side on the narrow screen.
constexpr int kFooterPointSize = 12;

} // namespace

InvoiceDialog::InvoiceDialog(InvoiceDetails& details, QWidget* parent)
    : TouchDialog(QStringLiteral("Fatura Bilgisi"), parent)
    , m_details(details)
    , m_customers(details.customers())
{
    setHeading(InvoiceDetails::caption());
    addText(InvoiceDetails::prompt().trimmed(), FontPointSize);
    setScrollingBody(true);

    auto* customerRow = new QHBoxLayout;
    customerRow->setSpacing(scaled(4));
    auto* customerLabel = new QLabel(QStringLiteral("Müşteri"), this);
    customerRow->addWidget(customerLabel);
    m_customer = new QLineEdit(this);
    m_customer->setObjectName(QStringLiteral("customer"));
    m_customer->setMaxLength(30);
    m_customer->setMinimumHeight(scaled(TouchSize));
    m_customer->setPlaceholderText(QStringLiteral("Kod ya da ünvan"));
    customerRow->addWidget(m_customer, 1);
    auto* read = new QPushButton(readCaption(), this);
    read->setMinimumSize(scaled(TouchSize), scaled(TouchSize));
    // Not auto-default and never focused, so Enter in a field moves on instead of pressing it, and
    // typing stays in the field after a tap.
    read->setAutoDefault(false);
    read->setFocusPolicy(Qt::NoFocus);
    customerRow->addWidget(read);
    registerButton(readCaption(), read);
    body()->addLayout(customerRow);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("customers"));
    m_list->setFocusPolicy(Qt::NoFocus);
    makeRowsTouchSized(m_list, scale());
    // Three customers in view; the list scrolls for more.
    m_list->setMinimumHeight(scaled(TouchSize) * 3 + 4);
    m_list->setMaximumHeight(scaled(TouchSize) * 3 + 4);
    body()->addWidget(m_list);

    m_form = new QGridLayout;
    m_form->setHorizontalSpacing(scaled(6));
    m_form->setVerticalSpacing(scaled(4));
    body()->addLayout(m_form);
    // The order of these calls is the order of the form's rows, since each field goes below the
    // rows already there.
    addField(kTitle, 50);
    addField(kAddress1, 50);
    addField(kAddress2, 50);
    addField(kTaxOffice, 25);
    addField(kTaxNumber, 25);

    auto* update = new QPushButton(updateCaption(), this);
    update->setMinimumHeight(scaled(TouchSize));
    update->setAutoDefault(false);
    update->setFocusPolicy(Qt::NoFocus);
    body()->addWidget(update);
    registerButton(updateCaption(), update);

    // The tax details are written in capitals: the keyboard starts there.
    TurkishKeyboard* keys = addKeyboard(KeyboardMode::Toggled);
    keys->setShift(true);
    keys->setConfirmCaption(QStringLiteral("İleri"));
    // Its own key moves on to the next field, as Enter does.
    connect(keys, &TurkishKeyboard::confirmed, this, [this] { focusNextChild(); });

    // The footer holds, in this order, the keyboard toggle, "Kaydet", "&Fatura Kes" with the
    // primary look and "&Vazgeç", all in the smaller footer type.
    for (QPushButton* b : {keyboardButton(), addButton(saveCaption(), Role::Accept),
                           addButton(issueCaption(), Role::Accept, Look::Primary),
                           addButton(cancelCaption(), Role::Reject)})
        b->setFont(touchFont(kFooterPointSize, true));

    connect(read, &QPushButton::clicked, this, &InvoiceDialog::readFromCard);
    connect(update, &QPushButton::clicked, this, &InvoiceDialog::updateCard);
    // textEdited fires only when the user types, so the setText calls in customerTapped and
    // showFields do not filter the list again.
    connect(m_customer, &QLineEdit::textEdited, this, &InvoiceDialog::showCustomers);
    connect(m_list, &QListWidget::currentRowChanged, this, &InvoiceDialog::customerTapped);

    // The stored fields go in first so the list that follows is filtered by the stored customer
    // code and marks that card.
    showFields(m_details.fields());
    showCustomers();
    setKeyboardShown(true);
    // The dialog is a form: it takes the terminal's whole height whether the
    // keyboard is up or not, and the fields scroll under it.
    setMinimumHeight(qMin(terminalArea().height(), scaled(TerminalHeight)));
}

QLineEdit* InvoiceDialog::addField(const QString& label, int maxLength)
{
    const int row = m_form->rowCount();
    // The second address line continues the first: it has no label of its
    // own on the screen.
    auto* text = new QLabel(label == kAddress2 ? QString() : label, this);
    m_form->addWidget(text, row, 0);
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(maxLength);
    edit->setMinimumHeight(scaled(TouchSize));
    // The accessible name keeps the label even for "Adresi 2", whose visible label is empty.
    edit->setAccessibleName(label);
    m_form->addWidget(edit, row, 1);
    m_fields.append({label, edit});
    // Enter moves on, as the keyboard's own key does.
    connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    return edit;
}

QLineEdit* InvoiceDialog::field(const QString& label) const
{
    // The first field with this exact label is returned; an unknown label gives nullptr.
    for (const auto& [name, edit] : m_fields)
        if (name == label)
            return edit;
    return nullptr;
}

void InvoiceDialog::showCustomers()
{
    const QString typed = m_customer->text();
    // m_shown is rebuilt alongside the list so a list row is also an index into m_shown, which
    // customerTapped relies on.
    m_shown.clear();
    for (const InvoiceDetails::Customer& c : std::as_const(m_customers))
        if (InvoiceDetails::matches(c, typed))
            m_shown.append(c);
    // Clearing the list and setting its current row would emit currentRowChanged, and
    // customerTapped would then replace what was typed with a code.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const InvoiceDetails::Customer& c : std::as_const(m_shown))
        m_list->addItem(c.title + QStringLiteral("  ·  ") + c.code);
    // The card whose code is in the field is the one marked.
    for (int i = 0; i < m_shown.size(); ++i) {
        // The marked card is the first one whose code equals the typed text, ignoring case and
        // surrounding spaces; a partial match leaves no row current.
        if (m_shown.at(i).code.compare(typed.trimmed(), Qt::CaseInsensitive) == 0) {
            m_list->setCurrentRow(i);
            break;
        }
    }
}

void InvoiceDialog::customerTapped(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    // Only the code is written; the other fields change when "Karttan Oku" is pressed.
    m_customer->setText(m_shown.at(row).code);
}

void InvoiceDialog::showFields(const InvoiceDetails::Fields& f)
{
    m_customer->setText(f.customerCode);
    field(kTitle)->setText(f.title);
    field(kAddress1)->setText(f.address1);
    field(kAddress2)->setText(f.address2);
    field(kTaxOffice)->setText(f.taxOffice);
    field(kTaxNumber)->setText(f.taxNumber);
}

InvoiceDetails::Fields InvoiceDialog::typedFields() const
{
    InvoiceDetails::Fields f;
    f.customerCode = m_customer->text();
    f.title = field(kTitle)->text();
    f.address1 = field(kAddress1)->text();
    f.address2 = field(kAddress2)->text();
    f.taxOffice = field(kTaxOffice)->text();
    f.taxNumber = field(kTaxNumber)->text();
    // The collected texts pass through InvoiceDetails::typed before they are returned.
    return InvoiceDetails::typed(f);
}

void InvoiceDialog::readFromCard()
{
    // Only the customer code is used to read the card; when the read fails, the fields already
    // typed stay as they are.
    if (m_details.ReadFromCard(typedFields().customerCode))
        showFields(m_details.fields());
}

void InvoiceDialog::updateCard()
{
    // When the update fails, the cached list and the shown rows stay as they were.
    if (!m_details.UpdateCard(typedFields()))
        return;
    // A new card is in the list at once.
    m_customers = m_details.customers();
    showCustomers();
}

} // namespace kavro
