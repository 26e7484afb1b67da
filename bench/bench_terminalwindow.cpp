// A product touch on the terminal window, measured to the redrawn check
// page: the tap on the product tile, the line operation, the switch to the
// "Adisyon" page and a full paint of the window — next to the same touch and
// page change on the controller alone, so that the ratio shows what drawing
// costs. On the demo outlet, on each reachable engine.
#include "data/terminalstate.h"
#include "support/enginepairs.h"
#include "support/testsystem.h"
#include "terminal/terminalcontroller.h"
#include "ui/terminal/productpagewidget.h"
#include "ui/terminal/tfmain.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/touchtile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <map>
#include <memory>

using kavro::test::TestSystem;

namespace {

struct Outlet
{
    std::unique_ptr<TestSystem> system;
    kavro::TerminalState state;
    std::unique_ptr<kavro::TerminalController> terminal;
    std::unique_ptr<kavro::TFMain> window;
};

std::map<std::string, std::unique_ptr<Outlet>> g_outlets;

// The demo outlet with a waiter of the restaurant at table 103, its check
// holding a few lines, the soups on the product page.
Outlet& outletFor(const std::string& engine)
{
    auto& o = g_outlets[engine];
    if (o)
        return *o;
    qputenv("KAVRO_TEST_ENGINE", QByteArray::fromStdString(engine));
    o = std::make_unique<Outlet>();
    o->system = std::make_unique<TestSystem>(TestSystem::Options{false});
    const kavro::test::CliRun init =
        kavro::test::runCli({QStringLiteral("--home"), o->system->home(), QStringLiteral("init"),
                             QStringLiteral("--demo")});
    if (init.status != 0)
        qFatal("kavro-cli init --demo: %s", qPrintable(init.err));
    o->system->sys().start();
    o->terminal = std::make_unique<kavro::TerminalController>(o->system->sys(), o->state);
    o->terminal->setActionRightCheck([](const QString&) { return true; });
    o->window = std::make_unique<kavro::TFMain>(o->system->sys(), *o->terminal);
    o->window->setRetryInterval(0);
    o->window->show();
    if (!o->window->start())
        qFatal("the terminal did not start");
    o->state.departmentCode = QStringLiteral("01");
    o->state.waiterCode = o->state.cashierCode = QStringLiteral("03");
    o->terminal->EnterDepartment();
    o->terminal->TapTable(QStringLiteral("103"));
    for (const char* code : {"1501", "1502", "2001", "1002"}) {
        auto& menu = o->terminal->productMenu();
        o->terminal->TapGroup(menu.groupHolding(QString::fromLatin1(code)));
        o->terminal->TapProduct(QString::fromLatin1(code));
    }
    o->terminal->TapGroup(QStringLiteral("10"));
    o->window->refresh();
    return *o;
}

kavro::TouchTile* productTile(kavro::TFMain& window, const QString& code)
{
    kavro::TouchTile* tile = window.productPage()->grid()->tileFor(code);
    if (!tile)
        qFatal("no tile for product %s", qPrintable(code));
    return tile;
}

// The soup grows by one on its open line each time: the check keeps its
// number of lines, so every round does the same work.
void BM_WindowProductTouch(benchmark::State& st, std::string engine)
{
    Outlet& o = outletFor(engine);
    kavro::TFMain& window = *o.window;
    for (auto _ : st) {
        window.tab(kavro::TFMain::Page::Products)->click();
        QTest::mouseClick(productTile(window, QStringLiteral("1001")), Qt::LeftButton);
        window.tab(kavro::TFMain::Page::Check)->click();
        benchmark::DoNotOptimize(window.grab());
    }
}

void BM_ControllerProductTouch(benchmark::State& st, std::string engine)
{
    Outlet& o = outletFor(engine);
    kavro::TerminalController& terminal = *o.terminal;
    for (auto _ : st) {
        terminal.ChangePage(kavro::TerminalController::Page::Products);
        terminal.TapProduct(QStringLiteral("1001"));
        terminal.ChangePage(kavro::TerminalController::Page::Check);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return kavro::bench::runEnginePairs(&argc, argv, "BM_WindowProductTouch", BM_WindowProductTouch,
                                        "BM_ControllerProductTouch", BM_ControllerProductTouch,
                                        [] { g_outlets.clear(); });
}
