/*
 * Carries out the back-office login against the system data module. It clears the session's user
 * fields on show and checks the typed password against the stored value. It fills the session and
 * database fields only after every value they need has been read. On a first run it seeds GENEL
 * and S, and a user without a password picks one before the login completes. Database errors are
 * reported through the system's messages, and Outcome tells the form whether the login worked and
 * whether to open the message list.
 */
#include "data/userlogin.h"

#include "data/codematch.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/passwordhasher.h"
#include "data/sqltext.h"
#include "data/systemdatamodule.h"
#include "data/useraccounts.h"
#include "data/userrefusal.h"

#include <QRegularExpression>

namespace kavro {

namespace {

// A user code names the user's folder; one that could leave "Users/" gets
// none.
bool usableAsFolderName(const QString& code)
{
    static const QRegularExpression bad(QStringLiteral("[/\\\\:*?\"<>|]"));
    return !code.trimmed().isEmpty() && code != QLatin1String(".") && code != QLatin1String("..") &&
           !bad.match(code).hasMatch();
}

} // namespace

UserLogin::UserLogin(TFSDM& system)
    : m_system(system)
{
}

QString UserLogin::prepare()
{
    SessionValues& s = m_system.session();
    const QString previous = s.userCode;
    // The leaving record is written before the fields are cleared, while the session still names
    // the previous user.
    m_system.audit().TrackAccess(QStringLiteral("P"));
    s.userLevel = 0;
    s.userCode.clear();
    s.userGroup.clear();
    s.userName.clear();
    m_system.ShowSessionStatus();
    return previous;
}

QString UserLogin::languageOf(const QString& code)
{
    try {
        const std::optional<UserRecord> user = UserAccounts(m_system.DB()).findUser(code);
        return user ? user->language : QString();
    } catch (const DbError& e) {
        m_system.messages().ReportError(e.message());
        return {};
    }
}

QStringList UserLogin::languages()
{
    QStringList out;
    try {
        const SqlResult rows = m_system.DBSetup().query(
            QStringLiteral("SELECT LANGCODE,LANGNAME FROM LANGCODE ORDER BY LANGCODE"));
        for (const QVariantList& row : rows.rows())
            out << row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString();
    } catch (const DbError& e) {
        m_system.messages().ShowStatus(e.message(), 0);
    }
    return out;
}

QString UserLogin::normalisedLanguage(const QString& language)
{
    const QString l = language.trimmed();
    const QString upper = l.toUpper();
    // Empty, "Turkish" and "TR" in any case all become "tr", which Translator treats as needing no
    // translation.
    if (l.isEmpty() || upper == QLatin1String("TURKISH") || upper == QLatin1String("TR"))
        return QStringLiteral("tr");
    return l;
}

bool UserLogin::seedWhenEmpty()
{
    UserAccounts accounts(m_system.DB());
    // A cheap check outside any transaction; seedFirstUsers repeats it inside its own.
    if (!accounts.isEmpty())
        return false;
    bool translations = false;
    try {
        translations =
            m_system.DBSetup().scalar(QStringLiteral("SELECT COUNT(*) FROM LANGSENTD")).toInt() > 0;
    } catch (const DbError&) {
        // No setup database: the first user works in Turkish.
    }
    // The first user's language is EN when the setup database holds any translation, else empty. A
    // false result means another terminal seeded first.
    if (!accounts.seedFirstUsers(translations ? QStringLiteral("EN") : QString()))
        return false;
    m_system.messages().ShowInfo(firstUserAddedText());
    return true;
}

bool UserLogin::askFirstPassword(int userId, const QString& code)
{
    Messenger& messages = m_system.messages();
    Interaction* ui = m_system.interaction();
    if (!ui)
        return false;
    messages.ShowInfo(code +
                      QStringLiteral(" kullanıcısının şifresi yok; devam etmeden önce bir şifre "
                                     "belirleyiniz."));
    TextRequest request;
    request.caption = newPasswordPrompt();
    request.prompt = newPasswordPrompt();
    request.masked = true;
    // Both entries are asked before any check; cancelling either returns false without a message.
    const std::optional<QString> first = ui->askText(request);
    if (!first)
        return false;
    request.caption = request.prompt = repeatPasswordPrompt();
    const std::optional<QString> second = ui->askText(request);
    if (!second)
        return false;
    if (first->isEmpty()) {
        messages.ShowError(QStringLiteral("Şifre boş olamaz."));
        return false;
    }
    if (*first != *second) {
        messages.ShowError(QStringLiteral("Girilen şifreler aynı değil."));
        return false;
    }
    if (!UserAccounts(m_system.DB()).setFirstPassword(userId, *first)) {
        // Someone set it at another terminal meanwhile: log in with that.
        messages.ShowError(wrongPasswordText());
        return false;
    }
    return true;
}

UserLogin::Outcome UserLogin::Login(const QString& typedCode, const QString& password,
                                    const QString& language, bool offerMessages)
{
    Outcome outcome;
    Messenger& messages = m_system.messages();
    TNorvaneDB& db = m_system.DB();
    const QString code = typedCode.trimmed();
    if (code.isEmpty()) {
        messages.ShowError(QStringLiteral("Kullanıcı Kodunu Giriniz"));
        return outcome;
    }
    try {
        // Its result is ignored: seeding only has to happen before the lookup below.
        seedWhenEmpty();
        UserAccounts accounts(db);
        const std::optional<UserRecord> user = accounts.findUser(code);
        if (!user) {
            messages.ShowError(wrongCodeText());
            return outcome;
        }
        const QString stored = accounts.storedPassword(user->id);
        if (stored.isEmpty()) {
            // A user without a password (the first-run "S") chooses one
            // before anything else opens.
            if (!password.isEmpty()) {
                // A typed password for a user who has none is refused rather than taken as the
                // first password.
                messages.ShowError(wrongPasswordText());
                return outcome;
            }
            if (!askFirstPassword(user->id, user->code))
                return outcome;
        } else {
            if (!PasswordHasher::verify(stored, password)) {
                messages.ShowError(wrongPasswordText());
                return outcome;
            }
            // The upgrade runs only after verify succeeded, so the typed password matches the
            // stored value it replaces.
            if (PasswordHasher::needsUpgrade(stored)) {
                try {
                    accounts.upgradePassword(user->id, stored, password);
                } catch (const DbError& e) {
                    // The password was right; the hash is tried again at
                    // the next login.
                    messages.ReportError(e.message());
                }
            }
        }

        // Everything the session takes is read first, so that a failure
        // leaves nobody half logged in.
        const QString group = user->group.isEmpty() ? user->code : user->group;
        // With a group, the session takes the group row's level: a level-3 user in the seeded
        // GENEL group logs in at level 7.
        const int level = accounts.levelOf(group);
        // Change logging counts as on when the setting is absent.
        const bool changeLog = m_system.config().ReadConfig(
                                   QStringLiteral("Log"), QStringLiteral("Database LogTut Aktif"),
                                   QStringLiteral("1")) == QLatin1String("1");

        SessionValues& s = m_system.session();
        const QString lang = normalisedLanguage(language);
        s.languageCode = lang;
        db.eUserLang = lang;
        QStringList folders{QStringLiteral("RPR"), QStringLiteral("FR3"), QStringLiteral("FRF")};
        // With translation on, "en" turns the folders into RPR_en, FR3_en and FRF_en.
        if (s.translationOn()) {
            for (QString& f : folders)
                f += QLatin1Char('_') + lang.toLower();
        }
        m_system.setReportFolders(folders);
        s.userCode = user->code;
        // With change logging on, eUserCode is the code followed by the host name in brackets,
        // e.g. "S (PC1)"; otherwise it is empty.
        db.eUserCode = changeLog ? user->code + QStringLiteral(" (") + s.hostName + QLatin1Char(')')
                                 : QString();
        s.userGroup = group;
        s.userLevel = level;
        s.branchList = user->branches;
        // The branch fields are cleared, so no branch is selected right after login.
        s.branchId.clear();
        s.branchCode.clear();
        db.eSUBEID.clear();
        s.userName = user->name;
        if (usableAsFolderName(user->code)) {
            try {
                m_system.folder().ensureFolder(QStringLiteral("Users/") + user->code);
            } catch (const std::exception&) {
                // The folder keeps per-user layouts; the login does not need it.
            }
        }

        // offerUnreadMessages catches its own database errors, so a failure there does not stop
        // the login.
        if (offerMessages)
            outcome = offerUnreadMessages(outcome);
        m_system.audit().TrackAccess(QStringLiteral("A"));
        m_system.ShowSessionStatus();
        // loggedIn is set only here; a DbError or UserRefusal above leaves it false and is shown
        // through messages.
        outcome.loggedIn = true;
    } catch (const DbError& e) {
        messages.ReportError(e.message());
    } catch (const UserRefusal& e) {
        messages.ShowError(e.message());
    }
    return outcome;
}

UserLogin::Outcome UserLogin::offerUnreadMessages(Outcome outcome)
{
    TNorvaneDB& db = m_system.DB();
    const QString code = m_system.session().userCode;
    try {
        // Nothing is asked unless the Mesaj setting is "1" (default "0") and a MESAJ table exists.
        if (m_system.config().ReadConfig(QStringLiteral("Mesaj"),
                                         QStringLiteral("Login Yaptığında Mesajları Kontrol Et"),
                                         QStringLiteral("0")) != QLatin1String("1") ||
            !db.tableExists(QStringLiteral("MESAJ")))
            return outcome;
        const CodeMatch::Condition c = CodeMatch::candidates(QStringLiteral("ALAN"), code);
        int unread = 0;
        const SqlResult rows = db.query(
            QStringLiteral("SELECT ALAN FROM MESAJ WHERE %1 AND OKUNDU = 0").arg(c.sql), c.params);
        // The SQL condition only narrows; a row counts when CodeMatch::same accepts its ALAN.
        for (const QVariantList& row : rows.rows())
            unread += CodeMatch::same(row.value(0).toString(), code) ? 1 : 0;
        if (unread > 0 &&
            m_system.messages().AskYesNo(
                QString::number(unread) + QLatin1Char(' ') +
                QStringLiteral("Adet Okunmamış Mesajınız Var; Görmek İster misiniz ?"))) {
            outcome.openMessages = true;
            // The filter quotes the session's code with QuoteSql, for the message list to apply.
            outcome.messageFilter = QStringLiteral("ALAN = ") + sqltext::QuoteSql(code);
        }
    } catch (const DbError& e) {
        m_system.messages().ReportError(e.message());
    }
    return outcome;
}

bool UserLogin::Cancel()
{
    // The level is dropped before the question, whichever way it is answered.
    m_system.session().userLevel = 0;
    return m_system.messages().AskConfirm(QStringLiteral("Program Kapanacaktır ; Emin misiniz ?"));
}

} // namespace kavro
