#pragma once

#include "forms/productentry.h"

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace kavro {

// "Satış Departmanlar": the selling departments as a check list; the space
// bar ticks an item, Enter hands the ticked codes over, Escape gives up.
class SalesDepartmentsDialog : public QDialog
{
    Q_OBJECT

public:
    SalesDepartmentsDialog(const QList<SalesDepartment>& departments, QWidget* parent = nullptr);

    static QString title() { return QStringLiteral("Satış Departmanlar"); }
    // The codes of the ticked items, in list order.
    QStringList chosenCodes() const;
    QListWidget* list() const { return m_list; }
    QPushButton* transferButton() const { return m_transfer; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QListWidget* m_list = nullptr;
    QPushButton* m_transfer = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace kavro
