#include "ui/terminal/dialogpicture.h"

#include "ui/terminal/extrasdialog.h"
#include "ui/terminal/invoicedialog.h"
#include "ui/terminal/tfadisyonbol.h"
#include "ui/terminal/tfmain.h"
#include "ui/terminal/tfodano.h"
#include "ui/terminal/xreportwindow.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace kavro {

namespace {

const QString kInvoice = QStringLiteral("fatura");
const QString kExtras = QStringLiteral("ek");
const QString kPayment = QStringLiteral("odeme");
const QString kSplit = QStringLiteral("bolme");
const QString kXReport = QStringLiteral("xrapor");

} // namespace

bool DialogPicture::knows(const QString& name)
{
    return name == kInvoice || name == kExtras || name == kPayment || name == kSplit ||
           name == kXReport;
}

bool DialogPicture::draw(TFMain& window, TerminalController& terminal, const QString& name,
                         const QString& picturePath)
{
    std::unique_ptr<TouchDialog> dialog;
    if (name == kInvoice)
        dialog = std::make_unique<InvoiceDialog>(terminal.invoice(), &window);
    else if (name == kExtras)
        dialog = std::make_unique<ExtrasDialog>(terminal, &window);
    else if (name == kPayment && (terminal.payment().isOpen() || terminal.StartPayment()))
        dialog = std::make_unique<TFOdaNo>(window.system(), terminal, &window);
    else if (name == kSplit && (terminal.split().isOpen() || terminal.split().Start()))
        dialog = std::make_unique<TFAdisyonBol>(window.system(), terminal, &window);
    else if (name == kXReport) {
        // The report runs as the window opens, on a password the script left
        // queued ("answer"); without one the window shows empty.
        terminal.xReport().Start(false);
        dialog = std::make_unique<XReportWindow>(
            terminal.xReport(),
            [](const std::function<void()>& touch) {
                try {
                    touch();
                } catch (...) {
                }
            },
            &window);
    } else
        return false;
    dialog->show();
    // Twice: the window runs its report on the first turn of the loop.
    QApplication::processEvents();
    QApplication::processEvents();
    // A window manager would put the dialog over the window: here the two
    // pictures are laid one over the other the same way.
    QPixmap picture = window.grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap(dialog->geometry().topLeft() - window.geometry().topLeft(),
                           dialog->grab());
    }
    dialog->reject();
    return picture.save(picturePath, "PNG");
}

} // namespace kavro
