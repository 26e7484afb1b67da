/*
 * Makes a TFStdDao whose record page is generated from the dataset's fields rather than left
 * empty.
 */
#include "ui/forms/tfstdado.h"

namespace kavro {

TFStdAdo::TFStdAdo(TFSDM& system, StdFormDefinition definition, QWidget* parent)
    : TFStdDao(system, std::move(definition), parent)
{
}

void TFStdAdo::buildRecordPage(QWidget* page)
{
    generateRecordPage(page);
}

} // namespace kavro
