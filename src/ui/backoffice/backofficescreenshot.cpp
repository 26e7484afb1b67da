/*
 * Drives the back office from a line script and saves a PNG picture of its window. run reads the
 * whole script first, then handles one line at a time: an answer is queued on the scripted
 * interaction for a later question, a login takes its password from that queue and on success
 * builds a fresh window, an open chooses an entry in the current window. Any failing line returns
 * 1 through fail, which prints the line number. Events are processed after each line so the window
 * is drawn before it is grabbed.
 */
#include "ui/backoffice/backofficescreenshot.h"

#include "data/interaction.h"
#include "data/scriptedinteraction.h"
#include "data/systemdatamodule.h"
#include "data/userlogin.h"
#include "ui/backoffice/backofficewindow.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace kavro {

namespace {

int fail(int line, const QString& why)
{
    // The number counts every script line from 1, blank and comment lines included.
    std::fprintf(stderr, "kavro: satır %d: %s\n", line, qPrintable(why));
    return 1;
}

} // namespace

BackOfficeScreenshot::BackOfficeScreenshot(TFSDM& system, const BackOfficeForms& forms,
                                           ScriptedInteraction& ui)
    : m_system(system)
    , m_forms(forms)
    , m_ui(ui)
{
}

int BackOfficeScreenshot::run(const QString& scriptPath, const QString& picturePath)
{
    // Without a file the lines come from standard input, so a password
    // need not be written down anywhere.
    QFile file;
    const bool opened = scriptPath.isEmpty()
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(scriptPath), file.open(QIODevice::ReadOnly));
    if (!opened) {
        std::fprintf(stderr, "kavro: betik dosyası okunamadı: %s\n", qPrintable(scriptPath));
        return 1;
    }
    // Splitting on an optional carriage return accepts both line endings; a trailing newline
    // leaves an empty last entry, skipped below as blank.
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));

    std::optional<BackOfficeWindow> window;
    int number = 0;
    try {
        for (const QString& raw : lines) {
            ++number;
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // The verb is the text before the first space and rest is everything after it,
            // trimmed, so "open  Stock" gives "open" and "Stock".
            const QString verb = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
            if (verb == u"answer") {
                m_ui.queueAnswer(rest);
            } else if (verb == u"login") {
                if (rest.isEmpty())
                    return fail(number, QStringLiteral("login bir kullanıcı kodu ister"));
                UserLogin login(m_system);
                login.prepare();
                TextRequest request;
                request.caption = request.prompt = QStringLiteral("Şifresi");
                request.masked = true;
                // The password is taken from the answers already queued, so its answer line has to
                // come before the login line.
                const QString password = m_ui.askText(request).value_or(QString());
                if (!login.Login(rest, password, QString(), false).loggedIn)
                    return fail(number, QStringLiteral("giriş yapılamadı"));
                // The old window is destroyed before the new one is built, so a second login gets
                // a menu made for the new user.
                window.reset();
                window.emplace(m_system, m_forms);
                window->show();
            } else if (verb == u"open") {
                if (!window)
                    return fail(number, QStringLiteral("önce giriş yapılmalı (login KOD)"));
                if (!window->choose(rest))
                    return fail(number, QStringLiteral("açılamadı: ") + rest);
            } else {
                return fail(number, QStringLiteral("bilinmeyen satır: ") + line);
            }
            QApplication::processEvents();
        }
    } catch (const NoAnswerError& e) {
        return fail(number, QStringLiteral("yanıtlanmamış soru: ") + e.question());
    }
    if (!window)
        return fail(number, QStringLiteral("betikte giriş yok (login KOD)"));
    // One more round of events lets the forms opened by the last line lay out and paint before the
    // grab.
    QApplication::processEvents();
    if (!window->grab().save(picturePath, "PNG")) {
        std::fprintf(stderr, "kavro: resim yazılamadı: %s\n", qPrintable(picturePath));
        return 1;
    }
    return 0;
}

} // namespace kavro
