#pragma once

#include "forms/rightsform.h"
#include "ui/forms/tfstdado.h"

namespace kavro {

// "Yetki Tanımlama": the rights rows of one form for every user and group,
// with the bulk rows and the all-on and all-off of a row.
class TFYetkiT : public TFStdAdo
{
    Q_OBJECT

public:
    TFYetkiT(TFSDM& system, const QString& formCaption, QWidget* parent = nullptr);

    RightsForm& rules() { return m_rules; }

private:
    RightsForm m_rules;
};

} // namespace kavro
