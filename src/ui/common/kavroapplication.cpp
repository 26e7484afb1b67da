/*
 * Wraps Qt's event dispatch so that an exception from any handler is reported and the event counts
 * as not handled.
 */
#include "ui/common/kavroapplication.h"

#include "data/dberror.h"

#include <cstdio>

namespace kavro {

KavroApplication::KavroApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool KavroApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        report(e.message());
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
    return false;
}

void KavroApplication::report(const QString& text)
{
    // A report that itself fails must not loop through here again.
    if (m_reporting || !m_reporter) {
        // Reached when no reporter is set, or when a failure arrives while a report is already
        // running.
        std::fprintf(stderr, "kavro: %s\n", qPrintable(text));
        return;
    }
    m_reporting = true;
    try {
        m_reporter(text);
    } catch (...) {
        std::fprintf(stderr, "kavro: %s\n", qPrintable(text));
    }
    // Cleared even when the reporter threw, so later failures reach the reporter again.
    m_reporting = false;
}

} // namespace kavro
