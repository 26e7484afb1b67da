/*
 * Starts the graphical programme. It chooses the display platform from the raw arguments, parses
 * the options, and opens the database through TFSDM. It then takes one of four paths: a
 * back-office picture, the back-office window after a login, a terminal picture from a script, or
 * the live terminal window. The Interaction that answers the system's questions is picked once
 * from the options and handed to TFSDM through Setup. All three interactions are locals declared
 * before the system, so they outlive it. The desk and touch interactions get their parent widgets
 * only once their window exists.
 */
#include "data/connectionsettings.h"
#include "data/dberror.h"
#include "data/messenger.h"
#include "data/scriptedinteraction.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "terminal/terminalcontroller.h"
#include "ui/backoffice/backofficeforms.h"
#include "ui/backoffice/backofficescreenshot.h"
#include "ui/backoffice/backofficewindow.h"
#include "ui/common/dialoginteraction.h"
#include "ui/common/kavroapplication.h"
#include "ui/common/startupprobe.h"
#include "ui/printing/ciktiwindow.h"
#include "ui/printing/layoutpreview.h"
#include "ui/startup/tfdysec.h"
#include "ui/startup/tflogin.h"
#include "ui/terminal/dialogpicture.h"
#include "ui/terminal/screenshotrun.h"
#include "ui/terminal/tfmain.h"
#include "ui/terminal/tftslogin.h"
#include "ui/terminal/touchinteraction.h"

#include <QCommandLineParser>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A picture is taken without a display, and the help and the version are
// printed without one: the platform must be chosen before the application
// object exists.
bool hasOption(int argc, char* argv[], const char* name)
{
    // A name matches only whole: "--screenshot" and "--screenshot=a.png" match, "--screenshots"
    // does not. Scanning stops at "--" because the arguments after it are positional.
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strncmp(argv[i], name, length) == 0 &&
            (argv[i][length] == '\0' || argv[i][length] == '='))
            return true;
    }
    return false;
}

bool needsNoDisplay(int argc, char* argv[])
{
    // Short forms also match only alone, so a combined "-hv" is not seen here.
    for (const char* name : {"--help", "-h", "--help-all", "-?", "--version", "-v"}) {
        if (hasOption(argc, argv, name))
            return true;
    }
    return false;
}

