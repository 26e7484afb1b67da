#pragma once

#include "forms/formsettings.h"
#include "ui/forms/tfstdform.h"

#include <optional>

namespace kavro {

// The grid standard form: its settings (titles, row limit, date bar, tab
// strip, required fields, detail link) in the form's FORMLAR row, the same
// on every workstation; column layouts saved per user.
class TFStdDev : public TFStdForm
{
    Q_OBJECT

public:
    TFStdDev(TFSDM& system, StdFormDefinition definition, FormDesign design = {},
             QWidget* parent = nullptr);

    // The FORMLAR row as read on opening; nothing before.
    const std::optional<FormSettings>& settings() const { return m_settings; }
    QString layoutPath() const;

    bool saveLayout() override;
    void restoreLayout() override;

protected:
    void prepare() override;
    void opened() override;
    QStringList tabCaptions() override;

private:
    FormDesign m_design;
    std::optional<FormSettings> m_settings;
};

} // namespace kavro
