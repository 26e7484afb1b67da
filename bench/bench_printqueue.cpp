// One order ticket (about 3 KB) through the print queue: to a spool folder,
// and on loopback to an ESC/POS printer that answers the status request and
// to one that cannot answer (its job counts once the connection ended
// cleanly), next to the bare send to the answering printer without the
// queue's rows. What the printer's word costs is the difference between the
// two network printers.
#include "printing/fakenetworkprinter.h"
#include "printing/printersettings.h"
#include "printing/printqueue.h"
#include "printing/rawprinter.h"
#include "support/testsystem.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <memory>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

std::unique_ptr<TestSystem> g_system;
FakeNetworkPrinter g_answering;
FakeNetworkPrinter g_silent;

QByteArray ticket()
{
    QByteArray b("\x1b@SIPARIS FISI\r\n");
    for (int i = 0; i < 60; ++i)
        b += "1 x Adana Kebap ............................ \r\n";
    return b;
}

TestSystem& system()
{
    if (!g_system) {
        qputenv("KAVRO_TEST_ENGINE", "sqlite");
        g_system = std::make_unique<TestSystem>();
        g_answering.switchOn(FakeNetworkPrinter::Mode::Accept);
        g_silent.switchOn(FakeNetworkPrinter::Mode::Silent);
        PrinterSettings s(g_system->sys());
        s.writePrinter(QStringLiteral("KLASOR"), QStringLiteral("dir:Spool/KLASOR"));
        s.writePrinter(QStringLiteral("YANITLAYAN"),
                       QStringLiteral("tcp://127.0.0.1:%1").arg(g_answering.port()));
        s.writePrinter(QStringLiteral("SESSIZ"),
                       QStringLiteral("tcp://127.0.0.1:%1").arg(g_silent.port()));
        s.setAnswersStatus(QStringLiteral("SESSIZ"), false);
    }
    return *g_system;
}

void queued(benchmark::State& state, const QString& printer)
{
    PrintQueue queue(system().sys());
    const QByteArray bytes = ticket();
    for (auto _ : state) {
        const qint64 id = queue.submit(printer, QStringLiteral("SIPARIS.RPF"), bytes);
        if (!queue.deliver(id))
            state.SkipWithError("not printed");
    }
}

void bareSend(benchmark::State& state)
{
    PrinterSettings settings(system().sys());
    const PrinterInfo info = *settings.printer(QStringLiteral("YANITLAYAN"));
    const PrinterTimeouts timeouts = settings.timeouts();
    const QByteArray bytes = ticket();
    for (auto _ : state) {
        if (!RawPrinter::send(info, bytes, QStringLiteral("bench"), timeouts).ok())
            state.SkipWithError("not printed");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("QueueToSpoolFolder", queued, QStringLiteral("KLASOR"));
    benchmark::RegisterBenchmark("QueueToAnsweringPrinter", queued, QStringLiteral("YANITLAYAN"));
    benchmark::RegisterBenchmark("QueueToPrinterThatCannotAnswer", queued,
                                 QStringLiteral("SESSIZ"));
    benchmark::RegisterBenchmark("BareSendToAnsweringPrinter", bareSend);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_answering.switchOff();
    g_silent.switchOff();
    g_system.reset();
    return 0;
}
