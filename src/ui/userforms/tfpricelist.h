#pragma once

#include "forms/pricelists.h"
#include "ui/forms/tfstddao.h"

namespace kavro {

// "Happy Hour Fiyat Bilgileri" and "Departman Ürün Fiyat Listesi": plain
// grid forms edited in the list; the happy-hour list can copy the products.
class TFPriceList : public TFStdDao
{
    Q_OBJECT

public:
    TFPriceList(TFSDM& system, PriceLists::Kind kind, QWidget* parent = nullptr);

    PriceLists& rules() { return m_rules; }

private:
    PriceLists m_rules;
};

} // namespace kavro
