#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kavro {

class TNorvaneDB;

// How a grid form was designed: what its FORMLAR row starts with.
struct FormDesign
{
    QString formName;
    QString caption;
    bool maximized = false;
    int width = 0;
    int height = 0;
    bool listEditable = false;
    bool detailEditable = false;
    QString tableName;
    QString filter;
    QString columns;
    QString order;
    QString dateBarCaption; // names the date column when it is a field of the list
};

// The settings of a grid form kept in its FORMLAR row, so that they are the
// same on every workstation: titles, window size, row limit, editing in the
// grids, date column, tab strip, required fields, label captions and the
// detail link. A missing row is inserted from the design (bound values, texts
// cut to their columns).
class FormSettings
{
public:
    QString formName;
    QString caption;
    bool maximized = false;
    std::optional<int> width; // only sizes above 100 replace the design
    std::optional<int> height;
    int rowLimit = 0;
    QString listTitle;
    QString recordTitle;
    QString detailTitle;
    bool listEditable = false;
    bool detailEditable = false;
    QString dateColumn; // empty: no date bar
    QString tabColumn;
    int tabWidth = 0;
    QString tabSql;
    QStringList tabLines;
    QStringList requiredFields;
    QList<QPair<QString, QString>> labels; // component name, caption
    bool recordPageOn = false;
    bool designOn = true;
    QString detailTable;
    QString detailKey;
    QString masterKey;

    // ReadFormValues. `listFields` are the fields of the list dataset (for
    // the date column taken from the date bar). Nothing when the row can
    // neither be read nor made: the form keeps its designed settings.
    static std::optional<FormSettings> read(TNorvaneDB& db, const FormDesign& design,
                                            int sessionRowLimit,
                                            const QStringList& listFields = {});

    bool isRequired(const QString& field) const;
    // The tabs: "&0 HEPSI" ("&0 ALL" in another language) and one per value
    // of the tab statement, or the fixed lines; empty without a tab column
    // or when the statement fails.
    QStringList tabCaptions(TNorvaneDB& db, bool turkish = true) const;

    // A title with ":FIELD" placeholders filled from the current row; a
    // name `valueOf` does not know is dropped.
    static QString
    fillPlaceholders(const QString& title,
                     const std::function<std::optional<QString>(const QString&)>& valueOf);

    // The settings actions of the form's tools menu.
    static void saveRequiredFields(TNorvaneDB& db, const QString& formName,
                                   const QStringList& fields);
    static void saveSize(TNorvaneDB& db, const QString& formName, int width, int height);
    // Drops the form's row and its designer rows in one unit of work; the
    // next opening makes a fresh row.
    static void resetDesign(TNorvaneDB& db, const QString& formName);
};

} // namespace kavro
