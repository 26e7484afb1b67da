/*
 * Registers one factory per window with the back-office form list, each under its caption. A
 * factory creates its window under the given parent and returns it only when opening succeeded;
 * otherwise it deletes the window and returns null, so the caller never owns a refused window.
 * User and group windows open through openChecked, which puts the rules' check in front; the
 * others use the plain open through the helper below.
 */
#include "ui/userforms/userformwindows.h"

#include "forms/checkarchivelist.h"
#include "forms/logform.h"
#include "forms/pricelists.h"
#include "forms/rightsform.h"
#include "forms/userforms.h"
#include "ui/backoffice/backofficeforms.h"
#include "ui/userforms/tfadisyonlistesi.h"
#include "ui/userforms/tflog.h"
#include "ui/userforms/tfpricelist.h"
#include "ui/userforms/tfuser.h"
#include "ui/userforms/tfyetkit.h"

namespace kavro {

namespace {

// The window opened on its list, or nothing when it was refused (the
// refusal has been shown).
template <typename Form>
QWidget* opened(Form* form)
{
    // On failure the form is deleted here, so a null result leaves nothing behind.
    if (form->open())
        return form;
    delete form;
    return nullptr;
}

} // namespace

void UserFormWindows::addTo(BackOfficeForms& forms, TFSDM& system)
{
    for (UserForms::Kind kind : {UserForms::Kind::Users, UserForms::Kind::Groups}) {
        const QString caption =
            kind == UserForms::Kind::Users ? UserForms::userCaption() : UserForms::groupCaption();
        // kind is copied into each factory, so the two registrations stay distinct after the loop
        // ends; system is captured by reference and must outlive every registered factory.
        forms.add(caption, [&system, kind](QWidget* parent) -> QWidget* {
            auto* form = new TFUser(system, kind, parent);
            if (form->openChecked())
                return form;
            delete form;
            return nullptr;
        });
    }
    forms.add(RightsForm::caption(), [&system](QWidget* parent) {
        // The rights window is created with an empty form caption.
        return opened(new TFYetkiT(system, QString(), parent));
    });
    forms.add(LogForm::caption(),
              [&system](QWidget* parent) { return opened(new TFLog(system, parent)); });
    // Same pattern as the user loop: one factory per price-list kind, each with its kind copied
    // in.
    for (PriceLists::Kind kind :
         {PriceLists::Kind::HappyHours, PriceLists::Kind::DepartmentPrices}) {
        const QString caption = kind == PriceLists::Kind::HappyHours
                                    ? PriceLists::happyHourCaption()
                                    : PriceLists::departmentPriceCaption();
        forms.add(caption, [&system, kind](QWidget* parent) {
            return opened(new TFPriceList(system, kind, parent));
        });
    }
    forms.add(CheckArchiveList::caption(),
              [&system](QWidget* parent) { return opened(new TFAdisyonListesi(system, parent)); });
}

} // namespace kavro
