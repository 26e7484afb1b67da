/*
 * Builds the TemplateData sets a check's documents are filled from. master copies the check row
 * TFDM holds and fills in ALTINDIRIM, USDTOPLAM and EUROTOPLAM from its map when the row lacks
 * them. lines and ticketLines read ADSSATIR by FISCOUNTER, ordered by COUNTER, and can be narrowed
 * to chosen counters through a bound IN list. ticketLines then rewrites each row's ADET and TUTAR
 * from the claimed quantity. Each set names its money columns.
 */
#include "bill/checkdocumentdata.h"

#include "bill/checkmodule.h"
#include "data/boundlist.h"
#include "data/norvanedb.h"

#include <QHash>

namespace kavro {

namespace {

// Every column of the line except the stored TUTAR, which only merging
// writes: the documents show quantity × unit price under that name.
const QString kLineColumns = QStringLiteral(
    "A.COUNTER, A.FISCOUNTER, A.STOKID, A.ACIKLAMA, A.ADET, A.BIRIMFIYAT, A.YAZ, A.SIP, "
    "A.GARSONKODU, A.BARKOD, A.H, A.INDORAN, A.INDID, A.GGRUP, A.HHOUR, "
    "A.ADET*A.BIRIMFIYAT AS TUTAR");

const QStringList kCheckMoney = {
    QStringLiteral("TOPLAM"),      QStringLiteral("STOPLAM"),    QStringLiteral("INDTOPLAM"),
    QStringLiteral("SERVISTUTAR"), QStringLiteral("ALTINDIRIM"), QStringLiteral("USDTOPLAM"),
    QStringLiteral("EUROTOPLAM"),  QStringLiteral("MATRAH"),     QStringLiteral("KDV"),
    QStringLiteral("OTICKET2"),    QStringLiteral("OTICKET3"),   QStringLiteral("MUSTERIBAKIYE")};

const QStringList kLineMoney = {QStringLiteral("BIRIMFIYAT"), QStringLiteral("TUTAR")};

// Appends each id after the given leading parameters, so the ids bind to the IN list marks that
// follow the FISCOUNTER mark.
QVariantList withIds(QVariantList params, const QList<qint64>& ids)
{
    for (qint64 id : ids)
        params << id;
    return params;
}

} // namespace

TemplateData CheckDocumentData::master(const TFDM& bill)
{
    const QVariantMap map = bill.checkMap();
    const CheckRow& row = bill.check();
    QList<QPair<QString, QVariant>> fields;
    // The row's own values keep their types (dates stay dates); the derived
    // totals come from the map.
    for (const QString& column : row.columns())
        fields.append({column, row.value(column)});
    for (const char* derived : {"ALTINDIRIM", "USDTOPLAM", "EUROTOPLAM"}) {
        const QString name = QString::fromLatin1(derived);
        if (!row.columns().contains(name))
            fields.append({name, map.value(name)});
    }
    TemplateData data = TemplateData::record(fields);
    data.setMoneyColumns(kCheckMoney);
    return data;
}

TemplateData CheckDocumentData::lines(TNorvaneDB& db, qint64 fisCounter, const QList<qint64>& only)
{
    // LEFT JOIN keeps comment lines, which have no STOK row, and COALESCE then shows their
    // ACIKLAMA as the name.
    QString sql = QStringLiteral("SELECT COALESCE(S.ADI, A.ACIKLAMA) AS URUNADI, ") + kLineColumns +
                  QStringLiteral(" FROM ADSSATIR A LEFT JOIN STOK S ON S.STOKID=A.STOKID "
                                 "WHERE A.FISCOUNTER=?");
    if (!only.isEmpty())
        sql += QStringLiteral(" AND A.COUNTER IN (") + BoundList::marks(only.size()) +
               QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY A.COUNTER");
    TemplateData data(db.query(sql, withIds({fisCounter}, only)));
    data.setMoneyColumns(kLineMoney);
    return data;
}

TemplateData CheckDocumentData::ticketLines(TNorvaneDB& db, qint64 fisCounter,
                                            const QList<ClaimedLine>& lines)
{
    // No claimed lines gives an empty result, since an IN list with no marks would not be valid
    // SQL.
    if (lines.isEmpty())
        return TemplateData(SqlResult());
    QList<qint64> ids;
    QHash<qint64, Decimal> quantities;
    // When a counter is claimed twice, the later quantity replaces the earlier one in the hash.
    for (const ClaimedLine& l : lines) {
        ids << l.counter;
        quantities.insert(l.counter, l.quantity);
    }
    // The inner JOIN drops lines without a STOK row, such as comment lines.
    const QString sql = QStringLiteral("SELECT S.ADI AS URUNADI, ") + kLineColumns +
                        QStringLiteral(" FROM ADSSATIR A JOIN STOK S ON S.STOKID=A.STOKID "
                                       "WHERE A.FISCOUNTER=? AND A.COUNTER IN (") +
                        BoundList::marks(ids.size()) + QStringLiteral(") ORDER BY A.COUNTER");
    const SqlResult read = db.query(sql, withIds({fisCounter}, ids));
    // The line may hold more than this ticket takes (part of it went on an
    // earlier ticket): the ticket shows its own quantity.
    const int counter = read.columnIndex(QStringLiteral("COUNTER"));
    const int quantity = read.columnIndex(QStringLiteral("ADET"));
    const int price = read.columnIndex(QStringLiteral("BIRIMFIYAT"));
    const int amount = read.columnIndex(QStringLiteral("TUTAR"));
    QList<QVariantList> rows = read.rows();
    for (QVariantList& row : rows) {
        // Example: a line of ADET 3 at BIRIMFIYAT 12.50 claimed for 2 prints ADET 2 and TUTAR
        // 25.00.
        const Decimal q = quantities.value(row[counter].toLongLong());
        row[quantity] = q.toDouble();
        row[amount] = (q * Decimal::fromDouble(row[price].toDouble())).toDouble();
    }
    // The query's column types are carried over, so the rebuilt result types its columns as the
    // query did.
    QList<QMetaType> types;
    for (int c = 0; c < read.columns().size(); ++c)
        types << read.columnType(c);
    TemplateData data(SqlResult(read.columns(), rows, types));
    data.setMoneyColumns(kLineMoney);
    return data;
}

} // namespace kavro
