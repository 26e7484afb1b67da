// The product list of the back office on a menu of 20,000 products: opening
// the standard form (its first rows, limited by the server) and filtering it
// by the start of a name, each next to the bare statement that reads the
// same rows, on each engine that is reachable; and the same two steps in
// the form's window (grid, filter row, count label), typed as a person
// types them.
#include "data/norvanedb.h"
#include "forms/stdformmodel.h"
#include "support/enginepairs.h"
#include "support/testsystem.h"
#include "ui/forms/tfstdado.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <map>
#include <memory>

using kavro::test::TestSystem;

namespace {

// Number of generated products.
constexpr int kMenu = 20000;

std::map<std::string, std::unique_ptr<TestSystem>> g_systems;

// A recursive CTE writes products 1 to 20000 in one statement: code i, name 'ÜRÜN i' and group i %
// 200, so there are 200 groups. KAVRO_TEST_ENGINE is set first, because the TestSystem constructor
// is what picks the engine.
TestSystem& systemFor(const std::string& engine)
{
    auto& t = g_systems[engine];
    if (!t) {
        qputenv("KAVRO_TEST_ENGINE", QByteArray::fromStdString(engine));
        t = std::make_unique<TestSystem>();
        t->sys().DB().execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO STOK (STOKID,KODU,ADI,GRUP,SFIYAT1,TURU) "
                "SELECT i, CAST(i AS VARCHAR(18)), 'ÜRÜN ' || CAST(i AS VARCHAR(10)), "
                "CAST(i % 200 AS VARCHAR(10)), 12.5, 'Mamul' FROM n")
                .arg(kMenu));
    }
    return *t;
}

// The form lists STOK in STOKID order and searches on ADI.
kavro::StdFormDefinition products()
{
    kavro::StdFormDefinition d;
    d.formName = QStringLiteral("FUrun");
    d.caption = QStringLiteral("Ürün Giriş");
    d.table = QStringLiteral("STOK");
    d.defaultOrder = QStringLiteral("STOKID");
    d.searchColumn = QStringLiteral("ADI");
    return d;
}

// A new model each round, so each open reads from the server again; the check expects exactly the
// first 1000 rows.
void openList(benchmark::State& state, std::string engine)
{
    TestSystem& t = systemFor(engine);
    for (auto _ : state) {
        kavro::StdFormModel form(t.sys(), products());
        if (!form.open(0) || form.list().RecordCount() != 1000)
            state.SkipWithError("the list did not open with its first 1000 rows");
    }
}

// The same open in the window, counted on the grid's model rather than on the list.
void openWindow(benchmark::State& state, std::string engine)
{
    TestSystem& t = systemFor(engine);
    for (auto _ : state) {
        kavro::TFStdAdo form(t.sys(), products());
        if (!form.open(0) || form.listGrid()->model()->rowCount() != 1000)
            state.SkipWithError("the window did not open with its first 1000 rows");
    }
}

// The window is opened once outside the loop; each round types into the ADI filter box and presses
// Return. "ürün 1999" is expected to find 1999 and 19990 to 19999, eleven names, and the same goes
// for 1998.
void filterWindow(benchmark::State& state, std::string engine)
{
    TestSystem& t = systemFor(engine);
    kavro::TFStdAdo form(t.sys(), products());
    form.open(0);
    QLineEdit* box = form.filterBox(QStringLiteral("ADI"));
    // Alternates the two names, so that every round filters again.
    int n = 0;
    for (auto _ : state) {
        box->setText((n++ % 2) ? QStringLiteral("ürün 1999") : QStringLiteral("ürün 1998"));
        QTest::keyClick(box, Qt::Key_Return);
        if (form.listGrid()->model()->rowCount() != 11)
            state.SkipWithError("the filter row did not find its 11 products");
    }
}

// The same first 1000 rows in STOKID order, read by one statement.
void bareOpen(benchmark::State& state, std::string engine)
{
    kavro::TNorvaneDB& db = systemFor(engine).sys().DB();
    for (auto _ : state) {
        const kavro::SqlResult rows =
            db.query(QStringLiteral("SELECT * FROM STOK ORDER BY STOKID LIMIT 1000"));
        benchmark::DoNotOptimize(rows.size());
    }
}

// The model is opened once; each round only sets the filter row, so the timing covers the filter
// alone.
void filterList(benchmark::State& state, std::string engine)
{
    TestSystem& t = systemFor(engine);
    kavro::StdFormModel form(t.sys(), products());
    form.open(0);
    int n = 0;
    for (auto _ : state) {
        // Two names in turn, so that every filter opens the list again.
        const QString typed = (n++ % 2) ? QStringLiteral("ürün 1999") : QStringLiteral("ürün 1998");
        if (!form.setFilterRow({{QStringLiteral("ADI"), typed}}) || form.list().RecordCount() != 11)
            state.SkipWithError("the filter did not find its 11 products");
    }
}

// The names in capitals with a trailing wildcard, matching the same eleven products as the typed
// filters.
void bareFilter(benchmark::State& state, std::string engine)
{
    kavro::TNorvaneDB& db = systemFor(engine).sys().DB();
    int n = 0;
    for (auto _ : state) {
        const QString pattern =
            (n++ % 2) ? QStringLiteral("ÜRÜN 1999%") : QStringLiteral("ÜRÜN 1998%");
        const kavro::SqlResult rows = db.query(
            QStringLiteral("SELECT * FROM STOK WHERE ADI LIKE ? ORDER BY STOKID"), {pattern});
        benchmark::DoNotOptimize(rows.size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform has to be chosen before QApplication exists, so the windows need no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Each form step is set against the bare statement that reads the same rows; the window steps
    // share the bare statements of the model steps.
    kavro::bench::RatioReporter reporter;
    for (const std::string& e : kavro::bench::reachableEngines()) {
        benchmark::RegisterBenchmark(("OpenList/" + e).c_str(), openList, e);
        benchmark::RegisterBenchmark(("BareOpen/" + e).c_str(), bareOpen, e);
        benchmark::RegisterBenchmark(("FilterList/" + e).c_str(), filterList, e);
        benchmark::RegisterBenchmark(("BareFilter/" + e).c_str(), bareFilter, e);
        benchmark::RegisterBenchmark(("OpenWindow/" + e).c_str(), openWindow, e);
        benchmark::RegisterBenchmark(("FilterWindow/" + e).c_str(), filterWindow, e);
        reporter.addPair("OpenList/" + e, "BareOpen/" + e);
        reporter.addPair("FilterList/" + e, "BareFilter/" + e);
        reporter.addPair("OpenWindow/" + e, "BareOpen/" + e);
        reporter.addPair("FilterWindow/" + e, "BareFilter/" + e);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_systems.clear();
    return 0;
}
