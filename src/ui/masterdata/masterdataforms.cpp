/*
 * Registers three form factories with BackOfficeForms, each under its form's caption. Every
 * factory captures system by reference, so system must outlive the registry. The table editor
 * factory first checks the user's right and returns no widget when that check is refused.
 */
#include "ui/masterdata/masterdataforms.h"

#include "data/messenger.h"
#include "data/systemdatamodule.h"
#include "data/userrefusal.h"
#include "forms/floorwaiters.h"
#include "forms/productentry.h"
#include "forms/tableeditor.h"
#include "ui/backoffice/backofficeforms.h"
#include "ui/masterdata/floorwaitersform.h"
#include "ui/masterdata/productentryform.h"
#include "ui/masterdata/tableeditorform.h"

namespace kavro {

void MasterDataForms::addTo(BackOfficeForms& forms, TFSDM& system)
{
    forms.add(ProductEntry::caption(), [&system](QWidget* parent) -> QWidget* {
        return new ProductEntryForm(system, parent);
    });
    forms.add(FloorWaiters::caption(), [&system](QWidget* parent) -> QWidget* {
        return new FloorWaitersForm(system, parent);
    });
    forms.add(TableEditor::caption(), [&system](QWidget* parent) -> QWidget* {
        // The named password was asked by the menu; the right is asked here,
        // whichever menu opened the editor.
        try {
            // A temporary TableEditor is built only for the right check. A refusal shows a
            // warning, and the factory returns nullptr instead of a form.
            TableEditor(system).requireRight();
        } catch (const UserRefusal& r) {
            system.messages().ShowWarning(r.message());
            return nullptr;
        }
        return new TableEditorForm(system, parent);
    });
}

} // namespace kavro
