// The batch tool's command line: every mistake a user can make is a usage error (exit 2)
// that names what is wrong, found before any file or database is touched.
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_teste.h"

#include <gtest/gtest.h>

using testecli::Execucao;
using testecli::executa;

namespace {

struct ErroDeUso {
    const char *caso;
    QStringList args;
    const char *mensagem; // what the first line says after "norv-ensino-cli: "
};

// Prefixes "--ini NORV.INI --quadro 1" to the given arguments, so each case adds only what
// differs. Cases that need another --ini or --quadro spell out the whole line instead, because
// adding them after base would give the "informado mais de uma vez" error instead.
QStringList base(const QStringList &resto) {
    return QStringList{QStringLiteral("--ini"), QStringLiteral("NORV.INI"),
                       QStringLiteral("--quadro"), QStringLiteral("1")} +
           resto;
}

// Splits a literal on spaces and drops empty parts, so "--trimestre 1"_a gives {"--trimestre",
// "1"}. An empty value cannot be written this way, which is why the "trimestre vazio" case builds
// its list by hand.
QStringList operator""_a(const char *texto, size_t) {
    return QString::fromUtf8(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TEST(CliArgumentos, EveryMistakeIsAUsageErrorThatNamesIt) {
    // No installation is created for these cases: NORV.INI and pasta/OTRO.INI are bare relative
    // names. So each expected message has to come from the arguments alone. The --anos cases cover
    // a reversed range, two-digit years and a span over 30 years; each quotes the bad value back.
    const ErroDeUso casos[] = {
        {"nada", {}, "--ini e --quadro são obrigatórios"},
        // The settings of a folder are read from its NORV.INI: another name would give another
        // database's figures.
        {"--ini de outro nome", "--ini pasta/OTRO.INI --quadro 1 --trimestre 1"_a,
         "--ini deve nomear um arquivo NORV.INI (o módulo lê as configurações da pasta sempre do "
         "seu NORV.INI): pasta/OTRO.INI"},
        {"--ini em minusculas", "--ini norv.ini --quadro 1 --trimestre 1"_a,
         "--ini deve nomear um arquivo NORV.INI (o módulo lê as configurações da pasta sempre do "
         "seu NORV.INI): norv.ini"},
        {"--ini uma pasta", "--ini pasta/ --quadro 1 --trimestre 1"_a,
         "--ini deve nomear um arquivo NORV.INI (o módulo lê as configurações da pasta sempre do "
         "seu NORV.INI): pasta/"},
        {"argumento desconhecido", base("--trimestre 1 --pasta x"_a),
         "argumento desconhecido: --pasta"},
        {"valor faltando", base("--trimestre"_a), "falta o valor de --trimestre"},
        {"quadro desconhecido", "--ini NORV.INI --quadro 12 --trimestre 1"_a,
         "quadro desconhecido: 12"},
        {"sem periodo", base({}), "informe --trimestre ou --de e --ate"},
        {"trimestre e datas", base("--trimestre 1 --de 01/01/2019 --ate 31/03/2019"_a),
         "informe --trimestre ou --de e --ate, não ambos"},
        {"so --de", base("--de 01/01/2019"_a), "falta --ate (a data final)"},
        {"so --ate", base("--ate 31/03/2019"_a), "falta --de (a data inicial)"},
        {"data que nao existe", base("--de 31/02/2019 --ate 31/03/2019"_a),
         "data inválida (use DD/MM/AAAA): 31/02/2019"},
        {"data em outro formato", base("--de 01/01/2019 --ate 2019-03-31"_a),
         "data inválida (use DD/MM/AAAA): 2019-03-31"},
        {"de depois de ate", base("--de 01/04/2019 --ate 31/03/2019"_a),
         "--de e --ate: A data inicial (01/04/2019) é posterior à data final (31/03/2019)."},
        {"trimestre 5", base("--trimestre 5"_a), "trimestre inválido: 5"},
        {"trimestre vazio", base(QStringList{QStringLiteral("--trimestre"), QString()}),
         "trimestre inválido: "},
        {"unidade 100", base("--trimestre 1 --unidade 100"_a), "unidade inválida: 100"},
        {"formato", base("--trimestre 1 --formato doc"_a), "formato inválido: doc"},
        {"todos na saida padrao", "--ini NORV.INI --quadro todos --trimestre 1"_a,
         "com --quadro todos, --saida deve ser uma pasta"},
        {"--quadro duas vezes", base("--quadro 2 --trimestre 1"_a),
         "--quadro informado mais de uma vez"},
        {"--trimestre duas vezes", base("--trimestre 1 --trimestre 2"_a),
         "--trimestre informado mais de uma vez"},
        {"--saida duas vezes", base("--trimestre 1 --saida a.pdf --saida b.pdf"_a),
         "--saida informado mais de uma vez"},
        {"--de duas vezes", base("--de 01/01/2019 --de 01/02/2019 --ate 31/03/2019"_a),
         "--de informado mais de uma vez"},
        // The evolution is the fiscal year's from January: only its end may be given.
        {"evolucao com --de", "--ini NORV.INI --quadro evolucao --de 01/02/2019"_a,
         "com --quadro evolucao o período é o exercício do banco de dados, de janeiro em diante: "
         "informe só --ate, se quiser encerrá-lo antes"},
        {"evolucao com --trimestre", "--ini NORV.INI --quadro evolucao --trimestre 2"_a,
         "com --quadro evolucao o período é o exercício do banco de dados, de janeiro em diante: "
         "informe só --ate, se quiser encerrá-lo antes"},
        {"evolucao com --ate invalido", "--ini NORV.INI --quadro evolucao --ate 31/13/2019"_a,
         "data inválida (use DD/MM/AAAA): 31/13/2019"},
        {"evolucao com --lancamentos",
         "--ini NORV.INI --quadro evolucao --lancamentos VALOR@SEQ=1 --formato json"_a,
         "--lancamentos vale para um quadro só"},
        {"anos ao contrario", "--ini NORV.INI --quadro indices --anos 2019-2017"_a,
         "--anos espera anos como 2017-2019 ou 2017,2019 (até 30): 2019-2017"},
        {"anos de dois digitos", "--ini NORV.INI --quadro indices --anos 17,18"_a,
         "--anos espera anos como 2017-2019 ou 2017,2019 (até 30): 17,18"},
        {"anos demais", "--ini NORV.INI --quadro indices --anos 2017-2091"_a,
         "--anos espera anos como 2017-2019 ou 2017,2019 (até 30): 2017-2091"},
        {"anos com evolucao", "--ini NORV.INI --quadro evolucao --anos 2017-2019"_a,
         "--anos vale com --quadro indices, 1, 6 ou 9"},
        {"anos com todos", "--ini NORV.INI --quadro todos --anos 2017-2019 --saida x"_a,
         "--anos vale com --quadro indices, 1, 6 ou 9"},
        {"anos com quadro sem comparativo", "--ini NORV.INI --quadro 5 --anos 2017-2019"_a,
         "--anos vale com --quadro indices, 1, 6 ou 9"},
        {"anos com periodo de dois anos",
         "--ini NORV.INI --quadro indices --anos 2017-2019 --de 01/12/2018 --ate 31/01/2019"_a,
         "com --anos, --de e --ate devem ser do mesmo ano (os mesmos dias e meses são tomados "
         "em cada exercício)"},
    };
    // Each case starts its own process, and SCOPED_TRACE labels any failure with the case name.
    for (const ErroDeUso &c : casos) {
        SCOPED_TRACE(c.caso);
        const Execucao e = executa(c.args);
        // Exit 2 separates usage errors from the exit 1 the tool gives when a database or settings
        // file fails.
        EXPECT_EQ(e.status, 2);
        // Only the first stderr line is compared exactly, with the tool's name as a prefix.
        // Whatever follows it is checked below only for the usage text.
        EXPECT_EQ(e.primeiraLinhaDeErro(),
                  QStringLiteral("norv-ensino-cli: ") + QString::fromUtf8(c.mensagem))
            << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("uso: norv-ensino-cli")));
        // A usage error writes nothing to stdout, not even an empty JSON object.
        EXPECT_TRUE(e.saida.isEmpty());
    }
}

// A period outside the database's fiscal year gives another year's postings or none: the tool
// says so and goes on.
TEST(CliArgumentos, DatesOutsideTheDatabasesFiscalYearAreWarnedAbout) {
    // Unlike the cases above, this needs a real installation, since the warning depends on the
    // database's fiscal year, 2019 here.
    testsupport::InstalacaoTeste inst;
    testecli::preencheUmImposto(inst);
    // 01/12/2018 to 28/02/2019 starts a month before that year, so only part of the period lies
    // outside it.
    const Execucao e =
        executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                 QStringLiteral("1"), QStringLiteral("--de"), QStringLiteral("01/12/2018"),
                 QStringLiteral("--ate"), QStringLiteral("28/02/2019")});
    // The warning does not stop the run: the statement is still produced with status 0.
    EXPECT_EQ(e.status, 0) << e.erros.toStdString();
    // The exact text names both dates and the database's year, so the user can see which part of
    // the period falls outside.
    EXPECT_TRUE(e.erros.contains(QStringLiteral(
        "aviso: O período de 01/12/2018 até 28/02/2019 está em parte fora do exercício 2019 do "
        "banco de dados: este banco só tem os lançamentos de 2019.")))
        << e.erros.toStdString();
    // Same end date with the start moved to 01/01/2019, wholly inside 2019: stderr must then hold
    // no "aviso" at all, not just a different one.
    const Execucao dentro =
        executa({QStringLiteral("--ini"), inst.ini(), QStringLiteral("--quadro"),
                 QStringLiteral("1"), QStringLiteral("--de"), QStringLiteral("01/01/2019"),
                 QStringLiteral("--ate"), QStringLiteral("28/02/2019")});
    EXPECT_EQ(dentro.status, 0);
    EXPECT_FALSE(dentro.erros.contains(QStringLiteral("aviso"))) << dentro.erros.toStdString();
}
