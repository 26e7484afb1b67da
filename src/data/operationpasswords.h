#pragma once

#include <QString>

namespace kavro {

class ConfigStore;
class Messenger;

// Operations guarded by a password kept in the settings ([Sistem] name) rather
// than by the rights of a form. The stored values are argon2id hashes; a
// value set in plain text (by an older programme, or by hand) is accepted once
// and then replaced by its hash.
class OperationPasswords
{
public:
    OperationPasswords(ConfigStore& config, Messenger& messages);

    // An unset password lets the operation through without a prompt (and
    // creates its key, empty, for the administrator to fill in).
    bool AskNamedPassword(const QString& name);
    // Always asks. With no system password set yet, the person may choose
    // one (typed twice, masked) or type nothing and go on without one.
    bool AskSystemPassword();

    bool systemPasswordSet();
    // Stores the hash of `password` under [Sistem] key ("" clears it).
    bool setPassword(const QString& key, const QString& password);

    static QString systemPasswordKey() { return QStringLiteral("Sistem Şifresi"); }
    static QString systemPasswordPrompt() { return QStringLiteral("Sistem Şifresini Giriniz"); }
    static QString firstUsePrompt()
    {
        return QStringLiteral("Sistem şifresi tanımlı değil. Yeni bir şifre belirleyin "
                              "(boş bırakırsanız şifresiz devam edilir)");
    }
    static QString refusalText() { return QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !"); }

private:
    // Asks with a masked entry; true when confirmed and it matches `stored`.
    bool askAndCheck(const QString& caption, const QString& key, const QString& stored);

    ConfigStore& m_config;
    Messenger& m_messages;
};

} // namespace kavro
