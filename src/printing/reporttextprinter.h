#pragma once

#include <QString>

namespace kavro {

class TFSDM;

// Page printing of a report text (the X report and the like) on this
// computer's page printer.
class ReportTextPrinter
{
public:
    explicit ReportTextPrinter(TFSDM& sys);

    // "&Yazdır": page printing of a report text; false + error on failure.
    bool printPages(const QString& text, QString* error);
    // "X Raporu Yazdır": the text printed as one job with this title.
    bool printJob(const QString& text, const QString& jobTitle, QString* error);

private:
    TFSDM& m_sys;
};

} // namespace kavro
