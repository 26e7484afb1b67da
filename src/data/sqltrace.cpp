#include "data/sqltrace.h"

#include "data/inifile.h"
#include "data/programfolder.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace kavro {

SqlTrace::SqlTrace(const ProgramFolder& folder)
    : m_folder(folder)
{
}

void SqlTrace::WriteTrace(const QString& fileName, const QString& line) const
{
    try {
        // The name stays inside "Actions/": a leading programme folder is
        // dropped and every separator left (a date such as 31/12/2008) turns
        // into a dot.
        QString name = ProgramFolder::normaliseSeparators(fileName);
        const QString root = m_folder.root() + QLatin1Char('/');
        if (name.startsWith(root))
            name = name.mid(root.size());
        name.replace(QLatin1Char('/'), QLatin1Char('.'));
        while (name.startsWith(QLatin1Char('.')))
            name.remove(0, 1);
        if (name.isEmpty())
            return;
        const QString folder = m_folder.ensureFolder(QStringLiteral("Actions"));
        const QString path = folder + QLatin1Char('/') + name;
        IniFile ini = IniFile::load(path);
        if (!ini.ok())
            return;
        QString key;
        do {
            key = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
                  QStringLiteral(" (%1)").arg(QRandomGenerator::global()->bounded(10, 99));
        } while (ini.contains(QStringLiteral("Liste"), key));
        ini.setValue(QStringLiteral("Liste"), key, line);
        ini.save(path);
    } catch (...) {
        // A trace must never disturb the work it traces.
    }
}

} // namespace kavro
