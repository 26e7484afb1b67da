/*
 * Opens standard forms from a factory. OpenForm reads the MDI switch from the config store. With a
 * back-office window and the switch on, a non-modal request first tries to bring forward a form
 * already open under the given name; failing that, it opens the new form and hands it to the
 * window. In every other case, and for every pick, runModal takes ownership, runs the form in a
 * wrapper dialog or in the injected runner, and keeps the picked key when the result is
 * ResultPicked or ResultOk. A made form whose open fails is deleted at once and NoResult is
 * returned.
 */
#include "ui/forms/formopener.h"

#include "data/configstore.h"
#include "data/systemdatamodule.h"
#include "ui/backoffice/backofficewindow.h"
#include "ui/forms/tfstdform.h"

#include <QDialog>
#include <QVBoxLayout>

#include <memory>

namespace kavro {

FormOpener::FormOpener(TFSDM& system, BackOfficeWindow* window)
    : m_system(system)
    , m_window(window)
{
}

int FormOpener::OpenForm(const QString& name, const Factory& form, int mode, bool modal,
                         const SqlCondition& filter)
{
    // Child windows only while the window switch is on.
    const bool mdi =
        m_window && m_system.config().ReadConfig(QStringLiteral("Sistem"),
                                                 QStringLiteral("MDI Sistem Std Olarak Aktif"),
                                                 QStringLiteral("1")) == QLatin1String("1");
    if (!modal && mdi && m_window->bringForward(name))
        return StdFormModel::ResultOk;
    // The factory gets no parent; the back-office window or the wrapper dialog takes the form
    // afterwards.
    TFStdForm* made = form(nullptr);
    if (!made)
        return StdFormModel::NoResult;
    if (!made->open(mode, filter)) {
        delete made;
        return StdFormModel::NoResult;
    }
    if (modal || !mdi)
        return runModal(made);
    m_window->showForm(name, made);
    return StdFormModel::ResultOk;
}

int FormOpener::PickFromForm(const Factory& form, const SqlCondition& filter)
{
    // Cleared first, so a pick that fails or is cancelled leaves lastPickedKey empty.
    m_picked.clear();
    TFStdForm* made = form(nullptr);
    if (!made)
        return StdFormModel::NoResult;
    if (!made->openForPick(filter)) {
        delete made;
        return StdFormModel::NoResult;
    }
    return runModal(made);
}

int FormOpener::runModal(TFStdForm* form)
{
    // The form is deleted when runModal returns, whichever branch runs.
    std::unique_ptr<TFStdForm> owned(form);
    if (m_runModal) {
        m_runModal(*form);
    } else {
        QDialog dialog(m_window);
        dialog.setWindowTitle(form->windowTitle());
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(form);
        // The form's finished signal carries the code that ends exec().
        QObject::connect(form, &TFStdForm::finished, &dialog, &QDialog::done);
        dialog.resize(form->size());
        dialog.exec();
        // The dialog's close button leaves the form to close itself.
        if (!form->model().isClosed())
            form->model().close();
        // Detaching the form before the stack dialog is destroyed keeps the dialog from deleting a
        // form that `owned` will delete again.
        form->setParent(nullptr);
    }
    // The result and key are read before `owned` deletes the form.
    const int result = form->model().modalResult();
    if (result == StdFormModel::ResultPicked || result == StdFormModel::ResultOk)
        m_picked = form->model().pickedKey();
    return result;
}

} // namespace kavro
