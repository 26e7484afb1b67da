/*
 * Decides, each time a simple dialog is shown, whether the user's group may save in it, and can
 * register the dialog's caption in the list used by user rights. OnShow reads two configuration
 * switches. decide looks in USERD for the row of this group and dialog and falls back to the
 * user's level. captureName passes the caption to the user rights with form-name capture forced on
 * for that one call.
 */
#include "ui/common/simpledialogrights.h"

#include "data/codematch.h"
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sessionvalues.h"
#include "data/sqlresult.h"
#include "data/startupoptions.h"
#include "data/systemdatamodule.h"
#include "data/userrights.h"

namespace kavro {

namespace {

// 1 on the server engines, -1 in the old embedded files.
bool isTrue(const QVariant& v)
{
    // A null value counts as 0, so a missing right is false; only 1 and -1 are true.
    const int n = v.isNull() ? 0 : v.toInt();
    return n == 1 || n == -1;
}

} // namespace

SimpleDialogRights::SimpleDialogRights(TFSDM& system)
    : m_system(system)
{
}

SimpleDialogRights::Decision SimpleDialogRights::OnShow(const QString& caption)
{
    ConfigStore& config = m_system.config();
    Decision decision;
    // The switch counts as on only for exactly "1"; any other value keeps the default, where
    // nothing is limited and saving is allowed.
    if (config.ReadConfig(sectionName(), switchKey(), QStringLiteral("0")) == QLatin1String("1"))
        decision = decide(caption);
    if (config.ReadConfig(QStringLiteral("Sistem"), QStringLiteral("Form Adı Kaydet Modu"),
                          QStringLiteral("0")) != QLatin1String("0"))
        captureName(caption);
    return decision;
}

SimpleDialogRights::Decision SimpleDialogRights::decide(const QString& caption)
{
    Decision decision;
    // With security off, the decision stays unapplied, saving stays allowed, and nothing is
    // queried.
    if (!m_system.options().securityActive)
        return decision;
    decision.applied = true;
    const SessionValues& session = m_system.session();
    const QString group = session.userGroup;
    m_system.messages().ShowStatus(
        QStringLiteral("User : ") + group + QStringLiteral("    Form : ") + caption +
            QStringLiteral("  ve  ") + caption + QStringLiteral(" Menu "),
        0);
    try {
        // The SQL conditions only narrow the candidates; CodeMatch::same below picks the exact
        // match, and the first such row in USERDID order decides.
        const CodeMatch::Condition byCode = CodeMatch::candidates(QStringLiteral("KODU"), group);
        const CodeMatch::Condition byForm = CodeMatch::candidates(QStringLiteral("FORM"), caption);
        const SqlResult rows = m_system.DB().query(
            QStringLiteral("SELECT KODU,FORM,EKLE FROM USERD WHERE %1 AND %2 ORDER BY USERDID")
                .arg(byCode.sql, byForm.sql),
            byCode.params + byForm.params);
        for (const QVariantList& row : rows.rows()) {
            if (CodeMatch::same(row.value(0).toString(), group) &&
                CodeMatch::same(row.value(1).toString(), caption)) {
                // The dialog's own row decides, whatever the level.
                decision.save = isTrue(row.value(2));
                return decision;
            }
        }
        // When the group has no row for this dialog, any user level above zero may save.
        decision.save = session.userLevel > 0;
    } catch (const DbError& e) {
        // A right that cannot be read is not given.
        m_system.messages().ReportError(e.message());
        decision.save = false;
    }
    return decision;
}

void SimpleDialogRights::captureName(const QString& caption)
{
    // The dialog reads its own switch; the list file is kept in one place.
    StartupOptions& options = m_system.options();
    const bool before = options.formNameCapture;
    options.formNameCapture = true;
    m_system.rights().RegisterFormName(caption);
    // Put back to its earlier value, whether on or off, once the name is registered.
    options.formNameCapture = before;
}

} // namespace kavro
