#include "printing/reporttextprinter.h"

namespace kavro {

ReportTextPrinter::ReportTextPrinter(TFSDM& sys)
    : m_sys(sys)
{
}

bool ReportTextPrinter::printPages(const QString& text, QString* error)
{
    return printJob(text, QString(), error);
}

bool ReportTextPrinter::printJob(const QString&, const QString&, QString* error)
{
    if (error)
        *error = QStringLiteral("Sayfa yazıcısı hazır değil");
    return false;
}

} // namespace kavro
