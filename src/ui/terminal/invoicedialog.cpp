#include "ui/terminal/invoicedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

InvoiceDialog::InvoiceDialog(InvoiceDetails& details, QWidget* parent)
    : QDialog(parent)
    , m_details(details)
{
    setWindowTitle(InvoiceDetails::caption());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(InvoiceDetails::prompt(), this));
    m_form = new QFormLayout;
    layout->addLayout(m_form);

    m_customer = new QComboBox(this);
    m_customer->setEditable(true);
    for (const InvoiceDetails::Customer& c : m_details.customers())
        m_customer->addItem(c.title, c.code);
    m_form->addRow(QStringLiteral("Müşteri"), m_customer);
    m_title = addField(QStringLiteral("Ünvanı"), 50);
    m_address1 = addField(QStringLiteral("Adresi"), 50);
    m_address2 = addField(QString(), 50);
    m_taxOffice = addField(QStringLiteral("Vergi Dairesi"), 25);
    m_taxNumber = addField(QStringLiteral("Vergi No"), 25);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* read =
        buttons->addButton(QStringLiteral("Karttan Oku"), QDialogButtonBox::ActionRole);
    QPushButton* update = buttons->addButton(QStringLiteral("Karttaki Adresi Güncelle veya Ekle"),
                                             QDialogButtonBox::ActionRole);
    QPushButton* save = buttons->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    QPushButton* issue =
        buttons->addButton(QStringLiteral("&Fatura Kes"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Vazgeç"), QDialogButtonBox::RejectRole);
    issue->setDefault(true);
    Q_UNUSED(save);
    connect(read, &QPushButton::clicked, this, &InvoiceDialog::readFromCard);
    connect(update, &QPushButton::clicked, this, &InvoiceDialog::updateCard);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    showFields(m_details.fields());
}

QLineEdit* InvoiceDialog::addField(const QString& label, int maxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(maxLength);
    m_form->addRow(label, edit);
    return edit;
}

void InvoiceDialog::showFields(const InvoiceDetails::Fields& f)
{
    const int index = m_customer->findData(f.customerCode);
    if (index >= 0)
        m_customer->setCurrentIndex(index);
    else
        m_customer->setEditText(f.customerCode);
    m_title->setText(f.title);
    m_address1->setText(f.address1);
    m_address2->setText(f.address2);
    m_taxOffice->setText(f.taxOffice);
    m_taxNumber->setText(f.taxNumber);
}

InvoiceDetails::Fields InvoiceDialog::typedFields() const
{
    const int index = m_customer->currentIndex();
    const bool picked = index >= 0 && m_customer->itemText(index) == m_customer->currentText();
    InvoiceDetails::Fields f;
    f.customerCode = picked ? m_customer->itemData(index).toString() : m_customer->currentText();
    f.title = m_title->text();
    f.address1 = m_address1->text();
    f.address2 = m_address2->text();
    f.taxOffice = m_taxOffice->text();
    f.taxNumber = m_taxNumber->text();
    return InvoiceDetails::typed(f);
}

void InvoiceDialog::readFromCard()
{
    if (m_details.ReadFromCard(typedFields().customerCode))
        showFields(m_details.fields());
}

void InvoiceDialog::updateCard()
{
    m_details.UpdateCard(typedFields());
}

} // namespace kavro
