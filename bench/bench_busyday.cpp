// The terminal on a busy day: the demo outlet next to the same outlet grown
// to 20,000 products in 200 groups, 300 tables, 5,000 closed checks of the
// day and 300,000 archived checks (support/busyday.h), on each reachable
// engine. For each step a waiter takes — the login up to the table page, the
// "Masa" tab, opening a table's check, a product tap, an interim check and a
// finished check — the report gives the ratio large / demo: a step that
// reads only what it needs costs the same on both. On the large outlet a
// product touch on the window is also set next to the same touch on the
// controller alone.
//
// The checks print through the designed layout on the demo's receipt
// printer, whose spool folder takes the raster.
#include "bill/checkmodule.h"
#include "data/norvanedb.h"
#include "data/terminalstate.h"
#include "support/busyday.h"
#include "support/enginepairs.h"
#include "support/testsystem.h"
#include "tables/waitercodes.h"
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
using Page = kavro::TerminalController::Page;

namespace {

const QString kWaiter = QStringLiteral("03"); // serves the restaurant, department 01
const QString kKeypadCode = QStringLiteral("4711");
const QString kCheckTable = QStringLiteral("103");   // an open check of eight lines
const QString kInterimTable = QStringLiteral("104"); // a new check, three lines, printed
const QString kFinishTable = QStringLiteral("105");  // a new check, three lines, finished
const QString kSoup = QStringLiteral("1001");
const QStringList kOrder = {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")};

struct Outlet
{
    std::unique_ptr<TestSystem> system;
    kavro::TerminalState state;
    std::unique_ptr<kavro::TerminalController> terminal;
    std::unique_ptr<kavro::TFMain> window;
};

std::map<std::string, std::unique_ptr<Outlet>> g_outlets;

void setConfig(TestSystem& t, const QString& section, const QString& key, const QString& value)
{
    t.sys().config().WriteConfig(section, key, value);
}

void fail(const QString& why)
{
    qFatal("%s", qPrintable(why));
}

kavro::TFDM& bill(Outlet& o)
{
    return o.terminal->bill();
}

// A new check on `table` with the products of `codes`, as a waiter makes it.
qint64 orderAt(Outlet& o, const QString& table, const QStringList& codes)
{
    if (!o.terminal->TapTable(table))
        fail(QStringLiteral("table %1 did not open").arg(table));
    for (const QString& code : codes) {
        o.terminal->TapGroup(o.terminal->productMenu().groupHolding(code));
        if (!o.terminal->TapProduct(code))
            fail(QStringLiteral("product %1 is not on the menu").arg(code));
    }
    return bill(o).fisCounter();
}

// Takes a check out again, so that every round starts from the same day.
void forget(Outlet& o, qint64 fis)
{
    kavro::TNorvaneDB& db = o.system->sys().DB();
    db.execute(QStringLiteral("DELETE FROM ADSSATIR WHERE FISCOUNTER=?"), {fis});
    db.execute(QStringLiteral("DELETE FROM ADISYON WHERE FISCOUNTER=?"), {fis});
}

Outlet& outletFor(const std::string& engine, bool large)
{
    auto& o = g_outlets[engine + (large ? "/large" : "/demo")];
    if (o)
        return *o;
    qputenv("KAVRO_TEST_ENGINE", QByteArray::fromStdString(engine));
    o = std::make_unique<Outlet>();
    o->system = std::make_unique<TestSystem>(TestSystem::Options{false});
    const kavro::test::CliRun init =
        kavro::test::runCli({QStringLiteral("--home"), o->system->home(), QStringLiteral("init"),
                             QStringLiteral("--demo")});
    if (init.status != 0)
        fail(QStringLiteral("kavro-cli init --demo: %1").arg(init.err));
    kavro::TFSDM& sys = o->system->sys();
    sys.start();
    if (large) {
        const auto grown = kavro::bench::BusyDay::grow(sys);
        std::fprintf(stderr,
                     "busy day on %s: %d products, %d closed and %d archived checks, "
                     "%lld lines in %lld ms\n",
                     engine.c_str(), grown.products, grown.closedToday, grown.archived,
                     static_cast<long long>(grown.lines),
                     static_cast<long long>(grown.milliseconds));
    }
    kavro::WaiterCodes(sys).setCode(kWaiter, kKeypadCode);
    setConfig(*o->system, QStringLiteral("Yazdir"), QStringLiteral("Adisyon Cıktısında FR3 Kullan"),
              QStringLiteral("1"));

    o->terminal = std::make_unique<kavro::TerminalController>(sys, o->state);
    o->terminal->setActionRightCheck([](const QString&) { return true; });
    o->window = std::make_unique<kavro::TFMain>(sys, *o->terminal);
    o->window->setRetryInterval(0);
    o->window->show();
    if (!o->window->start())
        fail(QStringLiteral("the terminal did not start"));
    if (!o->terminal->Login(kKeypadCode))
        o->terminal->ChooseLoginDepartment(QStringLiteral("01"));
    if (o->terminal->loginShown())
        fail(QStringLiteral("waiter %1 could not log in").arg(kWaiter));
    // The table whose check is opened, with eight printed lines.
    orderAt(*o, kCheckTable,
            {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"),
             QStringLiteral("1004"), QStringLiteral("1101"), QStringLiteral("1102"),
             QStringLiteral("1103"), QStringLiteral("1104")});
    o->terminal->SendOrders();
    o->terminal->InterimCheck();
    o->terminal->ChangePage(Page::Tables);
    o->window->refresh();
    return *o;
}

using Step = void (*)(benchmark::State&, Outlet&);

void login(benchmark::State& st, Outlet& o)
{
    for (auto _ : st) {
        st.PauseTiming();
        o.terminal->ShowLogin();
        st.ResumeTiming();
        o.terminal->Login(kKeypadCode);
        if (o.terminal->loginShown())
            o.terminal->ChooseLoginDepartment(QStringLiteral("01"));
    }
    if (o.terminal->loginShown())
        st.SkipWithError("the waiter did not log in");
}

void tablePage(benchmark::State& st, Outlet& o)
{
    for (auto _ : st)
        o.terminal->ChangePage(Page::Tables);
}

void openCheck(benchmark::State& st, Outlet& o)
{
    for (auto _ : st) {
        o.terminal->TapTable(kCheckTable);
        st.PauseTiming();
        if (bill(o).lineCount() != 8)
            st.SkipWithError("the check did not open");
        o.terminal->ReleaseCheck();
        st.ResumeTiming();
    }
}

// The soup grows by one on its open line each time: the check keeps its
// number of lines, so that every round does the same work.
void productTap(benchmark::State& st, Outlet& o)
{
    o.terminal->TapTable(kCheckTable);
    o.terminal->TapGroup(QStringLiteral("10"));
    o.terminal->TapProduct(kSoup);
    for (auto _ : st)
        o.terminal->TapProduct(kSoup);
    o.terminal->ReleaseCheck();
}

void interimCheck(benchmark::State& st, Outlet& o)
{
    for (auto _ : st) {
        st.PauseTiming();
        const qint64 fis = orderAt(o, kInterimTable, kOrder);
        st.ResumeTiming();
        if (!o.terminal->InterimCheck())
            st.SkipWithError("the interim check did not print");
        st.PauseTiming();
        forget(o, fis);
        st.ResumeTiming();
    }
}

void finishCheck(benchmark::State& st, Outlet& o)
{
    for (auto _ : st) {
        st.PauseTiming();
        const qint64 fis = orderAt(o, kFinishTable, kOrder);
        st.ResumeTiming();
        if (!o.terminal->SendAndFinish())
            st.SkipWithError("the check was not finished");
        st.PauseTiming();
        forget(o, fis);
        st.ResumeTiming();
    }
}

// A product touch up to the redrawn check page, on the window and on the
// controller alone (as bench_terminalwindow does on the demo). Without the
// final paint the window's own work shows apart from the painting.
void windowTouch(benchmark::State& st, Outlet& o, bool paint)
{
    kavro::TFMain& window = *o.window;
    window.run([&] {
        o.terminal->TapTable(kCheckTable);
        o.terminal->TapGroup(QStringLiteral("10"));
    });
    for (auto _ : st) {
        window.tab(Page::Products)->click();
        kavro::TouchTile* tile = window.productPage()->grid()->tileFor(kSoup);
        if (!tile) {
            st.SkipWithError("no tile for the soup");
            break;
        }
        QTest::mouseClick(tile, Qt::LeftButton);
        window.tab(Page::Check)->click();
        if (paint)
            benchmark::DoNotOptimize(window.grab());
    }
    window.run([&] { o.terminal->ReleaseCheck(); });
}

void controllerTouch(benchmark::State& st, Outlet& o)
{
    o.terminal->TapTable(kCheckTable);
    o.terminal->TapGroup(QStringLiteral("10"));
    for (auto _ : st) {
        o.terminal->ChangePage(Page::Products);
        o.terminal->TapProduct(kSoup);
        o.terminal->ChangePage(Page::Check);
    }
    o.terminal->ReleaseCheck();
}

struct Measure
{
    const char* name;
    Step step;
};

const Measure kSteps[] = {
    {"Login", login},           {"TablePage", tablePage},       {"OpenCheck", openCheck},
    {"ProductTap", productTap}, {"InterimCheck", interimCheck}, {"FinishCheck", finishCheck},
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kavro::bench::RatioReporter reporter;
    for (const std::string& e : kavro::bench::reachableEngines()) {
        for (const Measure& m : kSteps) {
            const std::string large = std::string(m.name) + "/large/" + e;
            const std::string demo = std::string(m.name) + "/demo/" + e;
            const Step step = m.step;
            benchmark::RegisterBenchmark(large.c_str(), [step, e](benchmark::State& st) {
                step(st, outletFor(e, true));
            })->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(demo.c_str(), [step, e](benchmark::State& st) {
                step(st, outletFor(e, false));
            })->Unit(benchmark::kMillisecond);
            reporter.addPair(large, demo);
        }
        const std::string window = "WindowTouch/large/" + e;
        const std::string unpainted = "WindowTouchUnpainted/large/" + e;
        const std::string controller = "ControllerTouch/large/" + e;
        benchmark::RegisterBenchmark(window.c_str(), [e](benchmark::State& st) {
            windowTouch(st, outletFor(e, true), true);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(unpainted.c_str(), [e](benchmark::State& st) {
            windowTouch(st, outletFor(e, true), false);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(controller.c_str(), [e](benchmark::State& st) {
            controllerTouch(st, outletFor(e, true));
        })->Unit(benchmark::kMillisecond);
        reporter.addPair(window, controller);
        reporter.addPair(unpainted, controller);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_outlets.clear();
    return 0;
}
