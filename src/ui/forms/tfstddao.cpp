/*
 * Keeps a form's settings in a definition file whose path is made from the form's name and
 * caption. prepare loads that file before the model opens, applies it to the model and keeps its
 * tab settings. opened writes the model's definition back into the same file, and the grid layout
 * is saved to and restored from that path. Tab captions come either from a fixed list or from a
 * statement.
 */
#include "ui/forms/tfstddao.h"

#include "data/ddset.h"
#include "data/systemdatamodule.h"
#include "forms/formsettings.h"
#include "forms/tnmfile.h"

namespace kavro {

TFStdDao::TFStdDao(TFSDM& system, StdFormDefinition definition, QWidget* parent)
    : TFStdForm(system, std::move(definition), parent)
{
}

void TFStdDao::buildRecordPage(QWidget* page)
{
    // Nothing generated: without controls of its own the form edits in the list.
    Q_UNUSED(page);
}

QString TFStdDao::definitionPath() const
{
    // The cast lets this const method reach model() and system() on the same object; the path is
    // only read.
    auto* self = const_cast<TFStdDao*>(this);
    const StdFormDefinition& d = self->model().definition();
    return TnmFile::pathFor(self->system().folder(), d.formName, d.caption);
}

void TFStdDao::prepare()
{
    TnmFile file = TnmFile::load(definitionPath());
    model().applyDefinitionFile(file);
    // Kept for tabCaptions, which rebuildTabs calls after the model has opened.
    m_tabs = file.tabs();
    if (file.openMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
}

QStringList TFStdDao::tabCaptions()
{
    // Turkish captions are used while translation is off.
    const bool turkish = !system().session().translationOn();
    if (m_tabs.sql.trimmed().isEmpty()) {
        if (m_tabs.captions.isEmpty())
            return {};
        // Fixed captions get an extra first tab, e.g. {"A","B"} with translation off gives {"&0
        // HEPSI","A","B"}.
        return QStringList{turkish ? QStringLiteral("&0 HEPSI") : QStringLiteral("&0 ALL")} +
               m_tabs.captions;
    }
    // Tabs from a statement: the values of its first column, read only.
    FormSettings tabs;
    tabs.tabColumn = m_tabs.column;
    tabs.tabSql = m_tabs.sql;
    return tabs.tabCaptions(system().DB(), turkish);
}

void TFStdDao::opened()
{
    TnmFile file = TnmFile::load(definitionPath());
    // Reloaded after opening, so the model writes into the file's current content.
    model().writeDefinitionFile(file);
}

bool TFStdDao::saveLayout()
{
    return saveGridLayoutTo(definitionPath());
}

void TFStdDao::restoreLayout()
{
    restoreGridLayoutFrom(definitionPath());
}

} // namespace kavro
