#include "tables/actionrights.h"

#include "bill/checkmodule.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/secretvalue.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "tables/actionnames.h"

namespace kavro {

ActionRights::ActionRights(TFSDM& system, TerminalState& state, const TFDM& bill)
    : m_system(system)
    , m_state(state)
    , m_bill(bill)
    , m_codes(system)
{
}

int ActionRights::waiterGroup() const
{
    // Before a login (and for a waiter without a group) the group is 0.
    bool ok = false;
    const int group = m_state.waiterGroup.trimmed().toInt(&ok);
    return ok ? group : 0;
}

std::optional<bool> ActionRights::groupRight(TNorvaneDB& db, int group, const QString& action)
{
    const SqlResult rows = db.query(
        QStringLiteral("SELECT YETKIVAR FROM GARSONGRUPYETKI WHERE ISLEMADI=? AND GGRUPID=?"),
        {action, group});
    if (rows.isEmpty())
        return std::nullopt;
    // Should two rows exist, the one that allows counts.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.value(i, 0).toInt() != 0)
            return true;
    }
    return false;
}

void ActionRights::addRefusedRow(TNorvaneDB& db, int group, const QString& action)
{
    // Two terminals may ask a new action at the same moment; the unique index
    // on group and action turns the second insert into a no-op.
    db.execute(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) "
                              "SELECT CAST(? AS INTEGER),?,0 WHERE NOT EXISTS "
                              "(SELECT 1 FROM GARSONGRUPYETKI WHERE GGRUPID=? AND ISLEMADI=?) "
                              "ON CONFLICT DO NOTHING"),
               {group, action, group, action});
}

std::optional<QString> ActionRights::overrideOwner(const QString& action, const QString& keypadCode)
{
    try {
        if (!m_codes.keyReady())
            return std::nullopt;
        const SqlResult rows = m_system.DB().query(
            QStringLiteral("SELECT G.GADI FROM GARSON G WHERE G.GSIFRE=? AND EXISTS "
                           "(SELECT 1 FROM GARSONGRUPYETKI R WHERE R.GGRUPID=G.GGRUPID "
                           "AND R.ISLEMADI=? AND COALESCE(R.YETKIVAR,0)<>0) ORDER BY G.ID"),
            {secret(m_codes.storedForm(keypadCode)), action});
        if (!rows.isEmpty())
            return rows.value(0, 0).toString();
    } catch (const DbError& e) {
        m_system.messages().ReportError(e.message());
    } catch (const std::runtime_error& e) {
        m_system.messages().ReportError(QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

bool ActionRights::CheckActionRight(const QString& action)
{
    TNorvaneDB& db = m_system.DB();
    const int group = waiterGroup();
    std::optional<bool> right;
    try {
        right = groupRight(db, group, action);
        if (right.value_or(false))
            return true;
        if (!right)
            addRefusedRow(db, group, action);
    } catch (const DbError& e) {
        m_system.messages().ReportError(e.message());
        // Without the server no code could be checked either: the waiter
        // is told that, not asked for a supervisor.
        if (e.connectionLost())
            return false;
        // A failing lookup counts as one without a row: ask for a code.
    }

    Interaction* ui = m_system.interaction();
    if (!ui)
        return false;
    Messenger& messages = m_system.messages();
    TextRequest request;
    request.caption = messages.translate(dialogCaption());
    // The operation in words: the stored action name means nothing to a
    // waiter.
    const QString prompt = messages.translate(dialogText()) + QLatin1Char('\n') +
                           messages.translate(ActionNames::describe(action));
    request.prompt = prompt;
    request.masked = true;
    for (;;) {
        const std::optional<QString> code = ui->askText(request);
        if (!code)
            return false; // "&Vazgeç" or the window closed
        if (code->isEmpty())
            continue; // "&Devam" on an empty field does nothing
        const std::optional<QString> owner = overrideOwner(action, *code);
        if (!owner) {
            // The field is emptied and the dialog stays, saying why.
            request.prompt = prompt + QLatin1Char('\n') + messages.translate(wrongCodeText());
            continue;
        }
        const QString text =
            (action + QLatin1Char(' ') + m_state.waiterName + QStringLiteral(" İçin ") + *owner +
             QStringLiteral(" Şifresini Kullandı"))
                .left(100);
        const QString record = m_bill.hasCheck() ? QString::number(m_bill.fisCounter()) : QString();
        m_system.audit().WriteLog(QStringLiteral("ADISYON"), record, logOperation(), text);
        return true;
    }
}

} // namespace kavro
