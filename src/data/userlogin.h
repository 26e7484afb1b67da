#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

class TFSDM;

// The user login of the back office, without its window: the login form
// calls `prepare` when it is shown, `languageOf` when the code field is left,
// `Login` on "&Ok" and `Cancel` on "&Cancel". Every message and question goes
// through the system's Interaction. The typed password is only compared; it
// is kept nowhere.
class UserLogin
{
public:
    struct Outcome
    {
        bool loggedIn = false;
        // The user asked to see the unread messages: the message list, on
        // this filter.
        bool openMessages = false;
        QString messageFilter;
    };

    explicit UserLogin(TFSDM& system);

    // On show: records the previous user's leaving ("P"), clears the
    // session's user and returns the previous user code for the code field.
    QString prepare();
    // The language of the user with this code ("" when unknown).
    QString languageOf(const QString& code);
    // The languages of the setup database as "CODE NAME" lines ("" on error).
    QStringList languages();

    // `offerMessages`: ask about unread messages when the settings say so
    // (off where no message list can be shown).
    Outcome Login(const QString& code, const QString& password, const QString& language,
                  bool offerMessages = true);
    // True when the programme is to end.
    bool Cancel();

    static QString firstUserAddedText()
    {
        return QStringLiteral("As the first User Code \"S\" Added!");
    }
    static QString wrongCodeText() { return QStringLiteral("Wrong User Code !"); }
    static QString wrongPasswordText() { return QStringLiteral("Wrong User Password !"); }
    static QString newPasswordPrompt() { return QStringLiteral("Yeni Şifre"); }
    static QString repeatPasswordPrompt() { return QStringLiteral("Yeni Şifre (Tekrar)"); }

private:
    bool seedWhenEmpty();
    bool askFirstPassword(int userId, const QString& code);
    Outcome offerUnreadMessages(Outcome outcome);
    static QString normalisedLanguage(const QString& language);

    TFSDM& m_system;
};

} // namespace kavro
