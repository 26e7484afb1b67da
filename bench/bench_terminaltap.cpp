// A product tap on the terminal — the product tile, the line operation with
// its pricing, the new line and the totals — on a check that already has
// 200 lines, next to the bare statements that write the same rows, on each
// engine that is reachable (PostgreSQL when the KAVRO_TEST_PG* variables are
// set).
#include "bill/checkmodule.h"
#include "data/norvanedb.h"
#include "data/terminalstate.h"
#include "support/checklines.h"
#include "support/enginepairs.h"
#include "support/testsystem.h"
#include "terminal/terminalcontroller.h"

#include <QCoreApplication>

#include <memory>

using kavro::test::TestSystem;

namespace {

using kavro::bench::kProducts;
constexpr int kLines = kavro::bench::kCheckLines;

struct Outlet
{
    std::unique_ptr<TestSystem> system;
    kavro::TerminalState state;
    std::unique_ptr<kavro::TerminalController> terminal;
    qint64 bare = 0; // the check the bare statements work on
};

std::map<std::string, std::unique_ptr<Outlet>> g_outlets;

using kavro::bench::addPrintedLines;

Outlet& outletFor(const std::string& engine)
{
    auto& o = g_outlets[engine];
    if (o)
        return *o;
    qputenv("KAVRO_TEST_ENGINE", QByteArray::fromStdString(engine));
    o = std::make_unique<Outlet>();
    o->system = std::make_unique<TestSystem>();
    kavro::TNorvaneDB& db = o->system->sys().DB();
    db.execute(QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU) VALUES "
                              "('01','RESTORAN','B',1)"));
    db.execute(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01','1'),('01','2')"));
    db.execute(QStringLiteral("INSERT INTO GARSON (GKODU,GADI,GGRUPID) VALUES ('01','AYŞE',1)"));
    db.execute(QStringLiteral("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('10','Ürünler')"));
    for (int id = 1; id <= kProducts; ++id)
        db.execute(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,SFIYAT1,GGRUP,GRUP,TURU) "
                                  "VALUES (?,?,?,?,'YI','10','Mamul')"),
                   {id, QString::number(id), QStringLiteral("ÜRÜN %1").arg(id), 12.5});
    o->terminal = std::make_unique<kavro::TerminalController>(o->system->sys(), o->state);
    o->terminal->Start();
    o->state.departmentCode = QStringLiteral("01");
    o->state.waiterCode = QStringLiteral("01");
    o->state.cashierCode = QStringLiteral("01");
    o->terminal->EnterDepartment();

    kavro::TFDM& bill = o->terminal->bill();
    o->terminal->TapTable(QStringLiteral("2"));
    o->bare = bill.fisCounter();
    addPrintedLines(db, o->bare);
    o->terminal->TapTable(QStringLiteral("1"));
    addPrintedLines(db, bill.fisCounter());
    bill.ReloadLines();
    o->terminal->TapGroup(QStringLiteral("10"));
    // Settings are read once and then held, as at the terminal.
    o->terminal->TapProduct(QStringLiteral("7"));
    bill.DeleteLine(bill.lineCount() - 1);
    return *o;
}

void terminalTap(benchmark::State& state, std::string engine)
{
    Outlet& o = outletFor(engine);
    kavro::TFDM& bill = o.terminal->bill();
    for (auto _ : state) {
        o.terminal->TapProduct(QStringLiteral("7"));
        state.PauseTiming();
        if (bill.lineCount() != kLines + 1)
            state.SkipWithError("the line was refused");
        else
            bill.DeleteLine(kLines); // keep the check at 200 lines
        state.ResumeTiming();
    }
}

void bareStatements(benchmark::State& state, std::string engine)
{
    Outlet& o = outletFor(engine);
    kavro::TNorvaneDB& db = o.system->sys().DB();
    for (auto _ : state) {
        const qint64 counter = kavro::bench::bareProductTap(db, o.bare, 7);
        state.PauseTiming();
        db.execute(QStringLiteral("DELETE FROM ADSSATIR WHERE COUNTER=?"), {counter});
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return kavro::bench::runEnginePairs(&argc, argv, "TerminalTap", terminalTap, "BareStatements",
                                        bareStatements, [] { g_outlets.clear(); });
}
