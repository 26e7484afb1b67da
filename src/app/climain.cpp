#include "app/cli/cliapp.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// QtSql and friends write their warnings to stderr; the command line keeps
// stderr for its own one-line messages unless asked for more.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("KAVRO_DEBUG"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(quietMessages);
    // Designed layouts are drawn with fonts, which needs a GUI application;
    // without a screen it draws off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kavro-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KAVRO_VERSION));
    return kavro::cli::CliApp::run(QCoreApplication::arguments());
}
