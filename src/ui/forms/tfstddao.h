#pragma once

#include "forms/tnmfile.h"
#include "ui/forms/tfstdform.h"

namespace kavro {

// The plain-grid standard form: the list with its filter row over the
// columns, settings from the form's definition file ("Tnm/" + name +
// ".tnm"), written from the list the first time. Without record-page
// controls of its own it edits in the list.
class TFStdDao : public TFStdForm
{
    Q_OBJECT

public:
    TFStdDao(TFSDM& system, StdFormDefinition definition, QWidget* parent = nullptr);

    void buildRecordPage(QWidget* page) override;
    QString definitionPath() const;

    bool saveLayout() override;
    void restoreLayout() override;

protected:
    void prepare() override;
    void opened() override;
    QStringList tabCaptions() override;

private:
    TnmFile::Tabs m_tabs;
};

} // namespace kavro
