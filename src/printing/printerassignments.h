#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

class TFSDM;

// The department printer form ("Yazıcı Ayarları") without its widgets: the
// six printers of a department (check, invoice, order tickets of the four
// preparation places) and the printer list it offers.
class PrinterAssignments
{
public:
    static constexpr int kCount = 6;

    explicit PrinterAssignments(TFSDM& sys);

    // The keys after the department code, in the order of the form.
    static QStringList keys();
    static QStringList labels();

    // "Dos Çıktı Modu" lists the raw printers of the settings; otherwise the
    // page printers of the system.
    bool rawMode();
    QString modeLabel();
    QStringList printerChoices();
    QStringList load(const QString& department);

    // "&Kaydet": says which output the settings use, asks, and writes the
    // six keys (an empty choice writes an empty value). False when the
    // person said no.
    bool save(const QString& department, const QStringList& printers);

    // The page printers the system knows (CUPS destinations).
    static QStringList pagePrinters();

private:
    TFSDM& m_sys;
};

} // namespace kavro
