#include "ui/terminal/tfiptal.h"

#include "terminal/closedcheckcancel.h"
#include "ui/touch/tilegrid.h"

namespace kavro {

TFIptal::TFIptal(const QStringList& reasons, QWidget* parent)
    : TFDepartSec(reasons, -1, parent)
{
    setWindowTitle(caption());
    // A reason is a few words: wider tiles than a department's.
    grid()->setGridSize(Columns, Rows);
}

QString TFIptal::caption()
{
    return ClosedCheckCancel::reasonCaption();
}

} // namespace kavro
