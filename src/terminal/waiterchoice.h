#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kavro {

class TNorvaneDB;

// A waiter as the check dialogs offer and accept him: by his whole code,
// never by a part of a typed text.
struct WaiterEntry
{
    QString code; // GKODU
    QString name; // GADI

    // "07:AYŞE", as the table dialog lists him.
    QString listText() const { return code + QLatin1Char(':') + name; }
};

class WaiterChoice
{
public:
    // The waiters who may work in `department` (an empty department list
    // means everywhere), by code.
    static QList<WaiterEntry> of(TNorvaneDB& db, const QString& department);
    // The same, ordered by name as the waiter tiles show them.
    static QList<WaiterEntry> byName(TNorvaneDB& db, const QString& department);
    // The waiter with exactly this code who may work in `department`.
    static std::optional<WaiterEntry> find(TNorvaneDB& db, const QString& code,
                                           const QString& department);
    // The code of a typed or listed text: the part before the first ":",
    // or the whole text when it holds none.
    static QString codeOf(const QString& text);

    static QString unknownText()
    {
        return QStringLiteral("Garson Bu Departmanda Tanımlı Değil.Kontrol Ediniz...");
    }
};

} // namespace kavro
