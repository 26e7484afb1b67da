#pragma once
// Files of a test's programme folder as the start-up and the database choice
// see them: a system not started yet, the connection file's values, a file
// that merely exists.

#include "data/databasecreator.h"
#include "data/inifile.h"
#include "support/testsystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace kavro::test {

inline TestSystem::Options notStarted()
{
    TestSystem::Options o;
    o.start = false;
    return o;
}

// A value of Database.Ini, "<none>" when it is not there.
inline QString iniValue(const TestSystem& ts, const QString& section, const QString& key)
{
    return IniFile::load(QDir(ts.home()).filePath(QStringLiteral("Database.Ini")))
        .value(section, key, QStringLiteral("<none>"));
}

// An empty file, with its folders.
inline void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// A new embedded database with nothing in it yet, as `init` makes one.
inline void emptyDatabase(const QString& path)
{
    DatabaseCreator::createEmbeddedFile(path);
}

} // namespace kavro::test
