#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kavro {

class TNorvaneDB;

// An SQL script as the suite writes them: batches separated by lines that
// hold nothing but "GO". A batch may hold several statements; they are run
// one by one, because not every engine takes several in one call.
class SqlScript
{
public:
    struct Batch
    {
        QString text;
        int firstLine = 0; // 1-based
        int lastLine = 0;
    };
    using ErrorHandler = std::function<void(const Batch& batch, const QString& error)>;

    // "GO" in any case, blanks around it allowed; nothing else on the line.
    static bool isSeparator(const QString& line);
    // The batches of a script; the text after the last "GO" is a batch too.
    // Batches holding nothing but blanks are left out.
    static QList<Batch> batches(const QString& script);
    // The statements of a batch, split at ";" outside quotes and comments.
    // Statements holding nothing but blanks and comments are left out.
    static QStringList statements(const QString& batch);

    // Runs every batch on `db`. A failed statement ends its batch (the
    // handler hears of it) and the script goes on with the next batch.
    // Returns the number of failed batches.
    static int run(const QString& script, TNorvaneDB& db, const ErrorHandler& onError);
};

} // namespace kavro
