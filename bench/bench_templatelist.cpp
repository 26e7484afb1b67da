// A 1,000-row list filled by the template engine, next to the same bytes
// written by a plain formatter in the same run.
#include "printing/fixedtemplateenvironment.h"
#include "printing/templateengine.h"
#include "support/ratioreporter.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

// Number of data rows; the reserve in plainList assumes this count.
constexpr int kRows = 1000;

const QStringList& listTemplate()
{
    // Built once and returned by reference, so the timed loop never rebuilds it. plainList's loop
    // shows that the third line yields one output line per data row.
    static const QStringList lines = {QStringLiteral("Satış Listesi       [BUGUN   ]"),
                                      QStringLiteral("Ürün             Adet       Tutar"),
                                      QStringLiteral("{[ADI            ] [>ADET] [$TUTAR    ]}")};
    return lines;
}

kavro::TemplateData rows()
{
    QList<QVariantList> values;
    values.reserve(kRows);
    // Row i holds the name "Ürün i", a count of i % 7 and an amount of i × 1.25; e.g. row 10 gives
    // count 3 and amount 12.5.
    for (int i = 0; i < kRows; ++i)
        values << QVariantList{QStringLiteral("Ürün %1").arg(i), i % 7, i * 1.25};
    // The column names must match the template's fields, and plainList reads them by position 0, 1
    // and 2 in this order.
    return kavro::TemplateData(kavro::SqlResult(
        {QStringLiteral("ADI"), QStringLiteral("ADET"), QStringLiteral("TUTAR")}, values));
}

// The same document by hand: fixed columns, Turkish number format.
QStringList plainList(const kavro::TemplateData& data)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QStringList out;
    // Two header lines, the rows, then six closing lines: exactly kRows + 8 entries.
    out.reserve(kRows + 8);
    // This literal stands where the template fills its BUGUN field, so the fixed environment must
    // produce the same text or the start-up comparison fails.
    out << QStringLiteral("Satış Listesi       14.12.2026")
        << QStringLiteral("Ürün             Adet       Tutar");
    const kavro::SqlResult& r = data.rows();
    double total = 0;
    for (int i = 0; i < r.size(); ++i) {
        const double amount = r.value(i, 2).toDouble();
        total += amount;
        // Each row is 40 characters: 1 + 17 + 1 + 7 + 1 + 12 + 1. The true flag truncates an
        // overlong field instead of widening the line. E.g. row 3 gives "Ürün 3" padded to 17, "3"
        // right-aligned in 7 and "3,75" in 12.
        out << QStringLiteral(" %1 %2 %3 ")
                   .arg(r.value(i, 0).toString().leftJustified(17, QLatin1Char(' '), true))
                   .arg(r.value(i, 1).toString().rightJustified(7, QLatin1Char(' '), true))
                   .arg(
                       turkish.toString(amount, 'f', 2).rightJustified(12, QLatin1Char(' '), true));
    }
    // Both closing lines keep the 40-character width (1 + 39, and 27 + 12 + 1). The total over
    // 1,000 rows is 1.25 × 499,500 = 624,375, written "624.375,00" with Turkish separators.
    out << QStringLiteral(" ") + QString(39, QLatin1Char('='))
        << QString(27, QLatin1Char(' ')) +
               turkish.toString(total, 'f', 2).rightJustified(12, QLatin1Char(' ')) +
               QLatin1Char(' ')
        << QStringLiteral(" ") << QStringLiteral(" _______________")
        << QStringLiteral(" Listelenen %1").arg(r.size(), 4) << QStringLiteral(" ");
    return out;
}

void templateList(benchmark::State& state)
{
    // The engine and the data are set up outside the loop, so only fillLines is timed.
    kavro::FixedTemplateEnvironment env;
    kavro::TemplateEngine engine(env);
    const kavro::TemplateData data = rows();
    for (auto _ : state) {
        const kavro::TextDocument doc = engine.fillLines(listTemplate(), kavro::TemplateKind::List,
                                                         kavro::TemplateData(), data);
        // Consuming the size stops the compiler from dropping the fill as unused work.
        benchmark::DoNotOptimize(doc.lines.size());
    }
}

void plainFormatter(benchmark::State& state)
{
    const kavro::TemplateData data = rows();
    for (auto _ : state) {
        const QStringList lines = plainList(data);
        benchmark::DoNotOptimize(lines.size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Both sides must write the same text, or the ratio means nothing.
    {
        kavro::FixedTemplateEnvironment env;
        kavro::TemplateEngine engine(env);
        const kavro::TemplateData data = rows();
        const QStringList filled =
            engine.fillLines(listTemplate(), kavro::TemplateKind::List, kavro::TemplateData(), data)
                .lines;
        const QStringList plain = plainList(data);
        // If the lists differ only in length, the loop finds no differing line and only the count
        // message is printed.
        if (filled != plain) {
            for (qsizetype i = 0; i < qMin(filled.size(), plain.size()); ++i)
                if (filled.at(i) != plain.at(i)) {
                    std::fprintf(stderr, "line %lld differs:\n  \"%s\"\n  \"%s\"\n",
                                 static_cast<long long>(i), qPrintable(filled.at(i)),
                                 qPrintable(plain.at(i)));
                    break;
                }
            std::fprintf(stderr, "the two lists differ (%lld and %lld lines)\n",
                         static_cast<long long>(filled.size()),
                         static_cast<long long>(plain.size()));
            return EXIT_FAILURE;
        }
    }
    // Benchmark flags are parsed only after the comparison, so a mismatch ends the program before
    // any timing starts.
    benchmark::Initialize(&argc, argv);
    kavro::bench::RatioReporter reporter;
    benchmark::RegisterBenchmark("TemplateList/1000", templateList);
    benchmark::RegisterBenchmark("PlainFormatter/1000", plainFormatter);
    // These names must match the registered ones for the reporter to pair them.
    reporter.addPair("TemplateList/1000", "PlainFormatter/1000");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
