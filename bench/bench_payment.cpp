// Closing and posting a check of 20 lines in 5 revenue groups to a room
// through the controller (the payment desk's lookup, the questions, the one
// transaction with its reads, the close and the postings) next to the bare
// statements that write the same rows in one transaction, on each engine
// that is reachable (PostgreSQL when the KAVRO_TEST_PG* variables are set).
#include "bill/checkmodule.h"
#include "data/configstore.h"
#include "data/counters.h"
#include "data/norvanedb.h"
#include "data/terminalstate.h"
#include "data/transaction.h"
#include "support/enginepairs.h"
#include "support/testsystem.h"
#include "terminal/terminalcontroller.h"

#include <QCoreApplication>

#include <map>
#include <memory>

using kavro::test::TestSystem;

namespace {

// Lines and postings are spread over revenue groups G1 to G5.
constexpr int kGroups = 5;
constexpr int kLines = 20;
// KNO of the in-house stay; the bare postings also use it as folio number and first stay number.
constexpr qint64 kStay = 5001;

// The controller is built from a reference to state, which is declared before it and so is
// destroyed after it.
struct Outlet
{
    std::unique_ptr<TestSystem> system;
    kavro::TerminalState state;
    std::unique_ptr<kavro::TerminalController> terminal;
};

std::map<std::string, std::unique_ptr<Outlet>> g_outlets;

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
    db.execute(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES "
                              "('01','1',4,0),('01','2',4,0)"));
    for (int g = 1; g <= kGroups; ++g)
        db.execute(QStringLiteral("INSERT INTO GELIRGRUP (KODU,ADI) VALUES (?,?)"),
                   {QStringLiteral("G%1").arg(g), QStringLiteral("Grup %1").arg(g)});
    for (int id = 1; id <= kLines; ++id)
        db.execute(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,SFIYAT1,GRUP,SDEPART,GGRUP,"
                                  "TURU) VALUES (?,?,?,?,'10','01',?,'Mamul')"),
                   {id, QString::number(id), QStringLiteral("ÜRÜN %1").arg(id), 12.5 + id,
                    QStringLiteral("G%1").arg(1 + id % kGroups)});
    db.execute(QStringLiteral("INSERT INTO RES (KNO,DURUM,ODANO,MADI1,KONAKLAMA,HLIMITI) VALUES "
                              "(?,'I','101','Oda 101','SOLD',100000)"),
               {kStay});
    kavro::ConfigStore& config = o->system->sys().config();
    config.WriteConfig(QStringLiteral("RESTORANAdisyon"), QStringLiteral("Adisyonu Yazdir"),
                       QStringLiteral("0"));
    o->state.departmentCode = QStringLiteral("01");
    o->state.departmentName = QStringLiteral("RESTORAN");
    o->state.waiterCode = o->state.cashierCode = QStringLiteral("01");
    o->terminal = std::make_unique<kavro::TerminalController>(o->system->sys(), o->state);
    o->terminal->setActionRightCheck([](const QString&) { return true; });
    o->terminal->Start();
    // Written again after Start, so EnterDepartment sees department 01 and waiter and cashier 01
    // whatever Start left in the shared state.
    o->state.departmentCode = QStringLiteral("01");
    o->state.departmentName = QStringLiteral("RESTORAN");
    o->state.waiterCode = o->state.cashierCode = QStringLiteral("01");
    o->terminal->EnterDepartment();
    return *o;
}

// A new check on `table` with its 20 lines, written directly.
qint64 newCheck(Outlet& o, const QString& table)
{
    // The lines go in as rows rather than through the controller; OpenCheck and RecalcTotals then
    // read them back and total them. The twenty prices sum to 250 + 210 = 460.
    kavro::TFDM& bill = o.terminal->bill();
    bill.CreateCheck(table);
    const qint64 fis = bill.fisCounter();
    kavro::TNorvaneDB& db = o.system->sys().DB();
    for (int id = 1; id <= kLines; ++id)
        db.execute(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,YAZ,SIP,"
                                  "GARSONKODU,H,INDORAN,GGRUP) VALUES (?,?,1,?,0,1,'01',0,0,?)"),
                   {fis, id, 12.5 + id, QStringLiteral("G%1").arg(1 + id % kGroups)});
    bill.OpenCheck(QString(), fis);
    bill.RecalcTotals();
    return fis;
}

