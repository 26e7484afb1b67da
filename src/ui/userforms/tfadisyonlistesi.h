#pragma once

#include "forms/checkarchivelist.h"
#include "ui/forms/tfstdado.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace kavro {

// "Adisyon Listesi": the checks of the chosen source, read-only, and under
// them the lines of the current check with their sum.
class TFAdisyonListesi : public TFStdAdo
{
    Q_OBJECT

public:
    explicit TFAdisyonListesi(TFSDM& system, QWidget* parent = nullptr);

    CheckArchiveList& rules() { return m_rules; }
    QComboBox* sourceBox() const { return m_source; }
    QTableWidget* linesGrid() const { return m_lines; }
    QLabel* totalLabel() const { return m_total; }
    // Shows the lines of the list's current check.
    void showLines();

protected:
    void opened() override;

private:
    CheckArchiveList m_rules;
    QComboBox* m_source = nullptr;
    QTableWidget* m_lines = nullptr;
    QLabel* m_total = nullptr;
};

} // namespace kavro
