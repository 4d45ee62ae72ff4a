// Fiscal years side by side through the batch tool: "--quadro indices --anos", each year read
// from its own database as its own run reads it.
#include "tests/cli/processo_cli.h"
#include "tests/support/instalacao_anos.h"
#include "tests/support/statements/texto_pdf.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testecli::Execucao;
using testecli::executa;
using testecli::json;
using testsupport::LinhaCom;

namespace {

// A demo installation of 2017 (the earlier coding of revenues), 2018 and 2019, the settings on
// 2019; beside them 2015 with a damaged database, 2014 holding a copy of 2018's, no 2016.
class CliAnos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        s_ini = testsupport::CriaInstalacaoTresAnos(s_dir->path());
        testsupport::CriaAnoDanificado(s_dir->path(), 2015);
        const QString dados = testsupport::PastaDadosDemo(s_dir->path());
        QDir().mkpath(dados + QStringLiteral("ARQ2014"));
        ASSERT_TRUE(QFile::copy(dados + QStringLiteral("ARQ2018/NORV2018.FDB"),
                                dados + QStringLiteral("ARQ2014/NORV2014.FDB")));
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }

    // The same installation with the settings file on another year: that year's own run.
    static QString iniDoAno(int ano) {
        const QString pasta = s_dir->filePath(QStringLiteral("ini") + QString::number(ano));
        QDir().mkpath(pasta);
        QFile origem(s_ini);
        EXPECT_TRUE(origem.open(QIODevice::ReadOnly));
        QString texto = QString::fromLatin1(origem.readAll());
        texto.replace(QRegularExpression(QStringLiteral("Ano=\\d+")),
                      QStringLiteral("Ano=") + QString::number(ano));
        QFile destino(pasta + QStringLiteral("/NORV.INI"));
        EXPECT_TRUE(destino.open(QIODevice::WriteOnly));
        destino.write(texto.toLatin1());
        return destino.fileName();
    }

    static QStringList args(const QString &ini, const QString &resto,
                            const QString &quadro = QStringLiteral("indices")) {
        return QStringList{QStringLiteral("--ini"), ini, QStringLiteral("--quadro"), quadro} +
               resto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    // Every file of the data folders but the databases (whose header the engine rewrites at
    // every attachment, even a read-only one), with its size and contents' last change.
    static QStringList arquivos() {
        QStringList lista;
        QDirIterator it(s_dir->filePath(QStringLiteral("dados")), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            if (f.suffix() == QStringLiteral("FDB"))
                continue;
            lista << f.filePath() + QLatin1Char(' ') + QString::number(f.size()) +
                         QLatin1Char(' ') + f.lastModified().toString(Qt::ISODateWithMs);
        }
        lista.sort();
        return lista;
    }

    static inline QTemporaryDir *s_dir = nullptr;
    static inline QString s_ini;
};

} // namespace

