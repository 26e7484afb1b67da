#pragma once

#include "ui/forms/tfstddao.h"

namespace kavro {

// The plain-grid standard form whose record page is generated from the
// dataset's fields when the form brings no controls of its own.
class TFStdAdo : public TFStdDao
{
    Q_OBJECT

public:
    TFStdAdo(TFSDM& system, StdFormDefinition definition, QWidget* parent = nullptr);

    void buildRecordPage(QWidget* page) override;
};

} // namespace kavro
