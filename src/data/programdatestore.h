#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace kavro {

class AuditLog;
class IniStore;
class Messenger;
class TNorvaneDB;

// The business date of the hotel: one row of PTARIH shared by every programme
// of the suite, with copies in ini files for programmes that read it there.
// It moves on when the night report is taken, not at midnight.
class ProgramDateStore
{
public:
    struct Hooks
    {
        // [Otel] "Program Tarihi Gece Raporu Alınca Değişsin" of the
        // connection parameters: false makes the date follow the calendar.
        std::function<bool()> dateRolls;
        // Reads the connection parameters again after a change.
        std::function<void()> rereadParams;
    };

    ProgramDateStore(TNorvaneDB& db, IniStore& ini, Messenger& messages, AuditLog& audit,
                     Hooks hooks);

    // Not cached: a change made at another terminal counts at the next read.
    // An empty table is given today's date (and a LOG row). A table that
    // cannot be read is left alone: the error is reported and the date last
    // read (or the ini copy, or today) is returned.
    QDate ProgramDate();
    // Stores the date (one transaction), then writes the ini copies. False,
    // after a report, when the date could not be stored; the copies are then
    // left as they were so that they never disagree with the table.
    bool SetProgramDate(const QDate& date);

    // Days since 30.12.1899, as the suite's ini files keep dates (31.12.2008
    // is "39813").
    static QString dayNumberText(const QDate& date);
    static QDate fromDayNumberText(const QString& text);
    static QString shortDateText(const QDate& date)
    {
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    }

private:
    enum class Read { Found, Empty, Failed };
    Read readOnce(QDate* date, QString* error);
    QDate fallbackDate();
    void writeCopies(const QDate& date);

    TNorvaneDB& m_db;
    IniStore& m_ini;
    Messenger& m_messages;
    AuditLog& m_audit;
    Hooks m_hooks;
    QDate m_lastRead;
    // While the date is being written, statements of the write (and their
    // observers) that ask for the date get the one being written.
    bool m_writing = false;
    QDate m_pending;
};

} // namespace kavro
