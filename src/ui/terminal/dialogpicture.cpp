#include "ui/terminal/dialogpicture.h"

#include "ui/terminal/extrasdialog.h"
#include "ui/terminal/invoicedialog.h"
#include "ui/terminal/tfadisyonbol.h"
#include "ui/terminal/tfmain.h"
#include "ui/terminal/tfodano.h"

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

} // namespace

bool DialogPicture::knows(const QString& name)
{
    return name == kInvoice || name == kExtras || name == kPayment || name == kSplit;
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
    else
        return false;
    dialog->show();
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