// Offscreen, unless the caller already chose offscreen with a screen of its
// own (a full-screen picture at a given size).
void chooseOffscreen()
{
    // A value that already begins with "offscreen", for example one carrying its own parameters,
    // is kept; any other platform is replaced.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The parser's headings are English and Qt ships no Turkish catalogue here.
QString turkishHelp(QString text)
{
    // Only these four headings are replaced; the option descriptions are already Turkish.
    text.replace(QStringLiteral("Usage:"), QStringLiteral("Kullanım:"));
    text.replace(QStringLiteral("[options]"), QStringLiteral("[seçenekler]"));
    text.replace(QStringLiteral("Options:"), QStringLiteral("Seçenekler:"));
    text.replace(QStringLiteral("Arguments:"), QStringLiteral("Argümanlar:"));
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    // The platform must be set in the environment before the application object below reads it at
    // construction.
    const bool screenshot = hasOption(argc, argv, "--screenshot");
    if (screenshot || needsNoDisplay(argc, argv))
        chooseOffscreen();
    kavro::KavroApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavro"));
    QApplication::setApplicationVersion(QStringLiteral(KAVRO_VERSION));

    QCommandLineParser parser;
    // Qt's own help and version options describe themselves in English.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Bu yardımı gösterir"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Sürüm bilgisini gösterir"));
    parser.addOption(help);
    parser.addOption(version);
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program klasörü"),
                                  QStringLiteral("KLASÖR"));
    const QCommandLineOption terminalName(QStringLiteral("terminal"),
                                          QStringLiteral("Terminal adı"), QStringLiteral("AD"));
    const QCommandLineOption fullScreen(QStringLiteral("tam-ekran"),
                                        QStringLiteral("Terminal tüm ekranı kaplar"));
    const QCommandLineOption picture(
        QStringLiteral("screenshot"),
        QStringLiteral("Pencereyi ekransız açar, betiği oynatır, PNG resmini yazar ve çıkar"),
        QStringLiteral("DOSYA"));
    const QCommandLineOption script(QStringLiteral("script"),
                                    QStringLiteral("--screenshot ile oynatılacak oturum betiği"),
                                    QStringLiteral("DOSYA"));
    const QCommandLineOption dialog(
        QStringLiteral("dialog"),
        QStringLiteral("--screenshot ile betikten sonra açılan pencere: fatura, ek, odeme, bolme "
                       "ya da xrapor"),
        QStringLiteral("AD"));
    const QCommandLineOption now(
        QStringLiteral("now"),
        QStringLiteral("Terminalin saati bu anda durur (YYYY-AA-GG SS:DD:ss)"),
        QStringLiteral("ZAMAN"));
    const QCommandLineOption startupTime(
        QStringLiteral("startup-time"),
        QStringLiteral("Giriş tuş takımı ekrana gelince açılış süresini yazar ve çıkar"));
    const QCommandLineOption backOffice(
        QStringLiteral("back-office"),
        QStringLiteral("Terminal yerine kullanıcı girişinden sonra arka ofis penceresini açar"));
    parser.addOptions(
        {home, terminalName, fullScreen, picture, script, dialog, now, startupTime, backOffice});
    parser.addPositionalArgument(
        QStringLiteral("veritabanı"),
        QStringLiteral("Gömülü veritabanı dosyası ya da sunucu bilgileri"));
    // process() ends the programme on an unknown option or a missing option value, before anything
    // is opened.
    parser.process(app);
    if (parser.isSet(help)) {
        std::fputs(turkishHelp(parser.helpText()).toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("kavro %s\n", KAVRO_VERSION);
        return 0;
    }

    // A bad dialog name is refused with status 2 before the database is touched.
    if (parser.isSet(dialog) && !kavro::DialogPicture::knows(parser.value(dialog))) {
        std::fprintf(stderr, "kavro: --dialog fatura, ek, odeme, bolme ya da xrapor olmalı\n");
        return 2;
    }

    const bool backOfficeRun = parser.isSet(backOffice);
    // --dialog and --startup-time belong to the terminal paths; together with --back-office they
    // end with status 2.
    if (backOfficeRun && (parser.isSet(dialog) || parser.isSet(startupTime))) {
        std::fprintf(stderr, "kavro: --back-office ile --dialog ve --startup-time kullanılmaz\n");
        return 2;
    }

    kavro::TerminalState state;
    if (parser.isSet(now)) {
        const QDateTime fixed =
            QDateTime::fromString(parser.value(now), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!fixed.isValid()) {
            std::fprintf(stderr, "kavro: --now YYYY-AA-GG SS:DD:ss biçiminde olmalı\n");
            return 2;
        }
        state.clock = [fixed] { return fixed; };
    }

    // On screen the terminal's own dialogs ask; for a picture the script
    // answers and nothing waits for a person.
    // The back office asks in desk dialogs.
    kavro::TouchInteraction touch;
    kavro::ScriptedInteraction scripted;
    kavro::ui::DialogInteraction desk;
    // A picture wins: with --screenshot and --back-office both set, the scripted interaction
    // answers.
    kavro::Interaction* interaction = screenshot      ? static_cast<kavro::Interaction*>(&scripted)
                                      : backOfficeRun ? static_cast<kavro::Interaction*>(&desk)
                                                      : static_cast<kavro::Interaction*>(&touch);
    // The preview and output windows are installed only when there is a screen to show them.
    if (!screenshot) {
        // Designed layouts shown before printing open in a preview window;
        // routed text output opens the output window "Rapor Çiktisi".
        kavro::LayoutPreview::install();
        kavro::ui::CiktiWindow::install();
    }

    kavro::TFSDM::Setup setup;
    setup.home = parser.value(home);
    setup.terminalName = parser.value(terminalName);
    // The positional arguments are the embedded database file or the server details, passed as
    // given.
    setup.connectionArgs = parser.positionalArguments();
    setup.interaction = interaction;
    kavro::TFSDM system(setup);
    // Without a database to open, the person chooses or creates one; on
    // "Cancel" the programme ends. A picture has nobody to ask.
    for (;;) {
        try {
            system.start();
            break;
        } catch (const kavro::NoDatabaseConfigured& e) {
            if (screenshot) {
                std::fprintf(stderr, "kavro: %s\n", qPrintable(e.why()));
                return 1;
            }
            // Which setting or file is missing, before the choice: a touch
            // dialog like every other, where the terminal will be.
            touch.showMessage(kavro::Interaction::MessageKind::Info,
                              QStringLiteral("Norvane Kavro"), e.why());
        } catch (const kavro::DbError& e) {
            if (screenshot) {
                std::fprintf(stderr, "kavro: %s\n", qPrintable(e.message()));
                return 1;
            }
            touch.showMessage(kavro::Interaction::MessageKind::Error,
                              QStringLiteral("Norvane Kavro"), e.message());
        }
        if (!kavro::ui::TFDYSec::run(system))
            return 1;
    }
    // The reporter is installed only once start has succeeded; reported text goes to the system's
    // messages.
    app.setReporter([&system](const QString& text) { system.messages().ReportError(text); });

    // The windows of the back office, shared by its own window and by the
    // terminal's menu.
    const kavro::BackOfficeForms forms = kavro::BackOfficeForms::builtIn(system);
    if (backOfficeRun) {
        // A back-office picture skips the login dialog and returns the script run's status.
        if (screenshot)
            return kavro::BackOfficeScreenshot(system, forms, scripted)
                .run(parser.value(script), parser.value(picture));
        {
            kavro::ui::TFLogin login(system);
            if (login.exec() != QDialog::Accepted)
                return 0;
        }
        kavro::BackOfficeWindow office(system, forms);
        // The desk dialogs are parented to the office window and report to its status bar only
        // after that window exists.
        desk.setParentWidget(&office);
        desk.setStatusBar(office.statusBar());
        office.show();
        system.ShowSessionStatus();
        return app.exec();
    }

    kavro::TerminalController terminal(system, state);
    kavro::TFMain window(system, terminal);
    touch.setParentWidget(&window);
    // Each form's opener is handed to the terminal window under its target name, so the terminal's
    // menu opens the same windows as the back office.
    forms.offerTo([&window](const QString& target, std::function<void(QWidget*)> open) {
        window.setWindowOpener(target, std::move(open));
    });
    if (parser.isSet(startupTime)) {
        auto* probe = new kavro::StartupProbe(window.loginForm());
        // When the login form is painted, the elapsed milliseconds are printed and flushed, and
        // QApplication::exit(0) makes app.exec() return 0.
        QObject::connect(probe, &kavro::StartupProbe::painted, &app, [](qint64 ms) {
            std::printf("login-keypad-shown-ms %lld\n", static_cast<long long>(ms));
            std::fflush(stdout);
            QApplication::exit(0);
        });
    }
    if (parser.isSet(fullScreen))
        window.showOnFullScreen();
    else
        window.show();
    // start runs after the window is shown; a failure ends with 1 before the event loop.
    if (!window.start())
        return 1;
    if (screenshot) {
        kavro::ScreenshotRun run(window, terminal, scripted);
        const int status = run.run(parser.value(script), parser.value(picture));
        // A failed script run, or no --dialog, returns the script's status; otherwise the dialog
        // is drawn into the same picture file and a failed draw gives 1.
        if (status != 0 || !parser.isSet(dialog))
            return status;
        return kavro::DialogPicture::draw(window, terminal, parser.value(dialog),
                                          parser.value(picture))
                   ? 0
                   : 1;
    }
    system.ShowSessionStatus();
    return app.exec();
}