// Each year in the comparison is exactly that year's own run of the same days and months (2017
// with its earlier coding of revenues), the years that cannot be read are named with their
// reason and left out, and the change of each percentage is in percentage points.
TEST_F(CliAnos, EachYearIsItsOwnRunAndTheUnreadableOnesAreNamed) {
    const Execucao c = executa(args(s_ini, QStringLiteral("--anos 2014-2019 --trimestre 2")));
    ASSERT_EQ(c.status, 0) << c.erros.toStdString();
    const QJsonObject raiz = json(c);
    EXPECT_EQ(raiz.value(QStringLiteral("quadro")).toString(), QStringLiteral("indices"));
    const QJsonArray anos = raiz.value(QStringLiteral("anos")).toArray();
    ASSERT_EQ(anos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QJsonObject ano = anos[i].toObject();
        const int exercicio = 2017 + i;
        SCOPED_TRACE(exercicio);
        EXPECT_EQ(ano.take(QStringLiteral("exercicio")).toInt(), exercicio);
        const Execucao proprio =
            executa(args(iniDoAno(exercicio), QStringLiteral("--trimestre 2")));
        ASSERT_EQ(proprio.status, 0) << proprio.erros.toStdString();
        EXPECT_EQ(ano, json(proprio));
        EXPECT_EQ(ano.value(QStringLiteral("de")).toString(),
                  QStringLiteral("01/04/") + QString::number(exercicio));
    }

    const QJsonArray ausentes = raiz.value(QStringLiteral("ausentes")).toArray();
    ASSERT_EQ(ausentes.size(), 3);
    const struct {
        int ano;
        const char *motivo;
    } esperados[] = {{2014, "é do exercício 2018 no cadastro do cliente"},
                     {2015, "não pôde ser aberta"},
                     {2016, "base de dados não encontrada"}};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject a = ausentes[i].toObject();
        EXPECT_EQ(a.value(QStringLiteral("exercicio")).toInt(), esperados[i].ano);
        EXPECT_TRUE(a.value(QStringLiteral("motivo"))
                        .toString()
                        .contains(QString::fromUtf8(esperados[i].motivo)))
            << a.value(QStringLiteral("motivo")).toString().toStdString();
        EXPECT_TRUE(c.erros.contains(QStringLiteral("aviso: exercício ") +
                                     QString::number(esperados[i].ano) +
                                     QStringLiteral(" deixado de fora: ")));
    }

    // 2018 against 2017, MDE committed: the difference of the two percentages.
    const QJsonObject variacao =
        raiz.value(QStringLiteral("variacoes")).toArray().first().toObject();
    EXPECT_EQ(variacao.value(QStringLiteral("de")).toInt(), 2017);
    EXPECT_EQ(variacao.value(QStringLiteral("para")).toInt(), 2018);
    const auto percentual = [&](int i) {
        return anos[i]
            .toObject()
            .value(QStringLiteral("indices"))
            .toArray()
            .first()
            .toObject()
            .value(QStringLiteral("empenhado"))
            .toObject()
            .value(QStringLiteral("percentual"))
            .toDouble();
    };
    EXPECT_NEAR(variacao.value(QStringLiteral("indices"))
                    .toArray()
                    .first()
                    .toObject()
                    .value(QStringLiteral("empenhado"))
                    .toDouble(),
                percentual(1) - percentual(0), 0.005);
}

// No year's figures land in the settings year's data folder (the statements' cache files): the
// comparison leaves every file of the installation as it was.
TEST_F(CliAnos, TheComparisonChangesNoFile) {
    const QStringList antes = arquivos();
    for (const QString &quadro : {QStringLiteral("indices"), QStringLiteral("9")}) {
        const Execucao c = executa(args(s_ini, QStringLiteral("--anos 2017,2019"), quadro));
        ASSERT_EQ(c.status, 0) << c.erros.toStdString();
        EXPECT_EQ(arquivos(), antes) << quadro.toStdString();
    }
}

// CSV: a row per indicator column and measure, a column per year; no year readable: refused.
TEST_F(CliAnos, CsvHasAColumnPerYearAndNoYearIsRefused) {
    const Execucao c =
        executa(args(s_ini, QStringLiteral("--anos 2016-2018 --trimestre 1 --formato csv")));
    ASSERT_EQ(c.status, 0) << c.erros.toStdString();
    const QStringList linhas =
        QString::fromUtf8(c.saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.first().trimmed(),
              QStringLiteral("CODIGO;TITULO;MINIMO;COLUNA;MEDIDA;2017;2018"));
    // Four indicators, ten columns in all, five measures each.
    EXPECT_EQ(linhas.size(), 1 + 10 * 5);

    const Execucao nenhum = executa(args(s_ini, QStringLiteral("--anos 2010-2012")));
    EXPECT_EQ(nenhum.status, 3);
    EXPECT_TRUE(nenhum.erros.contains(QStringLiteral("nenhum dos exercícios pôde ser lido")));
    EXPECT_TRUE(nenhum.saida.isEmpty());
}

namespace {

// A figure of a statement's own JSON: the field of the first row of its dataset whose key field
// holds `chave`; Statement 9's part A keeps its amounts as the text it prints.
std::optional<double> valorProprio(const QJsonObject &proprio, const char *dataset,
                                   const char *campoChave, int chave, const char *campo) {
    const QJsonArray linhas = proprio.value(QStringLiteral("datasets"))
                                  .toObject()
                                  .value(QString::fromLatin1(dataset))
                                  .toArray();
    for (const QJsonValue &l : linhas) {
        const QJsonObject o = l.toObject();
        if (o.value(QString::fromLatin1(campoChave)).toInt() != chave)
            continue;
        const QJsonValue v = o.value(QString::fromLatin1(campo));
        if (v.isString())
            return QLocale().toDouble(v.toString());
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }
    return std::nullopt;
}

} // namespace

