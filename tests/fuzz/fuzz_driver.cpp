// main() for the template fuzz target when libFuzzer is not available:
// replays every file of the corpus folders given, then feeds mutations of
// them (bytes flipped, inserted, removed, pieces spliced in from other
// inputs and from a list of the format's own tokens) until the time is up.
//
//   fuzz_template [-max_total_time=SECONDS] [-seed=N] CORPUS_DIR...
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <random>

// Replays a corpus and then fuzzes the template target without libFuzzer. main reads its options
// and collects the corpus files, sorted by name within each folder. It feeds each file once to
// LLVMFuzzerTestOneInput. It then picks random corpus entries, passes them through mutate, and
// feeds the results until -max_total_time has passed. A std::mt19937 seeded from -seed (1 by
// default) drives every choice, so one seed, corpus and time limit pick the same inputs, in the
// same order, on each run. Mutated inputs are never added back to the corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Token list for mutation step 3, inserted whole at a random position. It holds bracketed template
// fields, single brackets, whole lines, and a few multi-byte and lone high bytes.
const char* const kTokens[] = {"[",
                               "]",
                               "{",
                               "}",
                               "<",
                               ">",
                               "<027015>",
                               "<02A>",
                               "[$TUTAR  ]",
                               "[^GRUP ]",
                               "[_ADI ]",
                               "[$&02*03  ]",
                               "[$&&02-03BA]",
                               "[~3ADET]",
                               "[|2TUTAR]",
                               "[>#  ]",
                               "[%TOPLAM  ]",
                               "[BUGUN+7 ]",
                               "[BUGUN+X]",
                               "}05x",
                               ">>>>>>>>>>>>>>>\n",
                               "SELECT * FROM T WHERE A=BUGUN\n",
                               "\xc3\xa9",
                               "\xe9",
                               "\xe2\x82\xac",
                               "\x80",
                               "\n",
                               "[.3 ]",
                               "*M",
                               "/M",
                               "[:ADI:X ]"};

// Takes the input by value and applies 1 to 4 random edits to that copy. The pool supplies the
// splice sources, and the result is capped at 8192 bytes.
QByteArray mutate(QByteArray input, const QList<QByteArray>& pool, std::mt19937& rng)
{
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        // Returns a uniform index in [0, n), or 0 when n is 0 or less, so an empty buffer or pool
        // never reaches a modulo by zero.
        const auto at = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(rng() % n); };
        // There are five edits: 0 overwrites a byte, 1 inserts a byte, 2 removes a run, 3 inserts
        // a token, and the default case splices a piece of another pool entry.
        switch (rng() % 5) {
        case 0:
            if (!input.isEmpty())
                input[at(input.size())] = char(rng());
            break;
        case 1:
            // The bound is size + 1 so that the byte can also be appended at the end. For an empty
            // input, at(1) gives 0.
            input.insert(at(input.size() + 1), char(rng()));
            break;
        case 2:
            if (!input.isEmpty()) {
                const qsizetype from = at(input.size());
                // The length at(size - from) + 1 lies in 1..size - from, so the run never passes
                // the end. For example, with size 10 and from 7, between 1 and 3 bytes go.
                input.remove(from, at(input.size() - from) + 1);
            }
            break;
        case 3: {
            // The sizeof quotient is the number of entries in kTokens.
            const char* token = kTokens[rng() % (sizeof kTokens / sizeof *kTokens)];
            input.insert(at(input.size() + 1), token);
            break;
        }
        default:
            if (!pool.isEmpty()) {
                const QByteArray& other = pool.at(at(pool.size()));
                const qsizetype from = at(other.size());
                // The piece starts at a random offset and is 1 to (size - offset) bytes long. For
                // an empty entry, mid(0, 1) yields nothing, so nothing is inserted.
                input.insert(at(input.size() + 1), other.mid(from, at(other.size() - from) + 1));
            }
        }
    }
    // This keeps the result within the 8192-byte limit past which the target returns at once.
    return input.left(8192);
}

} // namespace

int main(int argc, char** argv)
{
    // With no time limit given, the mutation loop never runs and only the replay takes place.
    double seconds = 0;
    unsigned seed = 1;
    QList<QByteArray> corpus;
    for (int k = 1; k < argc; ++k) {
        const QByteArray arg(argv[k]);
        if (arg.startsWith("-max_total_time=")) {
            // The 16 skipped bytes are the option's prefix. Text that fails to parse gives 0
            // seconds.
            seconds = arg.mid(16).toDouble();
            continue;
        }
        if (arg.startsWith("-seed=")) {
            // A seed that fails to parse becomes 0.
            seed = arg.mid(6).toUInt();
            continue;
        }
        if (arg.startsWith('-'))
            continue; // libFuzzer options that mean nothing here
        const QString path = QString::fromLocal8Bit(arg);
        QStringList files;
        if (QFileInfo(path).isDir()) {
            // Only plain files directly inside the folder are taken, not subfolders, in name
            // order.
            for (const QString& name : QDir(path).entryList(QDir::Files, QDir::Name))
                files << QDir(path).filePath(name);
        } else {
            files << path;
        }
        for (const QString& file : files) {
            QFile f(file);
            // Files that cannot be opened are skipped without a message.
            if (f.open(QIODevice::ReadOnly))
                corpus << f.readAll();
        }
    }
    // An empty corpus gets one empty input, so the replay still runs once and rng() %
    // corpus.size() below never divides by zero.
    if (corpus.isEmpty())
        corpus << QByteArray();

    for (const QByteArray& input : corpus)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()),
                               size_t(input.size()));
    std::printf("replayed %lld inputs\n", static_cast<long long>(corpus.size()));

    std::mt19937 rng(seed);
    QElapsedTimer timer;
    timer.start();
    long long runs = 0;
    while (timer.elapsed() < qint64(seconds * 1000)) {
        // Each mutation starts from an unchanged corpus entry.
        const QByteArray input = mutate(corpus.at(qsizetype(rng() % corpus.size())), corpus, rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()),
                               size_t(input.size()));
        ++runs;
    }
    std::printf("ran %lld mutated inputs in %.1f s\n", runs, timer.elapsed() / 1000.0);
    return 0;
}
