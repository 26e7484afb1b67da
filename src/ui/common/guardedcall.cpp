/*
 * Runs an action under a busy scope and turns any exception into a message: a DbError goes through
 * ReportError, and any other exception goes through ShowError with its what() text or a fixed
 * text.
 */
#include "ui/common/guardedcall.h"

#include "data/dberror.h"
#include "data/interaction.h"
#include "data/messenger.h"
#include "data/systemdatamodule.h"

namespace kavro {

bool guardedCall(TFSDM& sys, const std::function<void()>& action)
{
    BusyScope busy(sys.interaction());
    try {
        action();
        return true;
    } catch (const DbError& e) {
        sys.messages().ReportError(e.message());
    } catch (const std::exception& e) {
        sys.messages().ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        sys.messages().ShowError(QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
    return false;
}

} // namespace kavro
