// The period rules of the windows that choose a period, on a database of fiscal year 2019 with
// a tax collected in January and a posting in December (so that the last-posting check passes
// for every month): a reversed period is refused naming both dates, a date typed without its
// year takes the fiscal year, and a period wholly or partly outside the fiscal year is printed
// only when the user confirms.
#include "host/base_calculo.h"
#include "host/versao_relatorio.h"
#include "platform/widgets/ev_date_edit.h"
#include "statements/catalogo_quadros.h"
#include "statements/quadro1/dm_quadro1.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/frm_indices.h"
#include "ui/frm_quadro.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

using uitest::MensagensGravadas;
using uitest::PastaProgramaTemporaria;

namespace {

class PeriodoDaJanela : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_ambiente = std::make_unique<testsupport::AmbienteQuadro>();
        s_ambiente->insere(testsupport::Arrecadacao(testsupport::Codigos2018().imposto, 1000));
        s_ambiente->insere(testsupport::Arrecadacao(testsupport::Codigos2018().imposto, 1,
                                                    QString(), QString(), QDate(2019, 12, 20)));
    }
    static void TearDownTestSuite() { s_ambiente.reset(); }
    void SetUp() override {
        s_ambiente->saida.apresentados = 0;
        SufixoVersaoRelatorio = kSufixoVersaoRelatorio;
    }

    static std::unique_ptr<testsupport::AmbienteQuadro> s_ambiente;
    PastaProgramaTemporaria pasta{"[QUELVAR]\r\nQUADRO2=O\r\n"};
    MensagensGravadas gravadas;
};

std::unique_ptr<testsupport::AmbienteQuadro> PeriodoDaJanela::s_ambiente;

struct CasoPeriodo {
    const char *caso;
    const char *inicio; // as typed
    const char *fim;
    bool resposta;        // to the question, if one comes
    const char *recusa;   // the message, or null
    const char *pergunta; // the beginning of the question, or null
    const char *periodo;  // the printed period label, or null when nothing is printed
};

const CasoPeriodo kCasos[] = {
    {"reversed", "31/12/2019", "01/10/2019", false,
     "A data inicial (31/12/2019) é posterior à data final (01/10/2019).", nullptr, nullptr},
    {"start without its year", "0110", "31/12/2019", false, nullptr, nullptr,
     "Período: 01/10/2019  até  31/12/2019"},
    {"both without their year", "01/10", "3112", false, nullptr, nullptr,
     "Período: 01/10/2019  até  31/12/2019"},
    {"a day of its own", "15/03/2019", "15/03/2019", false, nullptr, nullptr,
     "Período: 15/03/2019  até  15/03/2019"},
    {"the whole fiscal year", "01/01/2019", "31/12/2019", false, nullptr, nullptr,
     "Período: 01/01/2019  até  31/12/2019"},
    {"an earlier year, not confirmed", "01/10/2018", "31/12/2018", false, nullptr,
     "O período de 01/10/2018 até 31/12/2018 está fora do exercício 2019 do banco de dados",
     nullptr},
    {"an earlier year, confirmed", "01/10/2018", "31/12/2018", true, nullptr,
     "O período de 01/10/2018 até 31/12/2018 está fora do exercício 2019 do banco de dados",
     "Período: 01/10/2018  até  31/12/2018"},
    {"starting the year before", "31/12/2018", "31/01/2019", false, nullptr,
     "O período de 31/12/2018 até 31/01/2019 está em parte fora do exercício 2019", nullptr},
    {"ending the year after", "01/12/2019", "01/01/2020", false, nullptr,
     "O período de 01/12/2019 até 01/01/2020 está em parte fora do exercício 2019", nullptr},
    {"a later year, reversed", "01/02/2020", "01/01/2020", false,
     "A data inicial (01/02/2020) é posterior à data final (01/01/2020).", nullptr, nullptr},
};