// Statements 1, 6 and 9: each compared year is that year's own run of the same days and months
// (2017 with the earlier coding), its main lines are read from it, the changes are in reais
// and percent, and the years that cannot be read are named and left out.
TEST_F(CliAnos, EachYearOfAStatementIsItsOwnRun) {
    const struct {
        const char *quadro;
        const char *parte, *titulo, *coluna;
        const char *dataset, *campoChave;
        int chave;
        const char *campo;
    } casos[] = {
        {"1", "A) RECEITAS TOTAIS DE IMPOSTOS E TRANSFERÊNCIAS", "TOTAL DE RECEITAS",
         "Arrecadação até o Período", "cdsQ1", "SEQ", 50, "ACUMULADO"},
        {"1", "B) DEDUÇÕES PARA FORMAÇÃO DO FUNDEB", "FEDERAIS", "Previsão Atualizada do Exercício",
         "cdsQ1", "SEQ", 62, "PREV_ATUAL"},
        {"6", "DESPESAS LÍQUIDAS", "ENSINO FUNDAMENTAL", "Despesa Empenhada", "cdsQ6C", "ORDEM", 30,
         "EMPENHADO"},
        {"9", "RECEITAS DE IMPOSTOS", "Total da Receita de Impostos", "Valor", "cdsQ9A1", "SEQ", 3,
         "VALOR"},
        {"9", "Recursos Próprios - Ed. Básica", "Recursos Próprios - Ed. Básica", "Pago", "cdsQ9B",
         "ORDEM", 1, "PAGO"},
    };
    QString quadroLido;
    QJsonObject comparativo;
    QList<QJsonObject> proprios;
    for (const auto &c : casos) {
        const QString quadro = QString::fromLatin1(c.quadro);
        SCOPED_TRACE(std::string(c.quadro) + " " + c.titulo);
        if (quadro != quadroLido) {
            quadroLido = quadro;
            // Each year's own run first: Statement 1's own print numbers the revenue codes,
            // which a comparison, reading only, leaves as they are.
            proprios.clear();
            for (const int exercicio : {2017, 2018, 2019}) {
                const Execucao proprio =
                    executa(args(iniDoAno(exercicio), QStringLiteral("--trimestre 2"), quadro));
                ASSERT_EQ(proprio.status, 0) << proprio.erros.toStdString();
                proprios.append(json(proprio));
            }
            const Execucao e =
                executa(args(s_ini, QStringLiteral("--anos 2014-2019 --trimestre 2"), quadro));
            ASSERT_EQ(e.status, 0) << e.erros.toStdString();
            comparativo = json(e);
            EXPECT_EQ(comparativo.value(QStringLiteral("quadro")).toString(), quadro);
            const QJsonArray anos = comparativo.value(QStringLiteral("anos")).toArray();
            ASSERT_EQ(anos.size(), 3);
            for (int i = 0; i < 3; ++i) {
                QJsonObject ano = anos[i].toObject();
                EXPECT_EQ(ano.take(QStringLiteral("exercicio")).toInt(), 2017 + i);
                EXPECT_EQ(ano, proprios[i]) << 2017 + i;
            }
            QList<int> ausentes;
            for (const QJsonValue &a : comparativo.value(QStringLiteral("ausentes")).toArray())
                ausentes.append(a.toObject().value(QStringLiteral("exercicio")).toInt());
            EXPECT_EQ(ausentes, QList<int>({2014, 2015, 2016}));
        }

        QJsonObject linha;
        for (const QJsonValue &l : comparativo.value(QStringLiteral("linhas")).toArray()) {
            const QJsonObject o = l.toObject();
            if (o.value(QStringLiteral("parte")).toString() == QString::fromUtf8(c.parte) &&
                o.value(QStringLiteral("titulo")).toString() == QString::fromUtf8(c.titulo) &&
                o.value(QStringLiteral("coluna")).toString() == QString::fromUtf8(c.coluna))
                linha = o;
        }
        ASSERT_FALSE(linha.isEmpty());
        const QJsonArray valores = linha.value(QStringLiteral("valores")).toArray();
        ASSERT_EQ(valores.size(), 3);
        QList<double> lidos;
        for (int i = 0; i < 3; ++i) {
            const std::optional<double> proprio =
                valorProprio(proprios[i], c.dataset, c.campoChave, c.chave, c.campo);
            ASSERT_TRUE(proprio.has_value()) << 2017 + i;
            // Each coding finds its year's postings: none of the years reads zero.
            EXPECT_NE(*proprio, 0) << 2017 + i;
            EXPECT_DOUBLE_EQ(valores[i].toDouble(), *proprio) << 2017 + i;
            lidos.append(*proprio);
        }
        // 2018 against 2017: in reais and in percent of 2017's figure.
        const QJsonObject variacao =
            comparativo.value(QStringLiteral("variacoes"))
                .toArray()
                .first()
                .toObject()
                .value(QStringLiteral("linhas"))
                .toArray()[linha.value(QStringLiteral("linha")).toInt() - 1]
                .toObject();
        EXPECT_NEAR(variacao.value(QStringLiteral("valor")).toDouble(), lidos[1] - lidos[0], 0.005);
        EXPECT_NEAR(variacao.value(QStringLiteral("percentual")).toDouble(),
                    (lidos[1] - lidos[0]) / std::abs(lidos[0]) * 100, 0.005);
    }
}

