#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace kavro {

class TFDM;

// The panel below the product tiles: the line just touched with its
// quantity, the number of lines ("Kalem : "), the check's total ("Tutar")
// and a second "Ara Hesap" button.
class CheckSummaryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CheckSummaryPanel(QWidget* parent = nullptr);

    // `selected`: the line the buttons act on (-1 for none).
    void showCheck(const TFDM& bill, int selected, int decimals);
    QPushButton* interimButton() const { return m_interim; }
    QString totalText() const;

private:
    QLabel* m_product;
    QLabel* m_quantity;
    QLabel* m_lineCount;
    QLabel* m_total;
    QPushButton* m_interim;
};

} // namespace kavro
