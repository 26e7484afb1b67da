#pragma once

#include "data/connectionparams.h"
#include "data/scriptedinteraction.h"
#include "data/systemdatamodule.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kavro::test {

// A programme folder with a fresh database for one test: an SQLite file, or a
// new database on the PostgreSQL server that test.sh started (chosen by
// KAVRO_TEST_ENGINE). The PostgreSQL database is dropped again at the end.
class TestSystem
{
public:
    struct Options
    {
        bool start = true; // run the start-up steps
        QString terminal = QStringLiteral("KASA1");
    };

    TestSystem();
    explicit TestSystem(const Options& options);
    ~TestSystem();

    static QString engine(); // "sqlite" or "postgresql"
    static bool onPostgres() { return engine() == QLatin1String("postgresql"); }
    // The test server, from KAVRO_TEST_PG*; fails the test when not set.
    static ConnectionParams serverParams();

    TFSDM& sys() { return *m_system; }
    ScriptedInteraction& ui() { return m_ui; }
    QString home() const { return m_dir.path(); }
    QString databaseName() const { return m_database; }

    // A second system on the same folder and database (another terminal).
    std::unique_ptr<TFSDM> another(ScriptedInteraction& ui, const QString& terminal);
    // Replaces the running system by a fresh one (a restart).
    void restart();

    // Every file below the programme folder whose content holds `needle`,
    // the databases in DB/, the connection file and the server password file
    // aside.
    QStringList filesContaining(const QString& needle) const;

private:
    void writeConnectionFile();

    Options m_options;
    QTemporaryDir m_dir;
    QString m_database;
    ScriptedInteraction m_ui;
    std::unique_ptr<TFSDM> m_system;
};

// Runs kavro-cli with arguments; stdin optional. Returns exit status.
struct CliRun
{
    int status = -1;
    QString out;
    QString err;
};
CliRun runCli(const QStringList& args, const QByteArray& input = {},
              const QStringList& extraEnvironment = {});

} // namespace kavro::test
