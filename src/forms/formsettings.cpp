/*
 * Reads and writes a grid form's row in FORMLAR, so that every workstation shares its settings.
 * read fetches the row by the form name cut to 50 characters. When the row is missing, it inserts
 * one from the design and reads it again. It then turns the row's columns into a FormSettings,
 * filling gaps from the design and the session row limit. The other methods work on loaded
 * settings or change single columns of the same row, with bound values.
 */
#include "forms/formsettings.h"

#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/textcut.h"
#include "data/transaction.h"

#include <QRegularExpression>

namespace kavro {

namespace {

const QString kSelect = QStringLiteral(
    "SELECT FORMADI,CAPTION,WSTATE,MAXKAYIT,LBASLIK,KBASLIK,DBASLIK,LGIRIS,DGIRIS,WIDTH,HEIGHT,"
    "TARIHALANI,TABALAN,TABGENISLIK,TABSQL,TABS,ZORUNLUALAN,ETIKETLER,KAYITSAYFASIAKTIF,"
    "TASARIMAKTIF,DETAYTABLO,DETAYKEY,MASTERKEY FROM FORMLAR WHERE FORMADI = ?");

QString cut(const QString& text, int width)
{
    return TextCut::toWidth(text, width);
}

void insertRow(TNorvaneDB& db, const FormDesign& d, int rowLimit)
{
    // The caption also starts the list, record and detail titles.
    const QString caption = cut(d.caption, 50);
    // A new row starts with the design on (TASARIMAKTIF 1) and the session's row limit; WSTATE is
    // 2 for a maximized window and 0 otherwise.
    db.execute(QStringLiteral("INSERT INTO FORMLAR (FORMADI,TASARIMAKTIF,CAPTION,WSTATE,MAXKAYIT,"
                              "LBASLIK,KBASLIK,DBASLIK,LGIRIS,DGIRIS,ETABLENAME,EFILTER,ECOLUMNS,"
                              "EORDER,WIDTH,HEIGHT,TARIHALANI) "
                              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {cut(d.formName, 50), 1, caption, d.maximized ? 2 : 0, rowLimit, caption, caption,
                caption, d.listEditable ? 1 : 0, d.detailEditable ? 1 : 0, cut(d.tableName, 50),
                cut(d.filter, 150), cut(d.columns, 100), cut(d.order, 15), d.width, d.height,
                cut(d.dateBarCaption, 15)});
}

QStringList splitList(const QString& text, QChar separator)
{
    QStringList out;
    for (const QString& part : text.split(separator)) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

} // namespace

std::optional<FormSettings> FormSettings::read(TNorvaneDB& db, const FormDesign& design,
                                               int sessionRowLimit, const QStringList& listFields)
{
    const QString name = cut(design.formName, 50);
    SqlResult row;
    // Any database error other than a duplicate insert ends in nothing, and the form keeps its
    // designed settings.
    try {
        row = db.query(kSelect, {name});
        if (row.isEmpty()) {
            try {
                insertRow(db, design, sessionRowLimit);
            } catch (const DbError& e) {
                // Another workstation made the row first.
                if (!e.isUniqueViolation())
                    throw;
            }
            // Read again, so that a row made by another workstation is used as it was stored.
            row = db.query(kSelect, {name});
        }
    } catch (const DbError&) {
        return std::nullopt;
    }
    if (row.isEmpty())
        return std::nullopt;

    const auto text = [&](const char* column) { return row.text(0, QString::fromLatin1(column)); };
    const auto number = [&](const char* column) {
        return row.value(0, QString::fromLatin1(column)).toInt();
    };
    FormSettings s;
    s.formName = name;
    s.caption = text("CAPTION");
    s.maximized = number("WSTATE") == 2;
    // A stored size of 100 or less leaves width or height unset.
    if (number("WIDTH") > 100)
        s.width = number("WIDTH");
    if (number("HEIGHT") > 100)
        s.height = number("HEIGHT");
    // A MAXKAYIT of zero or less falls back to the session limit.
    s.rowLimit = number("MAXKAYIT") > 0 ? number("MAXKAYIT") : sessionRowLimit;
    s.listTitle = text("LBASLIK");
    s.recordTitle = text("KBASLIK");
    s.detailTitle = text("DBASLIK");
    s.listEditable = number("LGIRIS") == 1;
    s.detailEditable = number("DGIRIS") == 1;
    s.dateColumn = text("TARIHALANI").trimmed();
    // The date bar's caption becomes the date column only when the list has a field of that name.
    // It is written back so that the next opening finds it.
    if (s.dateColumn.isEmpty() && !design.dateBarCaption.isEmpty() &&
        listFields.contains(design.dateBarCaption, Qt::CaseInsensitive)) {
        s.dateColumn = cut(design.dateBarCaption, 15);
        try {
            db.execute(QStringLiteral("UPDATE FORMLAR SET TARIHALANI = ? WHERE FORMADI = ?"),
                       {s.dateColumn, name});
        } catch (const DbError&) {
            // The column is still used for this opening.
        }
    }
    s.tabColumn = text("TABALAN").trimmed();
    s.tabWidth = number("TABGENISLIK");
    s.tabSql = text("TABSQL").trimmed();
    // One tab per line of TABS: carriage returns are removed, each line is trimmed and blank lines
    // are dropped.
    s.tabLines = splitList(text("TABS").replace(QLatin1String("\r"), QString()), QLatin1Char('\n'));
    s.requiredFields = splitList(text("ZORUNLUALAN"), QLatin1Char(','));
    // ETIKETLER holds "name=caption" pieces split on ';'. A piece with no '=' or with nothing
    // before it is skipped, and the caption keeps its spaces.
    for (const QString& piece : text("ETIKETLER").split(QLatin1Char(';'))) {
        const int eq = piece.indexOf(QLatin1Char('='));
        if (eq > 0)
            s.labels << qMakePair(piece.left(eq).trimmed(), piece.mid(eq + 1));
    }
    s.recordPageOn = number("KAYITSAYFASIAKTIF") == 1;
    const QVariant designFlag = row.value(0, QStringLiteral("TASARIMAKTIF"));
    // An unset TASARIMAKTIF counts as design on.
    s.designOn = designFlag.isNull() || designFlag.toInt() == 1;
    s.detailTable = text("DETAYTABLO").trimmed();
    s.detailKey = text("DETAYKEY").trimmed();
    s.masterKey = text("MASTERKEY").trimmed();
    return s;
}

bool FormSettings::isRequired(const QString& field) const
{
    return requiredFields.contains(field.trimmed(), Qt::CaseInsensitive);
}

QStringList FormSettings::tabCaptions(TNorvaneDB& db, bool turkish) const
{
    // Without a tab column there is no tab strip, even when TABSQL or TABS are set.
    if (tabColumn.isEmpty())
        return {};
    const QString all = turkish ? QStringLiteral("&0 HEPSI") : QStringLiteral("&0 ALL");
    if (!tabSql.isEmpty()) {
        QStringList tabs{all};
        try {
            // Written by the administrator: run so that it can only read.
            const SqlResult rows = db.readOnlyQuery(tabSql);
            for (int r = 0; r < rows.size(); ++r)
                tabs << QLatin1Char('&') + QString::number(r + 1) + QLatin1Char(' ') +
                            rows.value(r, 0).toString();
        } catch (const DbError&) {
            return {};
        }
        // A statement that returns no rows gives no tabs, not the all tab alone.
        return tabs.size() > 1 ? tabs : QStringList();
    }
    if (tabLines.isEmpty())
        return {};
    return QStringList{all} + tabLines;
}

QString
FormSettings::fillPlaceholders(const QString& title,
                               const std::function<std::optional<QString>(const QString&)>& valueOf)
{
    // A placeholder is a colon followed by characters that are neither spaces nor colons.
    static const QRegularExpression placeholder(QStringLiteral(":([^\\s:]+)"));
    QString out;
    qsizetype at = 0;
    auto it = placeholder.globalMatch(title);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += title.mid(at, m.capturedStart() - at);
        // For "Cari :KOD :AD", with KOD known as "120" and AD unknown, the result is "Cari 120 ";
        // text between matches is copied as it is.
        if (const std::optional<QString> v = valueOf(m.captured(1)))
            out += *v;
        at = m.capturedEnd();
    }
    return out + title.mid(at);
}

void FormSettings::saveRequiredFields(TNorvaneDB& db, const QString& formName,
                                      const QStringList& fields)
{
    // Whole names only: a list longer than the column keeps the names that fit.
    QString list;
    for (const QString& f : fields) {
        // Each name is followed by a comma, the last one included. The first name that would take
        // the list past 100 characters stops the loop, so it and every name after it are left out.
        const QString next = list + f.trimmed() + QLatin1Char(',');
        if (TextCut::characters(next) > 100)
            break;
        list = next;
    }
    db.execute(QStringLiteral("UPDATE FORMLAR SET ZORUNLUALAN = ? WHERE FORMADI = ?"),
               {list, cut(formName, 50)});
}

void FormSettings::saveSize(TNorvaneDB& db, const QString& formName, int width, int height)
{
    // Sizes are stored as given; read ignores those of 100 or less.
    db.execute(QStringLiteral("UPDATE FORMLAR SET WIDTH = ?, HEIGHT = ? WHERE FORMADI = ?"),
               {width, height, cut(formName, 50)});
}

void FormSettings::resetDesign(TNorvaneDB& db, const QString& formName)
{
    Transaction tx(db);
    // The designer rows go first, and commit is reached only when both deletes succeed.
    db.execute(QStringLiteral("DELETE FROM FORMDETAY WHERE FORMADI = ?"), {cut(formName, 50)});
    db.execute(QStringLiteral("DELETE FROM FORMLAR WHERE FORMADI = ?"), {cut(formName, 50)});
    tx.commit();
}

} // namespace kavro
