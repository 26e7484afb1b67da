#include "data/connectionsettings.h"
#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "ui/common/dialoginteraction.h"
#include "ui/printing/ciktiwindow.h"
#include "ui/printing/layoutpreview.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavro"));
    QApplication::setApplicationVersion(QStringLiteral(KAVRO_VERSION));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program klasörü"),
                                  QStringLiteral("KLASÖR"));
    const QCommandLineOption terminal(QStringLiteral("terminal"), QStringLiteral("Terminal adı"),
                                      QStringLiteral("AD"));
    parser.addOption(home);
    parser.addOption(terminal);
    parser.addPositionalArgument(
        QStringLiteral("veritabanı"),
        QStringLiteral("Gömülü veritabanı dosyası ya da sunucu bilgileri"));
    parser.process(app);

    // Designed layouts shown before printing open in a preview window.
    kavro::LayoutPreview::install();
    // Routed text output opens the output window "Rapor Çiktisi".
    kavro::ui::CiktiWindow::install();
    kavro::ui::DialogInteraction interaction;
    kavro::TFSDM::Setup setup;
    setup.home = parser.value(home);
    setup.terminalName = parser.value(terminal);
    setup.connectionArgs = parser.positionalArguments();
    setup.interaction = &interaction;
    kavro::TFSDM system(setup);
    try {
        system.start();
    } catch (const kavro::NoDatabaseConfigured& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Norvane Kavro"),
                              e.why() + QStringLiteral("\nÖnce 'kavro-cli init' çalıştırın."));
        return 1;
    } catch (const kavro::DbError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Norvane Kavro"), e.message());
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Norvane POS"));
    window.resize(470, 604);
    auto* label = new QLabel(QStringLiteral("Kavro"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    interaction.setParentWidget(&window);
    interaction.setStatusBar(window.statusBar());
    system.ShowSessionStatus();
    window.show();
    return app.exec();
}
