#pragma once

#include <QWidget>

class QAbstractButton;

namespace kavro {

class CachedLabel;
class TFDM;
class TouchTile;

// The panel below the product tiles: the line just touched with its
// quantity, the number of lines ("Kalem : "), the check's total ("Tutar")
// and a second "Ara Hesap" button. A product touch changes its texts, never
// its size.
class CheckSummaryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CheckSummaryPanel(QWidget* parent = nullptr);

    // `selected`: the line the buttons act on (-1 for none).
    void showCheck(const TFDM& bill, int selected, int decimals);
    QAbstractButton* interimButton() const;
    QString totalText() const;
    QString lineText() const; // the product and quantity of the line just touched

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitFonts();

    CachedLabel* m_product;
    CachedLabel* m_quantity;
    CachedLabel* m_lineCount;
    CachedLabel* m_amountCaption;
    CachedLabel* m_total;
    TouchTile* m_interim;
};

} // namespace kavro
