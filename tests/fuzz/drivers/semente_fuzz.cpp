// A seeded mutation driver for the harnesses, for machines without libFuzzer: takes the
// corpus of a harness, changes its inputs at random (bits, bytes, runs cut, copied or
// spliced from another input, tokens of the formats) and feeds them to the harness until the
// time is up. Each input is written to the given file before it runs, so that the input of
// a crash is there afterwards. Prints the number of inputs tried.
//   ensino-fuzz-semente HARNESS SECONDS CORPUS_FOLDER LAST_INPUT_FILE [SEED]
#include "tests/fuzz/alvos/alvos_fuzz.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <random>

namespace {

// Case 4 of muda inserts one of these whole at a random position; "=" is listed twice, so it is
// drawn twice as often as any other entry.
const QByteArray kPalavras[] = {"<DATAPACKET Version=\"2.0\">",
                                "<METADATA>",
                                "<FIELDS>",
                                "<FIELD attrname=\"",
                                "fieldtype=\"",
                                "string",
                                "r8",
                                "i4",
                                "date",
                                "bin.hex",
                                "WIDTH=\"",
                                "</FIELDS>",
                                "<ROWDATA>",
                                "<ROW ",
                                "/>",
                                "</ROWDATA>",
                                "</DATAPACKET>",
                                "&#233;",
                                "&amp;",
                                "&#0;",
                                "<?xml version=\"1.0\"?>",
                                "AND",
                                "OR",
                                "NOT",
                                "LIKE",
                                "IS NULL",
                                "'",
                                "*'",
                                "(",
                                ")",
                                "=",
                                "<>",
                                "<=",
                                ">=",
                                "%",
                                "_",
                                "[NORV]",
                                "[QUELVAR]",
                                "QUADRO2=",
                                "Ano=",
                                "\r\n",
                                "\n",
                                ";",
                                "#",
                                "<<<",
                                "=",
                                " ",
                                "\xEF\xBB\xBF",
                                "\xFF\xFF\xFF\x7F",
                                "\x00\x00\x00\x80"};

// Works on its own copy of the input: one to four random edits in a row, each on the result of the
// last, then a cut to 64 KiB so that chains of insertions and splices cannot grow the inputs
// without bound. The corpus must not be empty, which main makes sure of.
QByteArray muda(QByteArray e, const QList<QByteArray> &corpus, std::mt19937 &r) {
    // An index in [0, n) by modulo; for n of zero or less it gives 0 instead of dividing by zero.
    // Called with size() + 1 it also reaches the end, so an insertion into an empty array lands at
    // 0.
    const auto ate = [&](qsizetype n) {
        return n <= 0 ? qsizetype(0) : static_cast<qsizetype>(r() % static_cast<unsigned>(n));
    };
    const int vezes = 1 + static_cast<int>(r() % 4);
    for (int v = 0; v < vezes; ++v) {
        switch (r() % 7) {
        case 0:
            if (!e.isEmpty())
                e[ate(e.size())] ^= static_cast<char>(1 << (r() % 8));
            break;
        case 1:
            if (!e.isEmpty())
                e[ate(e.size())] = static_cast<char>(r() % 256);
            break;
        case 2:
            e.insert(ate(e.size() + 1), static_cast<char>(r() % 256));
            break;
        case 3:
            if (!e.isEmpty()) {
                const qsizetype i = ate(e.size());
                // Deletes 1 to 16 bytes without running past the end: with 10 bytes and i = 8,
                // qMin gives 2 and the run is 1 or 2 bytes long.
                e.remove(i, 1 + ate(qMin<qsizetype>(16, e.size() - i)));
            }
            break;
        case 4: {
            const QByteArray &p = kPalavras[r() % std::size(kPalavras)];
            e.insert(ate(e.size() + 1), p);
            break;
        }
        case 5:
            if (!e.isEmpty()) {
                const qsizetype i = ate(e.size());
                const qsizetype n = 1 + ate(qMin<qsizetype>(64, e.size() - i));
                e.insert(ate(e.size() + 1), e.mid(i, n));
            }
            break;
        default: {
            const QByteArray &outra = corpus[ate(corpus.size())];
            // Keeps a random prefix of this input and appends a random suffix of another; an empty
            // other input adds nothing.
            e = e.left(ate(e.size() + 1)) + outra.mid(ate(outra.size()));
            break;
        }
        }
    }
    return e.left(64 * 1024);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QTextStream saida(stdout);
    // Four arguments after the program name are needed; 2 is the exit code both for bad usage and
    // for an unknown harness.
    if (a.size() < 5) {
        saida << "uso: ensino-fuzz-semente ALVO SEGUNDOS CORPUS ULTIMA_ENTRADA [SEMENTE]\n";
        return 2;
    }
    const fuzz::Alvo *alvo = fuzz::ProcuraAlvo(a[1]);
    if (!alvo) {
        saida << "alvo desconhecido: " << a[1] << "\n";
        return 2;
    }
    // toLongLong gives 0 for text that is not a number, so the limit is 0 ms and no input runs.
    const qint64 limite = a[2].toLongLong() * 1000;
    QList<QByteArray> corpus;
    const QDir pasta(a[3]);
    for (const QString &nome : pasta.entryList(QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            corpus.append(f.readAll());
    }
    // An empty or unreadable folder still leaves one empty input, so muda and the draws below
    // always have something to index.
    if (corpus.isEmpty())
        corpus.append(QByteArray());
    // Without a seed argument a fixed seed is used, so two runs over the same corpus try the same
    // inputs.
    std::mt19937 r(a.size() > 5 ? a[5].toUInt() : 20190331u);
    QFile ultima(a[4]);
    QElapsedTimer relogio;
    relogio.start();
    qint64 entradas = 0;
    while (relogio.elapsed() < limite) {
        // Drawn on every pass, even while the corpus is replayed, so the random stream advances
        // the same way in every run.
        const QByteArray base = corpus[static_cast<qsizetype>(r() % corpus.size())];
        // The first corpus.size() passes replay each corpus input unchanged, in name order;
        // mutated inputs come only after.
        const QByteArray entrada =
            entradas < corpus.size() ? corpus[entradas] : muda(base, corpus, r);
        // Written and closed before the harness runs: a harness that aborts ends the process, and
        // the file then holds the input that did it.
        if (ultima.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ultima.write(entrada);
            ultima.close();
        }
        alvo->roda(reinterpret_cast<const uint8_t *>(entrada.constData()),
                   static_cast<size_t>(entrada.size()));
        ++entradas;
    }
    // Reached only when every input returned, so the file is removed only after a run without an
    // abort, which is what the message says.
    QFile::remove(a[4]);
    saida << alvo->nome << ": " << entradas << " entradas, nenhuma falha\n";
    return 0;
}