TEST_F(PeriodoDaJanela, TheStatementWindowKeepsThePeriodRules) {
    for (const CasoPeriodo &c : kCasos) {
        SCOPED_TRACE(c.caso);
        gravadas.mensagens.clear();
        gravadas.perguntas.clear();
        gravadas.resposta = c.resposta;
        s_ambiente->saida.apresentados = 0;
        TFrmQuadro janela(*ProcuraQuadro(QStringLiteral("1")));
        janela.show();
        janela.activateWindow();
        janela.evDataIni->setText(QString::fromUtf8(c.inicio));
        janela.evDataFim->setText(QString::fromUtf8(c.fim));
        janela.BtnImprimir->setFocus();
        janela.BtnImprimirClick();

        ASSERT_EQ(gravadas.mensagens.size(), c.recusa ? 1u : 0u);
        if (c.recusa) {
            EXPECT_EQ(gravadas.mensagens[0].texto, QString::fromUtf8(c.recusa));
        }
        ASSERT_EQ(gravadas.perguntas.size(), c.pergunta ? 1u : 0u);
        if (c.pergunta) {
            EXPECT_TRUE(gravadas.perguntas[0].startsWith(QString::fromUtf8(c.pergunta)))
                << gravadas.perguntas[0].toStdString();
            EXPECT_TRUE(gravadas.perguntas[0].contains(
                QStringLiteral("este banco só tem os lançamentos de 2019")));
        }
        EXPECT_EQ(s_ambiente->saida.apresentados, c.periodo ? 1 : 0);
        if (c.periodo) {
            EXPECT_EQ(janela.modulo()->ppPeriodo->caption(), QString::fromUtf8(c.periodo));
        } else {
            EXPECT_EQ(janela.focusWidget(), janela.evDataIni);
        }
    }
}

// The empty date field's calendar opens on the fiscal year, not on the calendar's.
TEST_F(PeriodoDaJanela, TheCalendarOpensOnTheFiscalYear) {
    TFrmQuadro janela(*ProcuraQuadro(QStringLiteral("1")));
    janela.show();
    janela.evDataIni->abreCalendario();
    EXPECT_EQ(janela.evDataIni->calendario()->selectedDate().year(), 2019);
    EXPECT_EQ(janela.evDataIni->calendario()->yearShown(), 2019);
    janela.evDataIni->calendario()->hide();
}

// The legal minimums' window keeps the same rules: a reversed period computes nothing.
TEST_F(PeriodoDaJanela, TheLegalMinimumsWindowKeepsThemToo) {
    TFrmIndices janela;
    janela.show();
    janela.evDataIni->setText(QStringLiteral("31/12/2019"));
    janela.evDataFim->setText(QStringLiteral("01/10/2019"));
    janela.BtnCalcularClick();
    ASSERT_EQ(gravadas.mensagens.size(), 1u);
    EXPECT_EQ(gravadas.mensagens[0].texto,
              QStringLiteral("A data inicial (31/12/2019) é posterior à data final (01/10/2019)."));
    EXPECT_EQ(janela.tbIndices->rowCount(), 0);

    // A date without its year is of 2019; a period of 2018 is asked about, and not computed
    // when the answer is no.
    gravadas.mensagens.clear();
    janela.evDataIni->setText(QStringLiteral("0110"));
    janela.evDataFim->setText(QStringLiteral("31/12/2018"));
    janela.BtnCalcularClick();
    EXPECT_EQ(janela.evDataIni->texto(), QStringLiteral("01/10/2019"));
    ASSERT_EQ(gravadas.mensagens.size(), 1u);
    EXPECT_EQ(gravadas.mensagens[0].texto,
              QStringLiteral("A data inicial (01/10/2019) é posterior à data final (31/12/2018)."));
    gravadas.mensagens.clear();
    janela.evDataIni->setText(QStringLiteral("01/10/2018"));
    janela.BtnCalcularClick();
    EXPECT_TRUE(gravadas.mensagens.empty());
    ASSERT_EQ(gravadas.perguntas.size(), 1u);
    EXPECT_TRUE(gravadas.perguntas[0].contains(QStringLiteral("fora do exercício 2019")));
    EXPECT_EQ(janela.tbIndices->rowCount(), 0);
}

} // namespace
