#pragma once

#include "forms/stdformmodel.h"

#include <QString>

#include <memory>

namespace kavro {

class TFSDM;

// "Log Listesi": the LOG rows through the LOGLISTESI view, read-only, newest
// first, with the restore of a deleted record.
class LogForm
{
public:
    explicit LogForm(TFSDM& system);
    // The same rules on a model a window owns.
    LogForm(TFSDM& system, StdFormModel& model);

    static QString caption() { return QStringLiteral("Log Listesi"); }
    static StdFormDefinition definition();
    // The tables whose rows decide who may do what: only someone who may
    // keep the users puts one of their rows back.
    static bool guardsRights(const QString& table);

    StdFormModel& form() { return m_form; }
    // After the model opened: the list is never written.
    void opened();

    // The whole log, or the history of one record when `table` is given.
    bool open(const QString& table = {}, const QString& recordNo = {});
    // "Silinen Kayıdı Geri Al" on the current row.
    bool restoreDeleted();

private:
    void attach();
    TFSDM& m_system;
    std::unique_ptr<StdFormModel> m_own;
    StdFormModel& m_form;
};

} // namespace kavro
