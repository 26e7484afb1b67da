#pragma once

#include <QString>

namespace kavro {

class TDDSet;
class TFSDM;

// The rows of the configuration editor "Konfigürasyon Tablosu": every setting
// of this programme, or only those of this computer (sections that begin with
// its name). Opening and closing the editor clears the cached settings, so
// what is read afterwards is what the table holds.
class ConfigEditorRows
{
public:
    enum class Scope { Programme, Computer };

    // Points the dataset at the rows of the scope (ordered by section and
    // key) and clears the cache. The dataset is not opened.
    static void Prepare(TDDSet& rows, TFSDM& sys, Scope scope);
    // When the editor closes.
    static void Finish(TFSDM& sys);

    // A stored password hash: shown as "***" and never edited here (the
    // password dialogs set it).
    static bool isSecretValue(const QString& value);
    static QString maskedText() { return QStringLiteral("***"); }
    static QString caption() { return QStringLiteral("Konfigürasyon Tablosu"); }
};

} // namespace kavro
