/*
 * Prints a standard form's current record or its whole list through the output router. Both paths
 * first pass ask, which checks the print right, an open non-empty list and the person's
 * confirmation. visibleData then copies the rows in the visible columns only, so write-only
 * columns never reach a template. The list print also writes the list template from those columns
 * before printing.
 */
#include "forms/formprinting.h"

#include "data/ddset.h"
#include "data/messenger.h"
#include "data/programfolder.h"
#include "data/systemdatamodule.h"
#include "forms/stdformmodel.h"
#include "printing/defaultlisttemplate.h"
#include "printing/outputrouter.h"

namespace kavro {

TemplateData FormPrinting::visibleData(const TDDSet& dataset, const FormColumns& columns,
                                       bool currentOnly)
{
    QStringList names;
    QList<int> fields;
    for (const FormColumn& c : columns.visible()) {
        const int i = dataset.fieldIndex(c.name);
        // A visible column with no field in the dataset, such as a lookup column, is skipped,
        // which keeps names and field indices parallel.
        if (i < 0)
            continue;
        names << c.name;
        fields << i;
    }
    QList<QVariantList> rows;
    const int first = currentOnly ? dataset.currentRow() : 0;
    const int last = currentOnly ? dataset.currentRow() : dataset.RecordCount() - 1;
    // A current row of -1 makes first 0 and leaves last at -1, so no rows are copied; an empty
    // dataset likewise gives none.
    for (int r = qMax(0, first); r <= last; ++r) {
        QVariantList row;
        for (int i : fields)
            row << dataset.rowValue(r, i);
        rows << row;
    }
    return TemplateData(SqlResult(names, rows));
}

bool FormPrinting::ask(StdFormModel& form)
{
    Messenger& m = form.messages();
    // When no rights were applied to the form, printing is not restricted.
    if (form.rights().applied && !form.rights().print) {
        m.ShowInfo(m.translate(QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !")));
        return false;
    }
    if (!form.list().Active() || form.list().IsEmpty()) {
        m.ShowInfo(m.translate(QStringLiteral("Yazdırılacak Kayıt Yok ! ")));
        return false;
    }
    return m.AskConfirm(m.translate(QStringLiteral("Yazdırılacaktır. Emin misiniz ? ")));
}

bool FormPrinting::printRecord(StdFormModel& form, OutputRouter& router)
{
    if (!ask(form))
        return false;
    const TemplateData master = visibleData(form.list(), form.columns(), true);
    // The record goes as the master data, with no list rows.
    return router.PrintTemplate(recordTemplate(form.definition().formName), master, {});
}

bool FormPrinting::printList(StdFormModel& form, OutputRouter& router)
{
    if (!ask(form))
        return false;
    QList<ListColumn> columns;
    for (const FormColumn& c : form.columns().visible()) {
        if (!form.list().hasField(c.name))
            continue;
        columns << ListColumn{c.name, c.label(), c.width,
                              c.kind == FieldKind::Integer || c.kind == FieldKind::Number ||
                                  c.kind == FieldKind::Boolean};
    }
    const QString name = listTemplate(form.definition().formName);
    DefaultListTemplate::write(form.system().folder(), columns, name, form.definition().caption,
                               !form.system().session().translationOn());
    // Here the master data is empty and the list's rows go as the third argument.
    return router.PrintTemplate(name, {}, visibleData(form.list(), form.columns(), false));
}

} // namespace kavro
