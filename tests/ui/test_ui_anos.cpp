// The "Anos" tab of the legal minimums' window: the installation's years to choose, each year's
// figures as that year's own computation, the years that cannot be read named in the window,
// the chart across the years, and the choice remembered.
#include "demo/demo_data.h"
#include "host/pasta_programa.h"
#include "host/tdm.h"
#include "platform/widgets/ev_date_edit.h"
#include "settings/preferencias_usuario.h"
#include "statements/indices/comparativo_indices.h"
#include "statements/indices/grafico_evolucao.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/aba_anos.h"
#include "ui/cor_situacao.h"
#include "ui/escolha_anos.h"
#include "ui/frm_indices.h"
#include "ui/grafico_linhas.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using uitest::MensagensGravadas;

namespace {

// A demo installation of 2017 (the earlier coding of revenues), 2018 and 2019, the settings on
// 2019, and beside them 2016 with a damaged database.
class AbaAnos : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        for (const int ano : {2017, 2018, 2019}) {
            demo::DemoOptions o;
            o.ano = ano;
            o.lancamentos = 1500;
            demo::criaInstalacaoDemo(s_dir->path(), o);
        }
        const QString dados = s_dir->filePath(QStringLiteral("dados/NORV_8/ARQ2016"));
        QDir().mkpath(dados);
        QFile lixo(dados + QStringLiteral("/NORV2016.FDB"));
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(8192, 'x'));
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override {
        DefinePastaPrograma(s_dir->path() + QLatin1Char('/'));
        tdm.abreConexao();
        janela = std::make_unique<TFrmIndices>();
        janela->show();
        janela->pcIndices->setCurrentIndex(2);
    }
    void TearDown() override {
        janela.reset();
        DefinePastaPrograma(QString());
    }

    static inline QTemporaryDir *s_dir = nullptr;
    MensagensGravadas gravadas;
    Tdm tdm;
    std::unique_ptr<TFrmIndices> janela;
};

QString percentual(const ResultadoIndice &r) {
    return r.percentual ? QLocale().toString(*r.percentual, 'f', 2) + QStringLiteral(" %")
                        : QStringLiteral("sem base");
}

} // namespace

