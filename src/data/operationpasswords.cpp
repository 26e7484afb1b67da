/*
 * Checks operation passwords kept under the [Sistem] section of the configuration. The stored
 * value is read, the person is asked through the Messenger's interaction, and the entry is
 * compared with PasswordHasher. A stored plain value that matches is rewritten as a hash during
 * that same check. Every refusal shows the same refusal text. Without an interaction nothing can
 * be typed, so a password that is set then refuses.
 */
#include "data/operationpasswords.h"

#include "data/configstore.h"
#include "data/interaction.h"
#include "data/messenger.h"
#include "data/passwordhasher.h"

namespace kavro {

namespace {
const QString kSection = QStringLiteral("Sistem");
}

OperationPasswords::OperationPasswords(ConfigStore& config, Messenger& messages)
    : m_config(config)
    , m_messages(messages)
{
}

bool OperationPasswords::askAndCheck(const QString& caption, const QString& key,
                                     const QString& stored)
{
    // Stays empty when there is no interaction or the person cancels; both count as a refusal
    // below.
    std::optional<QString> typed;
    if (Interaction* ui = m_messages.interaction()) {
        TextRequest request;
        request.caption = caption;
        request.prompt = caption;
        request.masked = true;
        typed = ui->askText(request);
    }
    bool ok = false;
    if (typed) {
        // Nothing stored: only an empty entry matches.
        ok = stored.isEmpty() ? typed->isEmpty() : PasswordHasher::verify(stored, *typed);
        // The upgrade happens only after a match and only for a non-empty stored value, so a wrong
        // entry never rewrites the setting.
        if (ok && !stored.isEmpty() && PasswordHasher::needsUpgrade(stored))
            m_config.WriteConfig(kSection, key, PasswordHasher::hash(*typed));
    }
    if (!ok)
        m_messages.ShowInfo(refusalText());
    return ok;
}

bool OperationPasswords::AskNamedPassword(const QString& name)
{
    const QString stored = m_config.ReadConfig(kSection, name, QString());
    // A name with no stored value lets the operation through without asking.
    if (stored.isEmpty())
        return true;
    return askAndCheck(m_messages.translate(name + QStringLiteral(" Giriniz")), name, stored);
}

bool OperationPasswords::AskSystemPassword()
{
    const QString stored = m_config.ReadConfig(kSection, systemPasswordKey(), QString());
    if (!stored.isEmpty())
        return askAndCheck(m_messages.translate(systemPasswordPrompt()), systemPasswordKey(),
                           stored);
    // None is set yet: as on the first login of user S, the first use may
    // choose one. Nothing typed goes on without one, so an unset password
    // never locks anybody out.
    Interaction* ui = m_messages.interaction();
    // With no password set and no way to ask, the first-use choice cannot be made, so the
    // operation is refused.
    if (!ui)
        return false;
    TextRequest request;
    request.caption = m_messages.translate(systemPasswordPrompt());
    request.prompt = m_messages.translate(firstUsePrompt());
    request.masked = true;
    const std::optional<QString> chosen = ui->askText(request);
    if (!chosen)
        return false;
    // An empty first entry goes on without storing anything, so the next call offers the choice
    // again.
    if (chosen->isEmpty())
        return true;
    request.prompt = m_messages.translate(QStringLiteral("Yeni Sistem Şifresini Tekrar Giriniz"));
    const std::optional<QString> again = ui->askText(request);
    if (!again)
        return false;
    // A cancelled or differing repeat stores nothing.
    if (*again != *chosen) {
        m_messages.ShowError(QStringLiteral("Girilen şifreler aynı değil."));
        return false;
    }
    if (!setPassword(systemPasswordKey(), *chosen)) {
        m_messages.ShowError(QStringLiteral("Sistem şifresi kaydedilemedi."));
        return false;
    }
    return true;
}

bool OperationPasswords::systemPasswordSet()
{
    return !m_config.ReadConfig(kSection, systemPasswordKey(), QString()).isEmpty();
}

bool OperationPasswords::setPassword(const QString& key, const QString& password)
{
    // An empty password is stored as empty, not hashed, so the key reads as unset afterwards.
    return m_config.WriteConfig(kSection, key,
                                password.isEmpty() ? QString() : PasswordHasher::hash(password));
}

} // namespace kavro
