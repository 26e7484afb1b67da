/*
 * Runs kavro-cli against a programme folder filled with its demo outlet and turns each session's
 * standard output into JSON event objects. The constructor runs init with the demo flag and
 * scrapes each waiter's code and keypad code from the printed listing. It then starts the system
 * so tests can query the same database directly. run builds the command line for terminal KASA1 at
 * a chosen clock, pipes the script in and hands the output to parseSession. SessionRun then
 * selects events by kind and reads the last check.
 */
#pragma once
// The demo outlet of `kavro-cli init --demo` in a fresh programme folder, and
// session scripts run against it with kavro-cli, their JSON lines read back.

#include "data/decimal.h"
#include "support/testsystem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace kavro::test {

struct SessionRun
{
    // Stays -1 until parseSession copies the exit status in; it becomes -2 when an output line is
    // not a JSON object.
    int status = -1;
    QList<QJsonObject> events;
    QString out, err;

    QList<QJsonObject> all(const QString& kind) const
    {
        QList<QJsonObject> out;
        for (const QJsonObject& e : events) {
            if (e.value(QStringLiteral("event")).toString() == kind)
                out << e;
        }
        return out;
    }
    // Gives an empty object when no event of that kind was seen, so check() and lines() on a run
    // without a check return empty results.
    QJsonObject last(const QString& kind) const
    {
        const QList<QJsonObject> list = all(kind);
        return list.isEmpty() ? QJsonObject() : list.last();
    }
    // Texts of the notices, each as "colour: text".
    QStringList notices() const
    {
        QStringList out;
        for (const QJsonObject& e : all(QStringLiteral("notice")))
            out << e.value(QStringLiteral("colour")).toString() + QStringLiteral(": ") +
                       e.value(QStringLiteral("text")).toString();
        return out;
    }
    QJsonObject check() const { return last(QStringLiteral("check")); }
    QList<QJsonObject> lines() const
    {
        QList<QJsonObject> out;
        for (const QJsonValue& v : check().value(QStringLiteral("lines")).toArray())
            out << v.toObject();
        return out;
    }
    // Reads a numeric field of the last check through Decimal at two decimals, so 12.5 reads as
    // "12.50" and a missing field reads as 0.
    QString money(const char* column) const
    {
        return Decimal::fromDouble(check().value(QString::fromLatin1(column)).toDouble())
            .toString(2);
    }
};

inline SessionRun parseSession(int status, const QString& out, const QString& err)
{
    SessionRun r;
    r.status = status;
    r.out = out;
    r.err = err;
    // Empty lines are skipped. The first line that fails to parse or is not an object stops the
    // loop, and the events read before it are kept.
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            r.status = -2; // not a JSON line
            return r;
        }
        r.events << doc.object();
    }
    return r;
}

struct SessionFixture
{
    TestSystem system{TestSystem::Options{false}};
    QMap<QString, QString> codes; // waiter code -> keypad code
    // The clock that run passes when the caller gives no time.
    QString now = QStringLiteral("2024-05-15 18:00:00");

    SessionFixture()
    {
        const CliRun init = runCli({QStringLiteral("--home"), system.home(), QStringLiteral("init"),
                                    QStringLiteral("--demo")});
        if (init.status != 0)
            qFatal("kavro-cli init --demo: %s", qPrintable(init.err));
        // MultilineOption makes ^ and $ match at each line. A listing line of two spaces, a
        // two-digit code, a name, a four-digit number, two spaces and one last word, such as "  03
        // Name  1234  X", gives codes["03"] = "1234".
        const QRegularExpression waiter(QStringLiteral("^  (\\d\\d)\\s+.+?\\s+(\\d{4})  \\S+$"),
                                        QRegularExpression::MultilineOption);
        for (auto it = waiter.globalMatch(init.out); it.hasNext();) {
            const auto m = it.next();
            codes.insert(m.captured(1), m.captured(2));
        }
        // Started only after init has filled the folder it reads.
        system.sys().start();
    }

    TFSDM& sys() { return system.sys(); }
    TNorvaneDB& db() { return system.sys().DB(); }
    void exec(const QString& sql, const QVariantList& params = {}) { db().execute(sql, params); }

    QStringList arguments(const QString& when) const
    {
        return {QStringLiteral("--home"), system.home(),           QStringLiteral("--terminal"),
                QStringLiteral("KASA1"),  QStringLiteral("--now"), when,
                QStringLiteral("session")};
    }

    SessionRun run(const QString& script, const QString& when = {})
    {
        // Each run is a separate process on the same folder, so every script has to log in again;
        // login() builds that line.
        const CliRun r = runCli(arguments(when.isEmpty() ? now : when), script.toUtf8());
        return parseSession(r.status, r.out, r.err);
    }

    // "login CODE" for a waiter of the demo.
    QString login(const QString& waiter) const
    {
        // An unknown waiter gives an empty value, so the line reads just "login " followed by a
        // newline.
        return QStringLiteral("login ") + codes.value(waiter) + QLatin1Char('\n');
    }
};

} // namespace kavro::test
