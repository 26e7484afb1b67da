/*
 * Builds one of the two price-list grid windows from its kind's definition, taking object name and
 * caption from the model. Only the happy-hour kind gets the extra button, which copies products
 * through the PriceLists rules and refreshes the view.
 */
#include "ui/userforms/tfpricelist.h"

#include "ui/userforms/formbuttons.h"

namespace kavro {

TFPriceList::TFPriceList(TFSDM& system, PriceLists::Kind kind, QWidget* parent)
    : TFStdDao(system, PriceLists::definition(kind), parent)
    , m_rules(system, kind, model())
{
    setObjectName(model().definition().formName);
    setWindowTitle(model().definition().caption);
    if (kind == PriceLists::Kind::HappyHours) {
        FormButtons::addAboveList(*this, QStringLiteral("Ürünleri Aktar"), [this] {
            m_rules.copyProducts();
            refreshView();
        });
    }
}

} // namespace kavro
