// A product tap on a check that already has 200 lines — pricing, the new
// line and the totals — next to the bare statements that write the same
// rows, on each engine that is reachable (PostgreSQL when the KAVRO_TEST_PG*
// variables are set).
#include "bill/checkmodule.h"
#include "data/norvanedb.h"
#include "data/terminalstate.h"
#include "support/checklines.h"
#include "support/enginepairs.h"
#include "support/testsystem.h"

#include <QCoreApplication>

#include <memory>

using kavro::test::TestSystem;

namespace {

using kavro::bench::kProducts;

struct Outlet
{
    std::unique_ptr<TestSystem> system;
    kavro::TerminalState state;
    std::unique_ptr<kavro::TFDM> bill;
    qint64 ours = 0; // the check the module works on
    qint64 bare = 0; // the check the bare statements work on
};

std::map<std::string, std::unique_ptr<Outlet>> g_outlets;

qint64 checkWithLines(Outlet& o, const QString& table)
{
    o.bill->CreateCheck(table);
    const qint64 fis = o.bill->fisCounter();
    kavro::bench::addPrintedLines(o.system->sys().DB(), fis);
    return fis;
}

Outlet& outletFor(const std::string& engine)
{
    auto& o = g_outlets[engine];
    if (!o) {
        qputenv("KAVRO_TEST_ENGINE", QByteArray::fromStdString(engine));
        o = std::make_unique<Outlet>();
        o->system = std::make_unique<TestSystem>();
        kavro::TNorvaneDB& db = o->system->sys().DB();
        db.execute(
            QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR) VALUES ('01','RESTORAN','B')"));
        for (int id = 1; id <= kProducts; ++id)
            db.execute(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,SFIYAT1,GGRUP,TURU) "
                                      "VALUES (?,?,?,?,'YI','Mamul')"),
                       {id, QString::number(id), QStringLiteral("ÜRÜN %1").arg(id), 12.5});
        o->state.departmentCode = QStringLiteral("01");
        o->state.waiterCode = QStringLiteral("01");
        o->state.cashierCode = QStringLiteral("01");
        o->bill = std::make_unique<kavro::TFDM>(o->system->sys(), o->state);
        o->bare = checkWithLines(*o, QStringLiteral("2"));
        o->ours = checkWithLines(*o, QStringLiteral("1"));
        o->bill->OpenCheck(QString(), o->ours);
        // Settings are read once and then held, as at the terminal.
        o->bill->AddProductLine(1);
        o->bill->RecalcTotals();
        o->bill->DeleteLine(o->bill->lineCount() - 1);
    }
    return *o;
}

void productTap(benchmark::State& state, std::string engine)
{
    Outlet& o = outletFor(engine);
    for (auto _ : state) {
        const auto line = o.bill->AddProductLine(7);
        o.bill->RecalcTotals();
        state.PauseTiming();
        if (!line)
            state.SkipWithError("the line was refused");
        else
            o.bill->DeleteLine(*line); // keep the check at 200 lines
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
    return kavro::bench::runEnginePairs(&argc, argv, "ProductTap", productTap, "BareStatements",
                                        bareStatements, [] { g_outlets.clear(); });
}
