#pragma once

#include "data/schemastep.h"

#include <QString>

namespace kavro {

class TNorvaneDB;

// Brings a database up to the newest schema. The version is the number of the
// last step applied, kept in a table of its own; each step runs in one
// transaction with its version row, so it is applied once or not at all,
// also when several terminals start together.
class SchemaUpgrader
{
public:
    enum class Target { Working, Setup };

    SchemaUpgrader(TNorvaneDB& db, Target target);

    int currentVersion();
    int latestVersion() const;
    const QList<SchemaStep>& steps() const { return m_steps; }
    QList<SchemaStep> pendingSteps();
    // Applies the pending steps; returns their numbers and titles
    // ("3 Ana kayıtlar").
    QStringList upgrade();
    // The same, up to and including step `version` (older databases in
    // tests, and a careful upgrade one step at a time).
    QStringList upgradeTo(int version);
    // Runs the body of a step that is already recorded as applied, for
    // repairs; its version row is left alone.
    void reapply(const SchemaStep& step);

private:
    QString versionTable() const;
    void ensureVersionTable();

    TNorvaneDB& m_db;
    Target m_target;
    QList<SchemaStep> m_steps;
};

} // namespace kavro
