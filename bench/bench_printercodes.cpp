// A template line full of printer codes ("<027015>" and the like), filled at
// growing lengths: the time per code stays the same however long the line
// (the fitted complexity is printed), next to a line of the same length
// without codes.
#include "printing/fixedtemplateenvironment.h"
#include "printing/templateengine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

QString codeLine(int codes)
{
    QString line;
    line.reserve(codes * 8);
    for (int i = 0; i < codes; ++i)
        line += QStringLiteral("<027015>");
    return line;
}

void fill(benchmark::State& state, const QString& line)
{
    kavro::FixedTemplateEnvironment env;
    kavro::TemplateEngine engine(env);
    for (auto _ : state) {
        const kavro::TextDocument doc =
            engine.fillLines({line}, kavro::TemplateKind::Form, kavro::TemplateData(), {});
        benchmark::DoNotOptimize(doc.lines.size());
    }
    state.SetComplexityN(state.range(0));
}

void printerCodes(benchmark::State& state)
{
    fill(state, codeLine(int(state.range(0))));
}

void plainText(benchmark::State& state)
{
    fill(state, QString(state.range(0) * 8, QLatin1Char('x')));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("PrinterCodes", printerCodes)
        ->RangeMultiplier(4)
        ->Range(1 << 8, 1 << 16)
        ->Complexity();
    benchmark::RegisterBenchmark("PlainText", plainText)
        ->RangeMultiplier(4)
        ->Range(1 << 8, 1 << 16)
        ->Complexity();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
