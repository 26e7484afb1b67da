/*
 * Brings the working or the setup database up to a chosen step by running the numbered steps above
 * the recorded version. upgradeTo first checks pendingSteps for anything missing at or below the
 * target, and only then creates the version table. It then walks the steps in order, each in its
 * own transaction that takes the engine's schema lock, reads the version again, runs the body
 * through reapply and inserts the version row before committing. The current version is the
 * highest STEP in the version table, and 0 when that table is absent.
 */
#include "data/schemaupgrader.h"

#include "data/configstore.h"
#include "data/norvanedb.h"
#include "data/programidentity.h"
#include "data/schemabuilder.h"
#include "data/schemaupkeep.h"
#include "data/sqldialect.h"
#include "data/transaction.h"

#include <QDateTime>

#include <memory>

namespace kavro {

// The step list is chosen once here; latestVersion and the break in upgradeTo both take it as
// ordered by ascending number.
SchemaUpgrader::SchemaUpgrader(TNorvaneDB& db, Target target)
    : m_db(db)
    , m_target(target)
    , m_steps(target == Target::Working ? workingSchemaSteps() : setupSchemaSteps())
{
}

QString SchemaUpgrader::versionTable() const
{
    return m_target == Target::Working ? QStringLiteral("KAVRO_SCHEMA")
                                       : QStringLiteral("KAVRO_SETUP_SCHEMA");
}

void SchemaUpgrader::ensureVersionTable()
{
    TableDef t;
    t.name = versionTable();
    t.columns = {col::notNull(col::integer(QStringLiteral("STEP"))),
                 col::text(QStringLiteral("ADI"), 100), col::text(QStringLiteral("UYGULANMA"), 20)};
    t.primaryKey = {QStringLiteral("STEP")};
    // The existence check avoids building the statement on every upgrade; IF NOT EXISTS still
    // covers a second terminal that passed the same check at the same moment.
    if (m_db.tableExists(t.name))
        return;
    m_db.execute(
        SchemaBuilder::createTableSql(m_db.dialect(), t)
            .replace(QStringLiteral("CREATE TABLE"), QStringLiteral("CREATE TABLE IF NOT EXISTS")));
}

int SchemaUpgrader::currentVersion()
{
    if (!m_db.tableExists(versionTable()))
        return 0;
    return m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(STEP),0) FROM %1").arg(versionTable()))
        .toInt();
}

int SchemaUpgrader::latestVersion() const
{
    // For steps numbered 1 to 5 this gives 5; an empty list gives 0.
    return m_steps.isEmpty() ? 0 : m_steps.last().number;
}

QList<SchemaStep> SchemaUpgrader::pendingSteps()
{
    const int current = currentVersion();
    QList<SchemaStep> out;
    for (const SchemaStep& step : m_steps) {
        if (step.number > current)
            out << step;
    }
    return out;
}

QStringList SchemaUpgrader::upgrade()
{
    return upgradeTo(latestVersion());
}

void SchemaUpgrader::reapply(const SchemaStep& step)
{
    // The markers of the one-time operations live in CONFIG of the working
    // database; the setup database has none.
    std::unique_ptr<ConfigStore> markers;
    if (m_target == Target::Working) {
        markers = std::make_unique<ConfigStore>(m_db, ProgramIdentity::name());
        markers->setCacheEnabled(false);
    }
    SchemaUpkeep upkeep(m_db, markers.get());
    step.apply(upkeep);
}

QStringList SchemaUpgrader::upgradeTo(int version)
{
    QStringList applied;
    bool pending = false;
    // For example, with current 3 and version 3, no step qualifies, so nothing runs and the
    // version table is not created.
    for (const SchemaStep& step : pendingSteps())
        pending |= step.number <= version;
    if (!pending)
        return applied;
    ensureVersionTable();
    for (const SchemaStep& step : m_steps) {
        // Steps at or below the current version are not skipped here but by the check under the
        // lock below.
        if (step.number > version)
            break;
        Transaction tx(m_db);
        if (!m_db.dialect().schemaLock.isEmpty())
            m_db.query(m_db.dialect().schemaLock);
        // Another terminal may have applied it while we waited for the lock.
        if (currentVersion() >= step.number)
            continue;
        reapply(step);
        m_db.execute(
            QStringLiteral("INSERT INTO %1 (STEP,ADI,UYGULANMA) VALUES (?,?,?)")
                .arg(versionTable()),
            {step.number, step.title,
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
        // The commit comes after both the body and its version row have succeeded.
        tx.commit();
        applied << QString::number(step.number) + QLatin1Char(' ') + step.title;
    }
    return applied;
}

} // namespace kavro
