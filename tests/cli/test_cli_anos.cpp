// Fiscal years side by side through the batch tool: "--quadro indices --anos", each year read
// from its own database as its own run reads it.
#include "demo/demo_data.h"
#include "tests/cli/processo_cli.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testecli::Execucao;
using testecli::executa;
using testecli::json;

namespace {

// A demo installation of 2017 (the earlier coding of revenues), 2018 and 2019, the settings on
// 2019; beside them 2015 with a damaged database, 2014 holding a copy of 2018's, no 2016.
class CliAnos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        for (const int ano : {2017, 2018, 2019}) {
            demo::DemoOptions o;
            o.ano = ano;
            o.lancamentos = 1500;
            s_ini = demo::criaInstalacaoDemo(s_dir->path(), o);
        }
        const QString dados = s_dir->filePath(QStringLiteral("dados/NORV_8/"));
        QDir().mkpath(dados + QStringLiteral("ARQ2015"));
        QFile lixo(dados + QStringLiteral("ARQ2015/NORV2015.FDB"));
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(8192, 'x'));
        lixo.close();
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

    static QStringList args(const QString &ini, const QString &resto) {
        return QStringList{QStringLiteral("--ini"), ini, QStringLiteral("--quadro"),
                           QStringLiteral("indices")} +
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
    const Execucao c = executa(args(s_ini, QStringLiteral("--anos 2017,2019")));
    ASSERT_EQ(c.status, 0) << c.erros.toStdString();
    EXPECT_EQ(arquivos(), antes);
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
