#pragma once

#include "forms/sqlcondition.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace kavro {

class BackOfficeWindow;
class TFSDM;
class TFStdForm;

// One opener for every standard form: as a list, on one record, on a new
// record, or to pick a key for the caller. Inside the back-office window a
// form opens as a child window under its "PCForms" tab and an open one is
// brought forward; elsewhere, or modal, it runs as a dialog.
class FormOpener
{
public:
    // Makes the form, not yet opened or shown.
    using Factory = std::function<TFStdForm*(QWidget* parent)>;

    explicit FormOpener(TFSDM& system, BackOfficeWindow* window = nullptr);

    // `name`: the form's name, by which an open one is found again. Returns
    // the modal result (StdFormModel::Result); a child window gives
    // ResultOk once shown, NoResult when refused.
    int OpenForm(const QString& name, const Factory& form, int mode = 0, bool modal = false,
                 const SqlCondition& filter = {});
    // The list in selection mode, modal: 99 when a row was picked, its
    // first field then in lastPickedKey().
    int PickFromForm(const Factory& form, const SqlCondition& filter = {});
    QString lastPickedKey() const { return m_picked; }

    // How a modal form runs: shown and waited for by default; tests drive
    // the form themselves and then return.
    using ModalRunner = std::function<void(TFStdForm& form)>;
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

private:
    int runModal(TFStdForm* form);

    TFSDM& m_system;
    QPointer<BackOfficeWindow> m_window;
    ModalRunner m_runModal;
    QString m_picked;
};

} // namespace kavro
