/*
 * Keeps a map from form caption to an opener function and builds windows from it on demand.
 * builtIn registers the programme configuration editor, then lets the user-form and master-data
 * modules add theirs. create looks up and calls an opener; runModal runs the result directly when
 * it is a dialog, or inside a temporary modal frame otherwise, then disposes of it. offerTo hands
 * each main-menu form item this map can open to the terminal as a callback that runs it modally.
 */
#include "ui/backoffice/backofficeforms.h"

#include "data/configeditorrows.h"
#include "terminal/mainmenu.h"
#include "ui/common/tfconfig.h"
#include "ui/masterdata/masterdataforms.h"
#include "ui/userforms/userformwindows.h"

#include <QDialog>
#include <QPointer>
#include <QVBoxLayout>

namespace kavro {

BackOfficeForms BackOfficeForms::builtIn(TFSDM& system)
{
    BackOfficeForms forms;
    // The lambda keeps a reference to system, so the TFSDM must outlive this object and every
    // window it opens.
    forms.add(ConfigEditorRows::caption(), [&system](QWidget* parent) -> QWidget* {
        return new TFConfig(system, ConfigEditorRows::Scope::Programme, parent);
    });
    UserFormWindows::addTo(forms, system);
    MasterDataForms::addTo(forms, system);
    return forms;
}

void BackOfficeForms::add(const QString& form, Opener opener)
{
    // insert replaces any opener already stored under the same caption, so the later registration
    // wins.
    m_openers.insert(form, std::move(opener));
}

QWidget* BackOfficeForms::create(const QString& form, QWidget* parent) const
{
    const Opener opener = m_openers.value(form);
    // An unknown caption yields an empty Opener, which tests false, so nullptr comes back without
    // any call.
    return opener ? opener(parent) : nullptr;
}

int BackOfficeForms::runModal(const QString& form, QWidget* parent) const
{
    QPointer<QWidget> window = create(form, parent);
    if (!window)
        return -1;
    int result = 0;
    if (auto* dialog = qobject_cast<QDialog*>(window.data())) {
        result = dialog->exec();
    } else {
        // A plain window gets a modal frame of its own at the terminal.
        QDialog frame(parent);
        frame.setWindowTitle(window->windowTitle());
        auto* layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(window);
        // The frame takes the larger of each dimension: a size hint of 500x700 gives 640x700.
        frame.resize(window->sizeHint().expandedTo(QSize(640, 480)));
        result = frame.exec();
    }
    // In the frame case the stack frame has already deleted its child window at the end of the
    // block, so the QPointer is null and this deletes nothing; only a dialog is deleted here.
    delete window.data();
    return result;
}

void BackOfficeForms::offerTo(const TerminalHook& hook) const
{
    for (const MainMenu::Item& item : MainMenu::items()) {
        if (item.action != MainMenu::Action::Form || !has(item.target))
            continue;
        // The form is captured by value so the callback stays valid after the loop; this object
        // must outlive it.
        hook(item.target, [this, form = item.target](QWidget* parent) { runModal(form, parent); });
    }
}

} // namespace kavro
