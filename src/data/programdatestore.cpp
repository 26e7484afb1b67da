/*
 * Reads and writes the hotel's program date. ProgramDate reads the PTARIH table on each call and
 * fills an empty table with today. When the table cannot be read, it falls back to the last good
 * read, then the Date ini copy, then today. SetProgramDate replaces the row in one transaction,
 * then updates three ini copies and asks for the parameters to be reread. While either method
 * writes, m_writing makes reentrant ProgramDate calls return the date being written.
 */
#include "data/programdatestore.h"

#include "data/auditlog.h"
#include "data/dberror.h"
#include "data/inifile.h"
#include "data/inistore.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/programidentity.h"
#include "data/sqltext.h"
#include "data/transaction.h"

namespace kavro {

namespace {

const QString kSection = QStringLiteral("Otel");
const QString kKey = QStringLiteral("Program Tarihi");
const QString kDateIni = QStringLiteral("Date");
const QString kHotelIni = QStringLiteral("Hotel");
// Day zero of the ini day numbers: the first of January after it is day 2.
const QDate kDayZero(1899, 12, 30);

QDate dateOf(const QVariant& v)
{
    // NULL gives an invalid date. Other values are read as text and cut to ten characters, so an
    // ISO date-time text still reads as its date; anything else is invalid.
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Sets the flag for its lifetime and clears it on leaving, also when an exception leaves the
// scope.
struct WritingScope
{
    bool& flag;
    WritingScope(bool& f)
        : flag(f)
    {
        flag = true;
    }
    ~WritingScope() { flag = false; }
};

} // namespace

ProgramDateStore::ProgramDateStore(TNorvaneDB& db, IniStore& ini, Messenger& messages,
                                   AuditLog& audit, Hooks hooks)
    : m_db(db)
    , m_ini(ini)
    , m_messages(messages)
    , m_audit(audit)
    , m_hooks(std::move(hooks))
{
}

QString ProgramDateStore::dayNumberText(const QDate& date)
{
    return QString::number(kDayZero.daysTo(date));
}

QDate ProgramDateStore::fromDayNumberText(const QString& text)
{
    // Older programmes wrote a floating-point day number ("39813,5").
    QString t = text.trimmed();
    // "39813,5" becomes 39813.5, and the cast below drops the fraction, so it reads as day 39813.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double days = t.toDouble(&ok);
    // Unparsable or out-of-range text gives an invalid date, which fallbackDate treats as no copy.
    if (!ok || days < 1 || days > 2958465) // up to 31.12.9999
        return {};
    return kDayZero.addDays(qint64(days));
}

ProgramDateStore::Read ProgramDateStore::readOnce(QDate* date, QString* error)
{
    try {
        const SqlResult rows = m_db.query(QStringLiteral("SELECT TARIH FROM PTARIH"));
        // The first row holding a usable date wins. Rows with NULL or unreadable dates are
        // skipped, and a table without any usable date reads as Empty.
        for (const QVariantList& row : rows.rows()) {
            const QDate d = dateOf(row.value(0));
            if (d.isValid()) {
                *date = d;
                return Read::Found;
            }
        }
        return Read::Empty;
    } catch (const DbError& e) {
        *error = e.message();
        return Read::Failed;
    }
}

QDate ProgramDateStore::fallbackDate()
{
    if (m_lastRead.isValid())
        return m_lastRead;
    // Read without the write-back of a missing key: this is only a fallback.
    const IniFile copies = IniFile::load(m_ini.iniPath(kDateIni));
    const QDate copy = fromDayNumberText(copies.value(kSection, kKey, QString()));
    return copy.isValid() ? copy : QDate::currentDate();
}

QDate ProgramDateStore::ProgramDate()
{
    if (m_writing)
        return m_pending;
    // With rolling off, the table is not read at all and the calendar date is returned.
    if (m_hooks.dateRolls && !m_hooks.dateRolls())
        return QDate::currentDate();

    QDate date;
    QString error;
    Read outcome = readOnce(&date, &error);
    if (outcome != Read::Found)
        outcome = readOnce(&date, &error); // a lost connection is opened again
    if (outcome == Read::Found) {
        m_lastRead = date;
        return date;
    }
    if (outcome == Read::Failed) {
        // Not knowing the date is not the same as having none: the stored
        // date stays as it is.
        const QDate fallback = fallbackDate();
        // The message names the fallback date as dd.MM.yyyy and the database error text.
        m_messages.ReportError(QStringLiteral("Program tarihi okunamadı; ") +
                               shortDateText(fallback) + QStringLiteral(" kullanılıyor. (") +
                               error + QLatin1Char(')'));
        return fallback;
    }

    // The table has no date yet: today's becomes the program date.
    const QDate today = QDate::currentDate();
    // Set before the scope, so statements below and their observers that ask for the date get
    // today.
    m_pending = today;
    WritingScope scope(m_writing);
    try {
        // Both statements are committed together, so the DELETE and INSERT take effect as one
        // change.
        Transaction tx(m_db);
        m_db.execute(QStringLiteral("DELETE FROM PTARIH"));
        m_db.execute(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (?)"), {today});
        tx.commit();
    } catch (const DbError& e) {
        m_messages.ReportError(e.message());
        // On failure today is still returned, but m_lastRead stays as it was and no LOG row is
        // written.
        return today;
    }
    m_lastRead = today;
    m_audit.WriteLog(QStringLiteral("PTARIH"), QStringLiteral("0"), QStringLiteral("SETPROGDATE"),
                     sqltext::SqlDate(m_db.dialect(), today));
    // This path writes no ini copies and does not reread the parameters.
    return today;
}

bool ProgramDateStore::SetProgramDate(const QDate& date)
{
    if (!date.isValid())
        return false;
    m_pending = date;
    {
        WritingScope scope(m_writing);
        try {
            Transaction tx(m_db);
            m_db.execute(QStringLiteral("DELETE FROM PTARIH"));
            m_db.execute(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (?)"), {date});
            tx.commit();
        } catch (const DbError& e) {
            m_messages.ReportError(e.message());
            return false;
        }
    }
    m_lastRead = date;
    // The copies are written only after the table commit has succeeded.
    writeCopies(date);
    if (m_hooks.rereadParams)
        m_hooks.rereadParams();
    return true;
}

void ProgramDateStore::writeCopies(const QDate& date)
{
    // The Date and connection ini files get the day number; the Hotel ini gets dd.MM.yyyy text.
    const QString days = dayNumberText(date);
    m_ini.WriteIniValue(kDateIni, kSection, kKey, days);
    m_ini.WriteIniValue(QString::fromLatin1(ProgramIdentity::connectionIniName), kSection, kKey,
                        days);
    m_ini.WriteIniValue(kHotelIni, kSection, kKey, shortDateText(date));
}

} // namespace kavro
