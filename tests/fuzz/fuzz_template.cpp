// Feeds arbitrary bytes to the template engine as a template. Whatever the
// bytes, a fill must end, and must not read or write outside its text.
//
// Built with libFuzzer when the compiler is clang (KAVRO_FUZZ_LIBFUZZER);
// otherwise fuzz_driver.cpp supplies main(): it replays a corpus and then
// mutates it for a while.
#include "data/codepage.h"
#include "data/textcodec.h"
#include "printing/amountinwords.h"
#include "printing/fixedtemplateenvironment.h"
#include "printing/printercodes.h"
#include "printing/templateengine.h"
#include "printing/templateformat.h"

#include <cstddef>
#include <cstdint>

using namespace kavro;

namespace {

// Builds three detail rows whose values vary widely in type: a QDateTime, a time held as a string,
// a null QVariant, an empty name, a negative amount, 1e15, and text containing brackets and
// non-ASCII letters.
TemplateData detailRows()
{
    return TemplateData(SqlResult(
        {QStringLiteral("GRUP"), QStringLiteral("ADI"), QStringLiteral("ADET"),
         QStringLiteral("TUTAR"), QStringLiteral("SAAT"), QStringLiteral("KODU"),
         QStringLiteral("YAZ"), QStringLiteral("FONT")},
        {{QStringLiteral("A"), QStringLiteral("Çorba [x]"), 2, 10.5,
          QDateTime(QDate(2026, 12, 14), QTime(12, 5)), QStringLiteral("100"), 0, 1},
         {QStringLiteral("A"), QStringLiteral("Café"), 1, -3.25, QStringLiteral("12:30:00"),
          QStringLiteral("100.01"), 1, 0},
         {QStringLiteral("B"), QString(), 0, 1e15, QVariant(), QStringLiteral("320"), 0, 1}}));
}

// Builds a single master record holding the header fields a template may name.
TemplateData masterRow()
{
    return TemplateData::record({{QStringLiteral("FISNO"), 42},
                                 {QStringLiteral("TOPLAM"), 1234.56},
                                 {QStringLiteral("YAZCOUNT"), 1},
                                 {QStringLiteral("MASANO"), QStringLiteral("12/1")}});
}

} // namespace

// The first byte chooses the options for the run, and the remaining bytes are the template text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Templates are small; longer inputs only slow the search down.
    if (size > 8192)
        return 0;
    // These are built once per process and reused. The errors and questions are cleared on each
    // call so that one input's leftovers cannot change the next fill.
    static FixedTemplateEnvironment env;
    static const TemplateData master = masterRow();
    static const TemplateData detail = detailRows();
    static const TemplateData empty(SqlResult({QStringLiteral("ADI")}, {}));
    env.errors.clear();
    env.questions.clear();
    // Whatever statement the template issues, the query returns the same detail rows.
    env.query = [](const QString&, const QVariantList&) { return detailRows().rows(); };

    // The selector bits are used as follows: bits 0-1 pick the kind and file name, bit 2 drops the
    // detail data, bit 3 swaps in the empty set, bit 4 sets the answer, bit 5 sets the bold
    // setting, bit 6 sets report conditions and bit 7 sets a filter. For example, 0x05 gives List
    // with "FMIZAN.LST" and no detail data.
    const uint8_t selector = size > 0 ? data[0] : 0;
    // An empty input yields selector 0 and an empty template.
    const QByteArray bytes(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                           qsizetype(size > 0 ? size - 1 : 0));
    const QStringList lines = TemplateEngine::splitLines(TextCodec::decode(bytes));

    static const TemplateKind kinds[] = {TemplateKind::Form, TemplateKind::List,
                                         TemplateKind::Report, TemplateKind::Other};
    static const char* const names[] = {"ADISYON.RPF", "FMIZAN.LST", "YEVDEF.RPR", "X.LST"};
    env.answer = (selector & 0x10) != 0;
    // insert overwrites the same key on every call, so only the current input's bit 5 counts.
    env.settings.insert(QStringLiteral("Printer/FONT Alanina Göre Koyu Yaz"),
                        (selector & 0x20) ? QStringLiteral("1") : QStringLiteral("0"));
    TemplateEngine engine(env);
    engine.session().reportConditions =
        (selector & 0x40) ? QStringLiteral("Tarih >= 01.12.2026") : QString();
    engine.session().activeFilterCondition = (selector & 0x80) ? QStringLiteral("B=2") : QString();
    const TemplateData& rows = (selector & 0x08) ? empty : detail;
    const TextDocument doc =
        engine.fillLines(lines, kinds[selector & 3], master, (selector & 4) ? TemplateData() : rows,
                         QString::fromLatin1(names[selector & 3]));

    // Each filled line is also converted to printer bytes with code page 857, and the result is
    // discarded.
    for (const QString& line : doc.lines)
        (void)PrinterCodes::toBytes(line, CodePage::cp857());

    double number = 0;
    // The first 40 bytes, read as Latin-1, are tried as a number. When that succeeds, the number
    // also goes through AmountInWords and through templateformat::number, with selector % 10
    // (0..9) as its second argument.
    if (templateformat::readNumber(QString::fromLatin1(bytes.left(40)), &number)) {
        (void)AmountInWords(number);
        (void)templateformat::number(number, selector % 10);
    }
    return 0;
}
