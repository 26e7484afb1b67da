/*
 * Shows the given departments as a checkable list whose ticks start from each department's chosen
 * flag and whose codes travel with the items, so chosenCodes can read the ticked codes back after
 * the dialog closes. Transfer accepts and Cancel rejects.
 */
#include "ui/masterdata/salesdepartmentsdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

SalesDepartmentsDialog::SalesDepartmentsDialog(const QList<SalesDepartment>& departments,
                                               QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("      \"Boşluk\" tuşu ile seçebilirsiniz.       "), this));
    m_list = new QListWidget(this);
    for (const SalesDepartment& d : departments) {
        // The item is created with the list as its parent, so items are appended in the order of
        // the given departments.
        auto* item = new QListWidgetItem(d.item(), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(d.chosen ? Qt::Checked : Qt::Unchecked);
        // chosenCodes reads this code back, so the shown text never has to be parsed.
        item->setData(Qt::UserRole, d.code);
    }
    // With the first row current, the space bar can tick an item right away; an empty list has no
    // row to select.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    m_transfer = new QPushButton(QStringLiteral("Aktar (Enter)"), this);
    m_transfer->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Vazgeç (ESC)"), this);
    buttons->addWidget(m_transfer);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_transfer, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 360);
}

QStringList SalesDepartmentsDialog::chosenCodes() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        if (item->checkState() == Qt::Checked)
            out << item->data(Qt::UserRole).toString();
    }
    return out;
}

} // namespace kavro
