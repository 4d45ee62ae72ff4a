// Fiscal years side by side in the windows: the "Anos" tab of the legal minimums' window (the
// installation's years to choose, each year's figures as that year's own computation, the years
// that cannot be read named in the window, the chart across the years, the choice remembered)
// and a statement's main lines across the years, opened from its window.
#include "host/pasta_programa.h"
#include "host/tdm.h"
#include "platform/widgets/ev_date_edit.h"
#include "settings/preferencias_usuario.h"
#include "statements/catalogo_quadros.h"
#include "statements/comparativo/comparativo_quadros.h"
#include "statements/indices/comparativo_indices.h"
#include "statements/indices/grafico_evolucao.h"
#include "tests/support/instalacao_anos.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/aba_anos.h"
#include "ui/cor_situacao.h"
#include "ui/escolha_anos.h"
#include "ui/frm_compara_quadro.h"
#include "ui/frm_indices.h"
#include "ui/frm_quadro.h"
#include "ui/grafico_linhas.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QComboBox>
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
        testsupport::CriaInstalacaoTresAnos(s_dir->path());
        testsupport::CriaAnoDanificado(s_dir->path(), 2016);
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
            EXPECT_EQ(aba.tbAnos->item(linha, 0)->toolTip(), modelo[i].titulo);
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

// Statement 1's window opens its comparison with its own quarter and unit; the main lines stand
// side by side with each year's figure as that year's own statement gives it and the change in
// the unit and in percent, under each part's name; the damaged year is named.
TEST_F(AbaAnos, AStatementsMainLinesSideBySideFromItsWindow) {
    const InfoQuadro *info = ProcuraQuadro(QStringLiteral("1"));
    ASSERT_NE(info, nullptr);
    TFrmQuadro quadro(*info);
    quadro.show();
    ASSERT_NE(quadro.BtnComparar, nullptr);
    quadro.cbMesRef->setCurrentIndex(0);
    quadro.cbMesRefChange();
    quadro.setGrUnidItemIndex(1);

    bool aberta = false;
    uitest::aoAbrirModal([&](QWidget *w) {
        auto *janela = qobject_cast<TFrmComparaQuadro *>(w);
        ASSERT_NE(janela, nullptr);
        aberta = true;
        EXPECT_EQ(janela->periodo.evDataIni->date(), QDate(2019, 1, 1));
        EXPECT_EQ(janela->periodo.evDataFim->date(), QDate(2019, 3, 31));
        EXPECT_EQ(janela->periodo.unidade(), 1);
        EXPECT_EQ(janela->lstAnos->escolhidos(), QList<int>({2017, 2018, 2019}));
        janela->lstAnos->item(0)->setCheckState(Qt::Checked); // 2016
        janela->BtnCalcularClick();
        ASSERT_TRUE(gravadas.mensagens.empty()) << gravadas.mensagens.front().texto.toStdString();

        const ComparativoQuadro esperado =
            ComparaQuadro(QStringLiteral("1"), {2016, 2017, 2018, 2019}, 0, QDate(2019, 1, 1),
                          QDate(2019, 3, 31), 1000);
        ASSERT_EQ(esperado.anos.size(), 3);
        EXPECT_EQ(janela->lblAusentes->text(),
                  QStringLiteral("Deixados de fora: 2016: ") + esperado.ausentes.value(0).motivo);
        const QTableWidget &tabela = *janela->tbComparativo;
        ASSERT_EQ(tabela.columnCount(), 1 + 3 + 2 * 2);
        EXPECT_EQ(tabela.horizontalHeaderItem(3)->text(),
                  QStringLiteral("Variação 2018\n(R$ 1000)"));
        const QLocale local;
        int linha = 0;
        QString grupo;
        for (qsizetype i = 0; i < esperado.linhas.size(); ++i, ++linha) {
            const LinhaComparada &l = esperado.linhas[i];
            if (l.parte + QStringLiteral(" - ") + l.coluna != grupo) {
                grupo = l.parte + QStringLiteral(" - ") + l.coluna;
                EXPECT_EQ(tabela.item(linha, 0)->text(), grupo);
                ++linha;
            }
            SCOPED_TRACE(l.titulo.toStdString());
            ASSERT_LT(linha, tabela.rowCount());
            EXPECT_EQ(tabela.item(linha, 0)->text().trimmed(), l.titulo);
            for (int a = 0; a < 3; ++a) {
                const std::optional<double> v = esperado.anos[a].valores.value(i);
                const int coluna = a == 0 ? 1 : 3 * a - 1;
                EXPECT_EQ(tabela.item(linha, coluna)->text(),
                          v ? local.toString(*v, 'f', 2) : QString());
                if (a == 0)
                    continue;
                const VariacaoValor var = VariacaoEntre(esperado.anos[a - 1].valores.value(i), v);
                EXPECT_EQ(tabela.item(linha, coluna + 1)->text().remove(QLatin1Char('+')),
                          var.valor ? local.toString(*var.valor, 'f', 2) : QString());
                EXPECT_EQ(tabela.item(linha, coluna + 2)->text().remove(QLatin1Char('+')),
                          var.percentual
                              ? local.toString(*var.percentual, 'f', 2) + QStringLiteral(" %")
                              : QString());
            }
        }
        EXPECT_EQ(linha, tabela.rowCount());
        EXPECT_TRUE(janela->BtnImprimir->isEnabled());
    });
    quadro.BtnCompararClick();
    EXPECT_TRUE(aberta);
}
