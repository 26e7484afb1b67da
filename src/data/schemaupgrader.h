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
    QList<SchemaStep> pendingSteps();
    // Applies the pending steps; returns their titles.
    QStringList upgrade();

private:
    QString versionTable() const;
    void ensureVersionTable();

    TNorvaneDB& m_db;
    Target m_target;
    QList<SchemaStep> m_steps;
};

} // namespace kavro
