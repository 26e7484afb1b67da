#include "bill/linestore.h"

#include "bill/checkrow.h"
#include "bill/rowshape.h"
#include "data/norvanedb.h"

namespace kavro {

namespace {

// The check is open, and stays open until the change is written: a close
// at another terminal waits for it, and a change that waited for a close
// finds the check closed (on the embedded engine a writer holds the whole
// file, which comes to the same).
QString openCheck(TNorvaneDB& db)
{
    return QStringLiteral("SELECT A.FISCOUNTER FROM ADISYON A WHERE A.FISCOUNTER=? AND %1%2")
        .arg(CheckRow::openCondition(QStringLiteral("A")), db.dialect().shareLock);
}

QString openCheckExists(TNorvaneDB& db)
{
    return QStringLiteral("EXISTS (%1)").arg(openCheck(db));
}

QVariant fit(const char* column, const QString& text)
{
    return RowShape::lines().fitted(QString::fromLatin1(column), text);
}

QVariant valueOf(const CheckLine& l, const QString& column)
{
    if (column == QLatin1String("ACIKLAMA"))
        return fit("ACIKLAMA", l.note);
    if (column == QLatin1String("ADET"))
        return l.quantity.toDouble();
    if (column == QLatin1String("BIRIMFIYAT"))
        return l.unitPrice.toDouble();
    if (column == QLatin1String("INDORAN"))
        return l.discountRate.toDouble();
    if (column == QLatin1String("INDID"))
        return fit("INDID", l.discountIds);
    if (column == QLatin1String("HHOUR"))
        return l.happyHour ? 1 : 0;
    if (column == QLatin1String("GARSONKODU"))
        return fit("GARSONKODU", l.waiterCode);
    return {};
}

} // namespace

QList<CheckLine> LineStore::visibleLines(qint64 fisCounter)
{
    static const QString sql = QStringLiteral(
        "SELECT L.COUNTER,L.FISCOUNTER,L.STOKID,L.ACIKLAMA,L.ADET,L.BIRIMFIYAT,L.TUTAR,L.YAZ,"
        "L.SIP,L.GARSONKODU,L.BARKOD,L.H,L.INDORAN,L.INDID,L.GGRUP,L.HHOUR,"
        "S.ADI AS URUNADI_TAM,S.GRUP AS GRUBU,S.SDOVIZ AS DKOD "
        "FROM ADSSATIR L LEFT JOIN STOK S ON S.STOKID=L.STOKID "
        "WHERE L.FISCOUNTER=? AND COALESCE(L.STOKID,0)<>-1 ORDER BY L.COUNTER");
    const SqlResult rows = m_db.query(sql, {fisCounter});
    QList<CheckLine> lines;
    lines.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        lines << CheckLine::fromRow(rows, i);
    return lines;
}

LineStore::Sums LineStore::sums(qint64 fisCounter)
{
    static const QString sql =
        QStringLiteral("SELECT CAST(SUM(ROUND(ADET*BIRIMFIYAT*1000000)) AS BIGINT),"
                       "CAST(SUM(ROUND(ADET*BIRIMFIYAT*COALESCE(INDORAN,0)*1000000)) AS BIGINT) "
                       "FROM ADSSATIR WHERE FISCOUNTER=?");
    const SqlResult r = m_db.query(sql, {fisCounter});
    Sums s;
    s.gross = Decimal::fromUnits(r.value(0, 0).toLongLong());
    s.discounts = Decimal::fromUnits(r.value(0, 1).toLongLong());
    return s;
}

Decimal LineStore::heldQuantity(qint64 fisCounter, qint64 stokId, Decimal unitPrice)
{
    static const QString sql =
        QStringLiteral("SELECT ADET,BIRIMFIYAT FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=?");
    const SqlResult r = m_db.query(sql, {fisCounter, stokId});
    Decimal held;
    // Prices are compared as the exact amounts they stand for, not as the
    // engine's floating point.
    for (int i = 0; i < r.size(); ++i) {
        if (Decimal::fromDouble(r.value(i, 1).toDouble()) == unitPrice)
            held += Decimal::fromDouble(r.value(i, 0).toDouble());
    }
    return held;
}

std::optional<qint64> LineStore::insert(const CheckLine& l)
{
    // The line takes its check's number from the check row itself, and only
    // while the check is open: a check closed at another terminal a moment
    // ago leaves the new row without a check, and it is taken out at once.
    const QString sql =
        QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,"
                       "SIP,GARSONKODU,BARKOD,H,INDORAN,INDID,GGRUP,HHOUR) VALUES ((%1),"
                       "?,?,?,?,?,?,?,?,?,?,?,?,?,?) RETURNING COUNTER,FISCOUNTER")
            .arg(openCheck(m_db));
    const SqlResult r =
        m_db.query(sql, {l.fisCounter, l.stokId, fit("ACIKLAMA", l.note), l.quantity.toDouble(),
                         l.unitPrice.toDouble(), l.storedAmount.toDouble(), l.printed ? 1 : 0,
                         l.sent ? 1 : 0, fit("GARSONKODU", l.waiterCode), fit("BARKOD", l.barcode),
                         l.marker, l.discountRate.toDouble(), fit("INDID", l.discountIds),
                         fit("GGRUP", l.revenueGroup), l.happyHour ? 1 : 0});
    if (r.isEmpty())
        return std::nullopt;
    const qint64 counter = r.value(0, 0).toLongLong();
    if (r.value(0, 1).isNull()) {
        m_db.execute(QStringLiteral("DELETE FROM ADSSATIR WHERE COUNTER=? AND FISCOUNTER IS NULL"),
                     {counter});
        return std::nullopt;
    }
    return counter;
}

