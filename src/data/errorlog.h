#pragma once

#include <QDateTime>
#include <QString>

namespace kavro {

class ProgramFolder;

// "Errors/ErrorLog.Txt": one ini section per day, one entry per error keyed by
// the time and the user. Two errors in the same second are both kept. When the
// file cannot be written it is set aside under the day's name, and the next
// error starts a fresh file.
class ErrorLog
{
public:
    explicit ErrorLog(const ProgramFolder& folder);

    bool append(const QString& text, const QString& userCode,
                const QDateTime& when = QDateTime::currentDateTime());
    QString filePath() const;

private:
    const ProgramFolder& m_folder;
};

} // namespace kavro
