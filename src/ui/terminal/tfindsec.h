#pragma once

#include "bill/discountrules.h"
#include "ui/touch/touchdialog.h"

#include <QList>

class QLineEdit;

namespace kavro {

class ChoiceTileModel;

class PaymentDesk;
class TFSDM;
class TileGrid;

// "İndirim Tanımları": the discount rules a waiter may pick by hand, as
// tiles, and the reason typed on the screen keyboard. "İndirimi Seç" puts
// the marked rule with its reason on the check and closes; "İndirimi Sil"
// takes a chosen rule off and stays. Both go through the payment desk,
// which asks the right, applies the rules anew and tells the waiter.
class TFIndSec : public TouchDialog
{
    Q_OBJECT

public:
    static constexpr int Columns = 4;
    static constexpr int Rows = 2;

    TFIndSec(TFSDM& sys, PaymentDesk& desk, QWidget* parent = nullptr);

    static QString caption() { return QStringLiteral("İndirim Tanımları"); }
    static QString chooseCaption() { return QStringLiteral("İndirimi Seç"); }
    static QString removeCaption() { return QStringLiteral("İndirimi Sil"); }
    static QString cancelCaption() { return QStringLiteral("Vazgeç"); }

    // The touches, for the screen and the tests.
    void select(int index);
    void choose();
    void remove();

    TileGrid* grid() const { return m_grid; }
    QLineEdit* reasonField() const { return m_reason; }
    int selected() const { return m_selected; }

private:
    TFSDM& m_sys;
    PaymentDesk& m_desk;
    QList<DiscountRules::ManualRule> m_list;
    ChoiceTileModel* m_model = nullptr;
    TileGrid* m_grid = nullptr;
    QLineEdit* m_reason = nullptr;
    QAbstractButton* m_choose = nullptr;
    int m_selected = -1;
};

} // namespace kavro
