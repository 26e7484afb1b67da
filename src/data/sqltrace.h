#pragma once

#include <QString>

namespace kavro {

class ProgramFolder;

// Trace files below "Actions/": ini files with every entry in [Liste].
class SqlTrace
{
public:
    explicit SqlTrace(const ProgramFolder& folder);

    // Appends one line to Actions/<fileName>. Errors are ignored.
    void WriteTrace(const QString& fileName, const QString& line) const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

private:
    const ProgramFolder& m_folder;
    bool m_enabled = false;
};

} // namespace kavro
