/*
 * Builds the rights window for one form caption over a RightsForm, titled by the rules rather than
 * the definition. Four buttons above the list add the user rows, add the group rows, or set every
 * right of a row on or off. Each runs through the rules and then refreshes the view.
 */
#include "ui/userforms/tfyetkit.h"

#include "ui/userforms/formbuttons.h"

namespace kavro {

TFYetkiT::TFYetkiT(TFSDM& system, const QString& formCaption, QWidget* parent)
    : TFStdAdo(system, RightsForm::definition(formCaption), parent)
    , m_rules(system, formCaption, model())
{
    setObjectName(QStringLiteral("FYetkiT"));
    setWindowTitle(m_rules.title());
    FormButtons::addAboveList(*this, QStringLiteral("Kullanıcıları Ekle"), [this] {
        m_rules.addUsers();
        refreshView();
    });
    FormButtons::addAboveList(*this, QStringLiteral("Grupları Ekle"), [this] {
        m_rules.addGroups();
        refreshView();
    });
    FormButtons::addAboveList(*this, QStringLiteral("Kullanıcıya Tüm Yetkileri Ver"), [this] {
        m_rules.setAllRights(true);
        refreshView();
    });
    FormButtons::addAboveList(*this, QStringLiteral("Kullanıcıdan Tüm Yetkileri Al"), [this] {
        m_rules.setAllRights(false);
        refreshView();
    });
}

} // namespace kavro
