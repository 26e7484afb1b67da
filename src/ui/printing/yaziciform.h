/*
 * Declares the printer settings dialog of a department over a TFSDM, holding a mode label, a
 * department combo box and a list of printer combo boxes that it exposes for reading.
 */
#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;

namespace kavro {
class TFSDM;
}

namespace kavro::ui {

// "Yazıcı Ayarları": the printers of a department.
class TFYazici : public QDialog
{
    Q_OBJECT

public:
    explicit TFYazici(TFSDM& sys, QWidget* parent = nullptr);

    QComboBox* department() const { return m_department; }
    // QList::value returns a null pointer for an index outside the list, so callers must check the
    // result before using it.
    QComboBox* printer(int index) const { return m_printers.value(index); }
    void save(); // "&Kaydet"

private:
    void showDepartment();

    TFSDM& m_sys;
    QLabel* m_mode;
    QComboBox* m_department;
    QList<QComboBox*> m_printers;
};

} // namespace kavro::ui
