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
    const bool perUser = sys.config().ReadConfig(QStringLiteral("Formlar"),
                                                 QStringLiteral("Kolon Dizaynlari Kullaniciya "
                                                                "Gore Degissin"),
                                                 QStringLiteral("1")) == QLatin1String("1");
    return TnmFile::layoutPathFor(sys.folder(), sys.session().userCode, m_design.formName, perUser);
}

void TFStdDev::prepare()
{
    if (m_settings)
        return;
    m_settings = FormSettings::read(system().DB(), m_design, system().options().listRowLimit);
    if (!m_settings)
        return;
    model().applySettings(*m_settings);
    if (!m_settings->detailTable.isEmpty())
        model().setDetail(m_settings->detailTable, m_settings->detailKey, m_settings->masterKey);
    if (!m_settings->listTitle.isEmpty())
        setWindowTitle(m_settings->listTitle);
    if (m_settings->width && m_settings->height)
        resize(*m_settings->width, *m_settings->height);
}

QStringList TFStdDev::tabCaptions()
{
    if (!m_settings)
        return {};
    return m_settings->tabCaptions(system().DB(), !system().session().translationOn());
}

void TFStdDev::opened() {}

bool TFStdDev::saveLayout()
{
    TnmFile file = TnmFile::load(layoutPath());
    QList<TnmFile::Column> columns;
    for (const auto& [field, width] : gridLayout()) {
        const FormColumn* c = model().columns().find(field);
        columns << TnmFile::Column{field, c ? c->label() : field, width};
    }
    file.setColumns(TnmFile::kColumns, columns);
    return file.save();
}

void TFStdDev::restoreLayout()
{
    TnmFile file = TnmFile::load(layoutPath());
    if (!file.exists())
        return;
    QList<QPair<QString, int>> layout;
    for (const TnmFile::Column& c : file.columns(TnmFile::kColumns))
        layout << qMakePair(c.field, c.width);
    applyGridLayout(layout);
}

} // namespace kavro
