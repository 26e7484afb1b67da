/*
 * Reads a grid form's settings from the database through FormSettings, using a FormDesign whose
 * empty name, caption, table and order are taken from the form's definition. prepare reads those
 * settings once and applies them to the model, the detail link, the window title and the size. Tab
 * captions come from the same settings. Column layouts are stored at a path that is per user or
 * shared, depending on a config switch.
 */
#include "ui/forms/tfstddev.h"

#include "data/configstore.h"
#include "data/systemdatamodule.h"
#include "forms/tnmfile.h"

namespace kavro {

TFStdDev::TFStdDev(TFSDM& system, StdFormDefinition definition, FormDesign design, QWidget* parent)
    : TFStdForm(system, std::move(definition), parent)
    , m_design(std::move(design))
{
    const StdFormDefinition& d = model().definition();
    // Each empty design field falls back to the definition, so a default FormDesign reads the form
    // under the definition's own name, caption, table and order.
    if (m_design.formName.isEmpty())
        m_design.formName = d.formName;
    if (m_design.caption.isEmpty())
        m_design.caption = d.caption;
    if (m_design.tableName.isEmpty())
        m_design.tableName = d.table;
    if (m_design.order.isEmpty())
        m_design.order = d.defaultOrder;
}

QString TFStdDev::layoutPath() const
{
    auto* self = const_cast<TFStdDev*>(this);
    TFSDM& sys = self->system();
    // An unset switch reads as "1", so layouts are per user unless the setting holds another
    // value.
    const bool perUser = sys.config().ReadConfig(QStringLiteral("Formlar"),
                                                 QStringLiteral("Kolon Dizaynlari Kullaniciya "
                                                                "Gore Degissin"),
                                                 QStringLiteral("1")) == QLatin1String("1");
    return TnmFile::layoutPathFor(sys.folder(), sys.session().userCode, m_design.formName, perUser);
}

void TFStdDev::prepare()
{
    // prepare runs on every open and pick; a second open of the same object neither reads nor
    // reapplies the settings.
    if (m_settings)
        return;
    m_settings = FormSettings::read(system().DB(), m_design, system().options().listRowLimit);
    // Without settings nothing is applied, and tabCaptions then returns no tabs.
    if (!m_settings)
        return;
    model().applySettings(*m_settings);
    if (!m_settings->detailTable.isEmpty())
        model().setDetail(m_settings->detailTable, m_settings->detailKey, m_settings->masterKey);
    if (!m_settings->listTitle.isEmpty())
        setWindowTitle(m_settings->listTitle);
    // The size is applied only when both values are present and non-zero.
    if (m_settings->width && m_settings->height)
        resize(*m_settings->width, *m_settings->height);
}

QStringList TFStdDev::tabCaptions()
{
    if (!m_settings)
        return {};
    return m_settings->tabCaptions(system().DB(), !system().session().translationOn());
}

// Empty: unlike TFStdDao, nothing is written back after opening.
void TFStdDev::opened() {}

bool TFStdDev::saveLayout()
{
    return saveGridLayoutTo(layoutPath());
}

void TFStdDev::restoreLayout()
{
    restoreGridLayoutFrom(layoutPath());
}

} // namespace kavro
