#pragma once

#include "printing/templatedata.h"

#include <QString>

namespace kavro {

class FormColumns;
class OutputRouter;
class StdFormModel;
class TDDSet;

// "Ya&zdır" and the list print of a standard form, through the text
// templates and the output routing: the current record with the form's
// record template ("Tsr/" + form name + ".Rpf"), the list with its list
// template ("Tsr/" + form name + ".Lst", built from the visible columns the
// first time). Write-only columns never reach a template.
class FormPrinting
{
public:
    static bool printRecord(StdFormModel& form, OutputRouter& router);
    static bool printList(StdFormModel& form, OutputRouter& router);

    static QString recordTemplate(const QString& formName)
    {
        return formName + QStringLiteral(".Rpf");
    }
    static QString listTemplate(const QString& formName)
    {
        return formName + QStringLiteral(".Lst");
    }

    // The rows of the dataset (all, or the current one) in its visible columns.
    static TemplateData visibleData(const TDDSet& dataset, const FormColumns& columns,
                                    bool currentOnly);

private:
    static bool ask(StdFormModel& form);
};

} // namespace kavro