// Only the payment is timed: StartPayment, the payer read by room 101, then PostPayment. The chain
// stops at the first call that fails, and that round is reported as an error.
void closeAndPost(benchmark::State& state, std::string engine)
{
    Outlet& o = outletFor(engine);
    for (auto _ : state) {
        state.PauseTiming();
        newCheck(o, QStringLiteral("1"));
        state.ResumeTiming();
        const bool posted = o.terminal->StartPayment() &&
                            o.terminal->payment().ReadPayer(QString(), QStringLiteral("101")) &&
                            o.terminal->PostPayment();
        if (!posted)
            state.SkipWithError("the check was not posted");
    }
}

// The same close and postings as bare statements on table 2; the check is released before timing
// so the module no longer holds it while the rows are written.
void bareStatements(benchmark::State& state, std::string engine)
{
    Outlet& o = outletFor(engine);
    kavro::TNorvaneDB& db = o.system->sys().DB();
    const QDate date = o.system->sys().programDate();
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 fis = newCheck(o, QStringLiteral("2"));
        o.terminal->ReleaseCheck();
        state.ResumeTiming();
        kavro::Transaction tx(db);
        // The Z prefix marks the table as closed; NOT LIKE 'Z%' keeps the prefix from being added
        // twice.
        db.execute(QStringLiteral("UPDATE ADISYON SET MASANO='Z' || MASANO,KASIYER='01',"
                                  "YETKILIKODU='01',KSAATI=? WHERE FISCOUNTER=? AND MASANO NOT "
                                  "LIKE 'Z%'"),
                   {QDateTime::currentDateTime(), fis});
        // The receipt number is drawn inside the same transaction as the rows that carry it.
        const qint64 receipt = kavro::Counters::NextNumber(db, QStringLiteral("ADISYONFISNO01"));
        db.execute(QStringLiteral("UPDATE ADISYON SET FISNO=? WHERE FISCOUNTER=?"), {receipt, fis});
        // Postings of this check on this date are removed first, so each round writes a fresh set
        // rather than adding to an older one.
        db.execute(QStringLiteral("DELETE FROM FOLYOISL WHERE ADISYON=? AND TARIH=?"), {fis, date});
        // One posting per revenue group at a fixed 60, five rows in all.
        for (int g = 1; g <= kGroups; ++g)
            db.execute(QStringLiteral("INSERT INTO FOLYOISL (GELIRGRUBU,FOLYONO,ILKKNO,DEPT,BORC,"
                                      "DOVIZTUTAR,DOVIZKODU,INDTUTAR,IADE,TARIH,ADISYON,KISINO,"
                                      "SAAT,YIYECEK,ICECEK,YETKILI,ENO) VALUES "
                                      "(?,?,?,'01',?,?,'TL',0,'',?,?,'1','18:00:00',0,0,"
                                      "'RESTORAN',?)"),
                       {QStringLiteral("G%1").arg(g), kStay, kStay, 60.0, 60.0, date, fis,
                        QString::number(receipt)});
        // The whole amount is put on account (OACIK = TOPLAM), with cash, card and ticket at zero.
        db.execute(QStringLiteral("UPDATE ADISYON SET ONAKIT=0,OKK=0,OACIK=TOPLAM,OTICKET=0,"
                                  "MUSTERIBAKIYE=?,OTICKET2=? WHERE FISCOUNTER=?"),
                   {0.0, 0.0, fis});
        // Marks every line of the check as printed.
        db.execute(QStringLiteral("UPDATE ADSSATIR SET YAZ=1 WHERE FISCOUNTER=?"), {fis});
        tx.commit();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // ClosePost is reported against BareStatements on every reachable engine.
    return kavro::bench::runEnginePairs(&argc, argv, "ClosePost", closeAndPost, "BareStatements",
                                        bareStatements, [] { g_outlets.clear(); });
}
