/*
 * Builds the log list window on the log form's definition and wires its one extra button to the
 * LogForm rules; opening runs the standard opening first and then the rules' own step.
 */
#include "ui/userforms/tflog.h"

#include "ui/userforms/formbuttons.h"

namespace kavro {

TFLog::TFLog(TFSDM& system, QWidget* parent)
    : TFStdDev(system, LogForm::definition(), {}, parent)
    , m_rules(system, model())
{
    setObjectName(QStringLiteral("FLog"));
    setWindowTitle(LogForm::caption());
    FormButtons::addAboveList(*this, QStringLiteral("Silinen Kayıdı Geri Al"), [this] {
        m_rules.restoreDeleted();
        refreshView();
    });
}

void TFLog::opened()
{
    TFStdDev::opened();
    m_rules.opened();
}

} // namespace kavro