// The reports: the statement's comparison with its title, its parts and columns as headings
// over the years, the years left out named; the legal minimums' on one page with the changes
// in percentage points. The spreadsheet: a column per year.
TEST_F(CliAnos, TheReportsNameTheYearsAndTheYearsLeftOut) {
    const QString pdf = s_dir->filePath(QStringLiteral("q6.pdf"));
    const Execucao e = executa(
        args(s_ini, QStringLiteral("--anos 2016-2019 --trimestre 2 --formato pdf --saida ") + pdf,
             QStringLiteral("6")));
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    const auto texto = [](const QString &arquivo) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(60000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    };
    const QString q6 = texto(pdf);
    EXPECT_TRUE(q6.contains(QStringLiteral("Quadro 6 - Comparativo")));
    EXPECT_TRUE(q6.contains(QStringLiteral("Aplicação dos Recursos Próprios em Ensino - linhas "
                                           "principais, exercício a exercício")));
    EXPECT_TRUE(q6.contains(QStringLiteral("Período: 01/04 até 30/06 de 2017 a 2019")));
    EXPECT_TRUE(q6.contains(QStringLiteral("Deixados de fora: 2016 (base de dados não encontrada")))
        << q6.toStdString();
    EXPECT_EQ(LinhaCom(q6, QStringLiteral("DESPESAS LÍQUIDAS - Despesa Empenhada")),
              QStringLiteral("DESPESAS LÍQUIDAS - Despesa Empenhada 2017 2018 2019"));

    // A signature file of the settings year still to be imported into its database: the
    // frame, on the last year's database opened read-only, leaves it for that year's own print.
    const QString assinatura =
        s_dir->filePath(QStringLiteral("dados/NORV_8/ARQ2019/ASSINATURA_RELATORIO.XML"));
    QFile local(assinatura);
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("<DATAPACKET/>");
    local.close();
    const QString indices = s_dir->filePath(QStringLiteral("indices.pdf"));
    const Execucao i =
        executa(args(s_ini, QStringLiteral("--anos 2017-2019 --formato pdf --saida ") + indices));
    EXPECT_TRUE(QFile::exists(assinatura));
    QFile::remove(assinatura);
    ASSERT_EQ(i.status, 0) << i.erros.toStdString();
    const QString ti = texto(indices);
    EXPECT_EQ(ti.count(QLatin1Char('\f')), 1) << "one page";
    EXPECT_TRUE(ti.contains(QStringLiteral("Índices Legais - Comparativo")));
    EXPECT_TRUE(ti.contains(QStringLiteral(" p.p."))) << ti.toStdString();
    EXPECT_FALSE(ti.contains(QStringLiteral("Deixados de fora")));

    const Execucao csv =
        executa(args(s_ini, QStringLiteral("--anos 2017,2019 --trimestre 1 --formato csv"),
                     QStringLiteral("9")));
    ASSERT_EQ(csv.status, 0) << csv.erros.toStdString();
    EXPECT_EQ(QString::fromUtf8(csv.saida)
                  .section(QLatin1Char('\n'), 0, 0)
                  .trimmed()
                  .remove(QChar(0xFEFF)),
              QStringLiteral("LINHA;PARTE;TITULO;NIVEL;COLUNA;MEDIDA;2017;2019"));
}
