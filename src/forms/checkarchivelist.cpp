/*
 * Backs the read-only check list. It builds a StdFormDefinition per source and opens the model on
 * the open-only source. It switches sources by rewriting the table expression and the base filter,
 * and reads the lines of the current check with their product names. m_source records the chosen
 * source, and linesOf follows it so the lines come from the same tables as the checks. The
 * single-argument constructor owns a model built from the OpenOnly definition; the other borrows a
 * window's model.
 */
#include "forms/checkarchivelist.h"

#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sqlresult.h"
#include "data/systemdatamodule.h"

#include <QLocale>

namespace kavro {

namespace {

// The columns the list shows; ADISYON and FISARSIV share them, so the union
// of the two reads the same columns in the same order.
const QString kCheckColumns = QStringLiteral(
    "FISCOUNTER,FISNO,DEPKODU,MASANO,TARIH,ASAATI,KSAATI,TUR,GARSONKODU,KISI,MUSTERIADI,"
    "INDTOPLAM,SERVISTUTAR,TOPLAM,ONAKIT,OKK,OACIK");
// The line tables ADSSATIR and FSSTRARV share these columns, so the two can be joined in a union.
const QString kLineColumns =
    QStringLiteral("FISCOUNTER,COUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR");

// UNION ALL keeps every row of both tables without removing duplicates. The alias lets the result
// stand as a FROM table.
QString unionOf(const QString& columns, const QString& day, const QString& archive,
                const QString& alias)
{
    return QStringLiteral("(SELECT %1 FROM %2 UNION ALL SELECT %1 FROM %3) %4")
        .arg(columns, day, archive, alias);
}

Decimal money(const QVariant& v)
{
    // A null value gives a default Decimal, and other values pass through double.
    return v.isNull() ? Decimal() : Decimal::fromDouble(v.toDouble());
}

} // namespace

CheckArchiveList::CheckArchiveList(TFSDM& system)
    : m_system(system)
    , m_own(std::make_unique<StdFormModel>(system, definition(Source::OpenOnly)))
    , m_form(*m_own)
{
    attach();
}

CheckArchiveList::CheckArchiveList(TFSDM& system, StdFormModel& model)
    : m_system(system)
    , m_form(model)
{
    attach();
}

void CheckArchiveList::attach() {}

void CheckArchiveList::opened()
{
    // An empty set of update kinds means nothing is inserted, modified or deleted.
    m_form.list().eAllowedUpdateKinds = {};
}

QStringList CheckArchiveList::sourceCaptions()
{
    return {QStringLiteral("Sadece Açık"), QStringLiteral("Açık+Günlük"),
            QStringLiteral("Günlük+Arşiv")};
}

QString CheckArchiveList::checksOf(Source source)
{
    // OpenOnly and OpenAndDay both read ADISYON; they differ only by the base filter.
    if (source == Source::DayAndArchive)
        return unionOf(kCheckColumns, QStringLiteral("ADISYON"), QStringLiteral("FISARSIV"),
                       QStringLiteral("TUMADISYON"));
    return QStringLiteral("ADISYON");
}

StdFormDefinition CheckArchiveList::definition(Source source)
{
    StdFormDefinition d;
    d.formName = formName();
    d.caption = caption();
    d.table = checksOf(source);
    d.columns = kCheckColumns;
    // A closed check carries "Z" before its table number; "Sadece Açık"
    // leaves every one of them out, whatever follows the "Z".
    if (source == Source::OpenOnly)
        d.baseFilter = {QStringLiteral("COALESCE(MASANO,'') NOT LIKE 'Z%'"), {}};
    // The newest checks come first.
    d.defaultOrder = QStringLiteral("FISCOUNTER DESC");
    d.searchColumn = QStringLiteral("MASANO");
    d.readOnly = true;
    // Columns not listed here keep the model's defaults.
    d.columnOverrides = {
        {QStringLiteral("FISCOUNTER"), QStringLiteral("Adisyon No"), 70, FieldKind::Integer},
        {QStringLiteral("FISNO"), QStringLiteral("Fiş No"), 60, FieldKind::Integer},
        {QStringLiteral("DEPKODU"), QStringLiteral("Departman"), 60, FieldKind::Text},
        {QStringLiteral("MASANO"), QStringLiteral("Masa No"), 60, FieldKind::Text},
        {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80, FieldKind::Date},
        {QStringLiteral("TUR"), QStringLiteral("Türü"), 70, FieldKind::Text},
        {QStringLiteral("GARSONKODU"), QStringLiteral("Garson"), 60, FieldKind::Text},
        {QStringLiteral("TOPLAM"), QStringLiteral("Toplam"), 80, FieldKind::Number},
    };
    return d;
}

bool CheckArchiveList::open()
{
    // Opening always starts from OpenOnly, the source the owned model was defined with.
    m_source = Source::OpenOnly;
    if (!m_form.open(0))
        return false;
    opened();
    return true;
}

bool CheckArchiveList::setSource(Source source)
{
    // Only the table and the filter are taken from the new definition. The columns and overrides
    // stay as they are.
    const StdFormDefinition d = definition(source);
    m_source = source;
    m_form.list().eTableName = d.table;
    // OpenAndDay and DayAndArchive carry an empty base filter, which removes the Z filter.
    m_form.query().setBaseFilter(d.baseFilter);
    // Choosing a source reads it again even when it is the one shown: the
    // Z report may have moved its checks meanwhile.
    m_form.list().Close();
    return m_form.refreshList();
}

QString CheckArchiveList::linesOf() const
{
    if (m_source == Source::DayAndArchive)
        return unionOf(kLineColumns, QStringLiteral("ADSSATIR"), QStringLiteral("FSSTRARV"),
                       QStringLiteral("L"));
    // The table gets the alias L, so the query below names it the same way as the union.
    return QStringLiteral("(SELECT %1 FROM ADSSATIR) L").arg(kLineColumns);
}

QList<CheckArchiveList::Line> CheckArchiveList::lines()
{
    QList<Line> out;
    TDDSet& checks = m_form.list();
    // With no active or non-empty list, no lines are returned and no query is made.
    if (!checks.Active() || checks.IsEmpty())
        return out;
    // The current row's check number is passed as the query parameter.
    const QVariant check = checks.value(QStringLiteral("FISCOUNTER"));
    // Comment lines (STOKID -1) carry text only and are not listed.
    const QString sql =
        QStringLiteral("SELECT L.STOKID,S.ADI AS STOKADI,L.ACIKLAMA,L.ADET,L.BIRIMFIYAT,L.TUTAR,"
                       "L.BIRIMFIYAT*L.ADET AS TTUTAR FROM %1 LEFT JOIN STOK S ON "
                       "S.STOKID=L.STOKID WHERE L.FISCOUNTER=? AND COALESCE(L.STOKID,0)<>-1 "
                       "ORDER BY L.COUNTER")
            .arg(linesOf());
    try {
        // A database error is shown, and the lines gathered so far are returned.
        const SqlResult rows = m_system.DB().query(sql, {check});
        for (const QVariantList& r : rows.rows()) {
            Line l;
            l.stockId = r[0].toLongLong();
            // With the LEFT JOIN, a line whose stock has no STOK row gets an empty product name.
            l.productName = r[1].toString();
            l.note = r[2].toString();
            l.quantity = money(r[3]);
            l.unitPrice = money(r[4]);
            l.amount = money(r[5]);
            // This value is computed in the query, while amount is the stored TUTAR.
            l.listAmount = money(r[6]);
            out << l;
        }
    } catch (const DbError& e) {
        m_system.messages().ShowError(e.message());
    }
    return out;
}

Decimal CheckArchiveList::total(const QList<Line>& lines)
{
    // An empty list sums to a default Decimal.
    Decimal sum;
    for (const Line& l : lines)
        sum += l.amount;
    return sum;
}

QString CheckArchiveList::totalText(const Decimal& total)
{
    // The Turkish locale uses a dot for thousands and a comma for decimals: 1234.5 gives "Toplam :
    // 1.234,50".
    return QStringLiteral("Toplam : ") +
           QLocale(QLocale::Turkish, QLocale::Turkey).toString(total.toDouble(), 'f', 2);
}

} // namespace kavro