// The years found are offered, the settings year and the two before it checked; each year's
// column shows that year's own figures for the same quarter, with the change in percentage
// points between them; the damaged year is named under the table; the chart draws one line per
// indicator with a point per year read.
TEST_F(AbaAnos, EachYearAsItsOwnComputationTheUnreadableOneNamedAndCharted) {
    TAbaAnos &aba = *janela->abaAnos;
    EXPECT_TRUE(aba.BtnCalcularAnos->isDefault()) << "Enter computes on this tab";
    ASSERT_EQ(aba.lstAnos->count(), 4);
    EXPECT_EQ(aba.lstAnos->escolhidos(), QList<int>({2017, 2018, 2019}));
    aba.lstAnos->item(0)->setCheckState(Qt::Checked); // 2016
    aba.periodo.cbMesRef->setCurrentIndex(1);
    aba.periodo.trimestreEscolhido(QStringLiteral("2019"));
    janela->BtnCalcularAnosClick();
    ASSERT_TRUE(gravadas.mensagens.empty()) << gravadas.mensagens.front().texto.toStdString();

    const ComparativoIndices esperado =
        ComparaIndices({2016, 2017, 2018, 2019}, 0, QDate(2019, 4, 1), QDate(2019, 6, 30), 1);
    ASSERT_EQ(esperado.anos.size(), 3);
    ASSERT_EQ(esperado.ausentes.size(), 1);
    EXPECT_TRUE(aba.lblAusentes->isVisibleTo(&aba));
    EXPECT_EQ(aba.lblAusentes->text(),
              QStringLiteral("Deixados de fora: 2016: ") + esperado.ausentes.first().motivo);
    EXPECT_TRUE(aba.lblAnos->text().startsWith(
        QStringLiteral("Exercícios 2017 (01/04 a 30/06), 2018 (01/04 a 30/06)")));

    // Year, change, year, change, year after the indicator, column and minimum.
    ASSERT_EQ(aba.tbAnos->columnCount(), 3 + 5);
    EXPECT_EQ(aba.tbAnos->horizontalHeaderItem(4)->text(), QStringLiteral("Variação\n2017→2018"));
    int linha = 0;
    const QList<IndiceLegal> &modelo = esperado.anos.first().indices;
    for (qsizetype i = 0; i < modelo.size(); ++i) {
        for (qsizetype c = 0; c < modelo[i].colunas.size(); ++c, ++linha) {
            SCOPED_TRACE(linha);
            ASSERT_LT(linha, aba.tbAnos->rowCount());
            EXPECT_EQ(aba.tbAnos->item(linha, 0)->text(), modelo[i].titulo);
            for (int a = 0; a < 3; ++a) {
                const ResultadoIndice &r = esperado.anos[a].indices[i].colunas[c].resultado;
                const QTableWidgetItem *celula = aba.tbAnos->item(linha, 3 + 2 * a);
                EXPECT_TRUE(celula->text().startsWith(QStringLiteral("● ") + percentual(r)))
                    << celula->text().toStdString();
                EXPECT_EQ(celula->foreground().color(), CorDaSituacao(r.situacao));
                if (a == 0)
                    continue;
                const std::optional<double> variacao =
                    VariacaoEmPontos(esperado.anos[a - 1].indices[i].colunas[c].resultado, r);
                EXPECT_EQ(aba.tbAnos->item(linha, 2 + 2 * a)->text().isEmpty(), !variacao);
                if (variacao) {
                    EXPECT_TRUE(aba.tbAnos->item(linha, 2 + 2 * a)
                                    ->text()
                                    .endsWith(QLocale().toString(*variacao, 'f', 2) +
                                              QStringLiteral(" p.p.")));
                }
            }
        }
    }
    EXPECT_EQ(linha, aba.tbAnos->rowCount());

    // One line per indicator (committed, and the transfer's value), a point per year read.
    auto *eixo =
        qobject_cast<QBarCategoryAxis *>(aba.grafico->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(eixo, nullptr);
    EXPECT_EQ(eixo->categories(), QStringList({"2017", "2018", "2019"}));
    EXPECT_EQ(aba.grafico->grafico().lines.size(), modelo.size());
    for (qsizetype i = 0; i < modelo.size(); ++i) {
        const IndiceLegal &indice = modelo[i];
        const QString coluna = indice.colunas.first().nome;
        const QString nome = NomeLinhaEvolucao({indice.codigo, coluna});
        SCOPED_TRACE(nome.toStdString());
        QList<QPointF> pontos;
        for (const QLineSeries *s : aba.grafico->series(nome))
            pontos += s->points();
        QList<QPointF> esperados;
        for (int a = 0; a < 3; ++a) {
            for (const ColunaIndice &c : esperado.anos[a].indices[i].colunas) {
                if (c.nome == coluna && c.resultado.percentual)
                    esperados.append(QPointF(a, *c.resultado.percentual));
            }
        }
        EXPECT_FALSE(esperados.isEmpty());
        EXPECT_EQ(pontos, esperados);
    }
    EXPECT_TRUE(aba.BtnImprimirAnos->isEnabled());

    // The years and the quarter are remembered for the next time the window opens.
    EXPECT_EQ(PreferenciasUsuario::anos(QStringLiteral("IndicesAnos")),
              QList<int>({2016, 2017, 2018, 2019}));
    TFrmIndices outra;
    outra.show();
    outra.pcIndices->setCurrentIndex(2);
    EXPECT_EQ(outra.abaAnos->lstAnos->escolhidos(), QList<int>({2016, 2017, 2018, 2019}));
    EXPECT_EQ(outra.abaAnos->periodo.cbMesRef->currentIndex(), 1);
}

// What the same days and months of each year cannot be: refused before any year is read, the
// focus on the first date.
TEST_F(AbaAnos, PeriodsThatCannotBeComparedAreRefused) {
    const struct {
        QDate de;
        QDate ate;
        const char *mensagem;
    } casos[] = {
        {QDate(2019, 3, 1), QDate(), "É Necessário Informar um intervalo Válido!"},
        {QDate(2019, 6, 30), QDate(2019, 4, 1), "é posterior à data final"},
        {QDate(2019, 3, 1), QDate(2020, 2, 1), "dentro de um mesmo ano"},
    };
    TAbaAnos &aba = *janela->abaAnos;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        gravadas.mensagens.clear();
        aba.periodo.evDataIni->setDate(caso.de);
        aba.periodo.evDataFim->setDate(caso.ate);
        aba.mostra(nullptr);
        janela->BtnCalcularAnosClick();
        ASSERT_EQ(gravadas.mensagens.size(), 1u);
        EXPECT_TRUE(gravadas.mensagens.front().texto.contains(QString::fromUtf8(caso.mensagem)));
        EXPECT_EQ(aba.tbAnos->rowCount(), 0);
        EXPECT_EQ(janela->comparativo(), nullptr);
    }
}