bool LineStore::update(const CheckLine& l, const QStringList& columns, bool evenPrinted)
{
    static const QStringList allowed = {QStringLiteral("ACIKLAMA"),   QStringLiteral("ADET"),
                                        QStringLiteral("BIRIMFIYAT"), QStringLiteral("INDORAN"),
                                        QStringLiteral("INDID"),      QStringLiteral("HHOUR"),
                                        QStringLiteral("GARSONKODU")};
    QStringList sets;
    QVariantList params;
    for (const QString& c : columns) {
        // Column names come from the code; anything else is a programming error.
        if (!allowed.contains(c))
            continue;
        sets << c + QStringLiteral("=?");
        params << valueOf(l, c);
    }
    if (sets.isEmpty())
        return true;
    params << l.counter << l.fisCounter << l.fisCounter;
    QString printedTest = evenPrinted ? QString() : QStringLiteral(" AND COALESCE(YAZ,0)=0");
    // What a ticket took of a line is on its way to the kitchen: its
    // quantity stays as the ticket has it.
    if (columns.contains(QLatin1String("ADET")))
        printedTest += QStringLiteral(" AND COALESCE(SIP,0)=0");
    return m_db.execute(QStringLiteral("UPDATE ADSSATIR SET %1 WHERE COUNTER=? AND FISCOUNTER=?%2 "
                                       "AND %3")
                            .arg(sets.join(QLatin1Char(',')), printedTest, openCheckExists(m_db)),
                        params) > 0;
}

std::optional<Decimal> LineStore::addToOpenQuantity(const CheckLine& l, Decimal delta)
{
    const QString sql =
        QStringLiteral("UPDATE ADSSATIR SET ADET=COALESCE(ADET,0)+? WHERE COUNTER=? AND "
                       "FISCOUNTER=? AND COALESCE(YAZ,0)=0 AND COALESCE(SIP,0)=0 AND %1 "
                       "RETURNING ADET")
            .arg(openCheckExists(m_db));
    const SqlResult r = m_db.query(sql, {delta.toDouble(), l.counter, l.fisCounter, l.fisCounter});
    if (r.isEmpty())
        return std::nullopt;
    return Decimal::fromDouble(r.scalar().toDouble());
}

bool LineStore::remove(const CheckLine& l)
{
    const QString sql = QStringLiteral("DELETE FROM ADSSATIR WHERE COUNTER=? AND FISCOUNTER=? AND "
                                       "COALESCE(YAZ,0)=0 AND COALESCE(SIP,0)=0 AND %1")
                            .arg(openCheckExists(m_db));
    return m_db.execute(sql, {l.counter, l.fisCounter, l.fisCounter}) > 0;
}

LineStore::Product LineStore::product(qint64 stokId)
{
    static const QString sql =
        QStringLiteral("SELECT ADI,GRUP,SDOVIZ,GGRUP,SFIYAT1 FROM STOK WHERE STOKID=?");
    const SqlResult r = m_db.query(sql, {stokId});
    Product p;
    if (r.isEmpty())
        return p;
    p.found = true;
    p.name = r.value(0, 0).toString();
    p.group = r.value(0, 1).toString();
    p.currency = r.value(0, 2).toString().trimmed();
    p.revenueGroup = r.value(0, 3).toString();
    p.cardPrice = Decimal::fromDouble(r.value(0, 4).toDouble());
    return p;
}

} // namespace kavro
