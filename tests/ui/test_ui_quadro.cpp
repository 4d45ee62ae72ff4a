// The parameter window on a database of fiscal year 2020 whose only postings are of February:
// quarters, the empty interval, the last-posting refusal, the unit and a typed range.
#include "host/base_calculo.h"
#include "host/versao_relatorio.h"
#include "platform/widgets/ev_date_edit.h"
#include "settings/preferencias_usuario.h"
#include "statements/catalogo_quadros.h"
#include "statements/quadro1/dm_quadro1.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/frm_quadro.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using uitest::MensagensGravadas;
using uitest::PastaProgramaTemporaria;

namespace {

// Looks up the catalogue entry for `id` (such as "1" or "5.1") through ProcuraQuadro, turning the
// Latin-1 literal into a QString; the EXPECT reports an unknown id as a test failure.
const InfoQuadro &quadro(const char *id) {
    const InfoQuadro *q = ProcuraQuadro(QString::fromLatin1(id));
    EXPECT_NE(q, nullptr);
    return *q;
}

// The database is built once for the whole suite, so its one posting is shared by every test. Each
// test gets its own temporary program folder, whose NORV.INI sets QUADRO2=C, and its own message
// recorder, which stands in for the interaction while the test runs.
class JanelaQuadro : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The fiscal year is given as a string. The single posting inserted below gives the tests
        // their last-posting date, 10/02/2020, and the ACUMULADO of 3.0 once it is divided by
        // 1000.
        s_ambiente = std::make_unique<testsupport::AmbienteQuadro>(QStringLiteral("2020"));
        // IPTU collected in February: 3000.00, that is 3.00 in thousands.
        s_ambiente->insere({.balco = QStringLiteral("621200000"),
                            .codre = QStringLiteral("11120111"),
                            .data = QDate(2020, 2, 10),
                            .credito = 3000});
    }
    // Releases the shared environment after the suite's last test, so its database does not
    // outlive the fixture.
    static void TearDownTestSuite() { s_ambiente.reset(); }

    void SetUp() override {
        // The print counter belongs to the suite-wide environment, so it is reset before each
        // test; otherwise a print in one test would break another's `apresentados == 0` checks.
        s_ambiente->saida.apresentados = 0;
        // Puts the known suffix back in the global before each test, so the version captions
        // checked below end with " - Planilha - Versão 2018)" whatever an earlier test left there.
        SufixoVersaoRelatorio = kSufixoVersaoRelatorio;
    }

    // The window as the list opens it: shown, so that it reads the client record and creates
    // its report module.
    std::unique_ptr<TFrmQuadro> abre(const char *id = "1") {
        auto janela = std::make_unique<TFrmQuadro>(quadro(id));
        janela->show();
        // Activating the window as well gives it the keyboard, which the focus checks and the
        // Return key press rely on.
        janela->activateWindow();
        return janela;
    }

    // Static so that SetUpTestSuite and TearDownTestSuite can reach it; it is defined outside the
    // class below.
    static std::unique_ptr<testsupport::AmbienteQuadro> s_ambiente;
    // Members are built in declaration order, so the folder and its NORV.INI exist before the
    // recorder. The window reads [QUELVAR] QUADRO2=C from this file into BaseCalculoQuadro2.
    PastaProgramaTemporaria pasta{"[QUELVAR]\r\nQUADRO2=C\r\n"};
    // Collects every message and question while the test runs, and puts the previous interaction
    // back when the fixture is destroyed.
    MensagensGravadas gravadas;
};

// Out-of-class definition of the static member; it stays empty until SetUpTestSuite fills it.
std::unique_ptr<testsupport::AmbienteQuadro> JanelaQuadro::s_ambiente;

// Checks the state right after show: year 2020 read from the database, the base taken from
// NORV.INI, a module for that year, no quarter chosen, empty dates, unit index 0, Imprimir as the
// default button, a hidden help button and no message.
TEST_F(JanelaQuadro, AoMostrarLeExercicioBaseECriaOModulo) {
    // Set to the opposite of the INI's value, so the check below proves that the window read
    // QUADRO2=C rather than leaving the global as it was.
    BaseCalculoQuadro2 = QStringLiteral("O");
    auto janela = abre();
    EXPECT_EQ(janela->objectName(), QStringLiteral("FrmQuadro1"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("QUADRO 1"));
    EXPECT_EQ(janela->size(), QSize(343, 252));
    EXPECT_EQ(janela->ano(), QStringLiteral("2020"));
    EXPECT_EQ(BaseCalculoQuadro2, QStringLiteral("C"));
    ASSERT_NE(janela->modulo(), nullptr);
    EXPECT_EQ(janela->modulo()->periodo().ano, QStringLiteral("2020"));
    EXPECT_TRUE(janela->modulo()->ppLabelVersao->caption().endsWith(
        QStringLiteral(" - Planilha - Versão 2018)")));
    // Index -1 means no quarter is chosen until the user picks one; item 2 is the third quarter.
    EXPECT_EQ(janela->cbMesRef->currentIndex(), -1);
    EXPECT_EQ(janela->cbMesRef->itemText(2), QStringLiteral("3 - Julho -  Agosto - Setembro"));
    EXPECT_TRUE(janela->evDataIni->isEmpty());
    EXPECT_TRUE(janela->evDataFim->isEmpty());
    EXPECT_EQ(janela->grUnidItemIndex(), 0);
    EXPECT_TRUE(janela->BtnImprimir->isDefault());
    ASSERT_NE(janela->spHelp, nullptr);
    EXPECT_FALSE(janela->spHelp->isVisible());
    EXPECT_TRUE(gravadas.mensagens.empty());
}

TEST_F(JanelaQuadro, SemChaveQuadro2ABaseEOrcamento) {
    // This folder has no NORV.INI, so while it lives the program folder holds no QUADRO2 key, and
    // the window falls back to "O" over the "C" set below.
    PastaProgramaTemporaria semIni;
    BaseCalculoQuadro2 = QStringLiteral("C");
    auto janela = abre();
    EXPECT_EQ(BaseCalculoQuadro2, QStringLiteral("O"));
}

// Each quarter index must fill both dates of that quarter of 2020; for example, index 1 gives
// 01/04/2020 to 30/06/2020.
TEST_F(JanelaQuadro, TrimestrePreencheAsDuasDatas) {
    const struct {
        int indice;
        const char *inicio;
        const char *fim;
    } casos[] = {{0, "01/01/2020", "31/03/2020"},
                 {1, "01/04/2020", "30/06/2020"},
                 {2, "01/07/2020", "30/09/2020"},
                 {3, "01/10/2020", "31/12/2020"}};
    auto janela = abre();
    for (const auto &c : casos) {
        janela->evDataFim->setDate(QDate(2020, 5, 5)); // a typed date is overwritten
        janela->cbMesRef->setCurrentIndex(c.indice);
        // cbMesRefChange is what copies the chosen quarter into the two date fields, so the test
        // calls it after each change of index.
        janela->cbMesRefChange();
        EXPECT_EQ(janela->evDataIni->texto(), QString::fromLatin1(c.inicio)) << c.indice;
        EXPECT_EQ(janela->evDataFim->texto(), QString::fromLatin1(c.fim)) << c.indice;
    }
}

// Only the start date is set, so the interval is incomplete. Printing must give exactly one
// warning, put the focus back on the start date and present nothing.
TEST_F(JanelaQuadro, IntervaloVazioAvisaEFocaDataInicial) {
    auto janela = abre();
    janela->evDataIni->setDate(QDate(2020, 1, 1));
    // The focus is placed on the button first, so the check below proves that the handler moved
    // it.
    janela->BtnImprimir->setFocus();
    janela->BtnImprimirClick();
    ASSERT_EQ(gravadas.mensagens.size(), 1u);
    EXPECT_EQ(gravadas.mensagens[0].texto,
              QStringLiteral("É Necessário Informar um intervalo Válido!"));
    EXPECT_EQ(janela->focusWidget(), janela->evDataIni);
    EXPECT_EQ(s_ambiente->saida.apresentados, 0);
}

// Quarter 1 ends on 31/03/2020, after the only posting of 10/02/2020. Printing is refused with the
// module's last-posting message plus that date, the focus goes to the end date and the window
// stays open.
TEST_F(JanelaQuadro, FimAlemDoUltimoLancamentoRecusaEFocaDataFinal) {
    auto janela = abre();
    janela->cbMesRef->setCurrentIndex(0); // up to 31/03, the last posting is of February
    janela->cbMesRefChange();
    janela->BtnImprimir->setFocus();
    janela->BtnImprimirClick();
    ASSERT_EQ(gravadas.mensagens.size(), 1u);
    // The refusal names the last posting's date.
    EXPECT_EQ(gravadas.mensagens[0].texto,
              TdmRelatorio::mensagemUltimoLancamento() +
                  QStringLiteral("\r\rÚltimo lançamento do Diário KORMAT: 10/02/2020."));
    EXPECT_EQ(janela->focusWidget(), janela->evDataFim);
    EXPECT_EQ(s_ambiente->saida.apresentados, 0);
    EXPECT_TRUE(janela->isVisible());
}

// The quarter fills 01/01 to 31/03, then the end date is retyped as 29/02/2020. With unit index 1
// the divisor is 1000, so the credit of 3000 shows as 3.0 in ACUMULADO, in row SEQ 4 of revenue
// 11120111.
TEST_F(JanelaQuadro, MilReaisEPeriodoDigitado) {
    auto janela = abre();
    janela->cbMesRef->setCurrentIndex(0);
    janela->cbMesRefChange();
    janela->evDataFim->setText(QStringLiteral("29/02/2020")); // typed after the quarter
    janela->setGrUnidItemIndex(1);
    janela->BtnImprimirClick();
    EXPECT_TRUE(gravadas.mensagens.empty());
    ASSERT_EQ(s_ambiente->saida.apresentados, 1);

    // modulo() is cast down to statement 1's module to reach grUnidIndex and the cdsQ1 dataset.
    auto *modulo = static_cast<TdmQuadro1 *>(janela->modulo());
    EXPECT_EQ(modulo->grUnidIndex, 1);
    EXPECT_EQ(modulo->periodo().DivisorUnidade, 1000);
    EXPECT_EQ(modulo->ppPeriodo->caption(), QStringLiteral("Período: 01/01/2020  até  29/02/2020"));
    // locate takes the key fields joined by ';' and one value per field, here SEQ 4 and the
    // revenue code.
    ASSERT_TRUE(
        modulo->cdsQ1.locate(QStringLiteral("SEQ;RECEITA"), {4, QStringLiteral("11120111")}));
    EXPECT_DOUBLE_EQ(modulo->cdsQ1.value(QStringLiteral("ACUMULADO")).toDouble(), 3.0);
    const rpt::Document documento = modulo->documento();
    ASSERT_GT(documento.pageCount(), 0);
    // The unit chosen also appears on the rendered first page as "R$ 1000".
    EXPECT_TRUE(documento.pageTexts(0).contains(QStringLiteral("R$ 1000")));
}

// Each window remembers the period and unit of its last print for the user, and puts them back
// when it opens blank: a quarter for the fiscal year of the database, typed dates only when
// they lie in it. The preview's files are named after the window.
TEST_F(JanelaQuadro, LembraPeriodoEUnidadePorJanela) {
    {
        // The first window prints January to February with unit 1, using the Return key. That
        // print is what leaves the period and unit remembered under Quadro1 for the first case
        // below.
        auto janela = abre("1");
        janela->evDataIni->setDate(QDate(2020, 1, 1));
        janela->evDataFim->setDate(QDate(2020, 2, 29));
        janela->setGrUnidItemIndex(1);
        QTest::keyClick(janela.get(), Qt::Key_Return); // "&Imprimir"
        EXPECT_EQ(s_ambiente->saida.apresentados, 1);
        // The module is identified as "Quadro1", the same naming as the keys given to
        // definePeriodo below.
        EXPECT_EQ(janela->modulo()->identificacao, QStringLiteral("Quadro1"));
    }
    using Periodo = PreferenciasUsuario::Periodo;
    // In the cases below, a stored quarter of 2 comes back as combo index 1 (April to June) with
    // both dates filled, and a stored quarter of 0 means dates instead of a quarter.
    PreferenciasUsuario::definePeriodo(QStringLiteral("Quadro3"), Periodo{2, {}, {}, 1});
    // Typed dates inside 2020 with unit 0 come back exactly as typed, with no quarter chosen.
    PreferenciasUsuario::definePeriodo(QStringLiteral("Quadro4"),
                                       Periodo{0, QDate(2020, 1, 5), QDate(2020, 2, 10), 0});
    // Dates of another fiscal year would print another year's figures.
    PreferenciasUsuario::definePeriodo(QStringLiteral("Quadro5"),
                                       Periodo{0, QDate(2019, 1, 1), QDate(2019, 3, 31), 1});
    // Quadro2 has nothing stored and opens blank. Quadro5's dates lie in 2019, so they are dropped
    // and read "00/00/0000", while its unit 1 is kept.
    const struct {
        const char *id;
        int trimestre;
        const char *de;
        const char *ate;
        int unidade;
    } casos[] = {{"1", -1, "01/01/2020", "29/02/2020", 1},
                 {"2", -1, "00/00/0000", "00/00/0000", 0},
                 {"3", 1, "01/04/2020", "30/06/2020", 1},
                 {"4", -1, "05/01/2020", "10/02/2020", 0},
                 {"5", -1, "00/00/0000", "00/00/0000", 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        auto janela = abre(c.id);
        EXPECT_EQ(janela->cbMesRef->currentIndex(), c.trimestre);
        EXPECT_EQ(janela->evDataIni->texto(), QString::fromLatin1(c.de));
        EXPECT_EQ(janela->evDataFim->texto(), QString::fromLatin1(c.ate));
        EXPECT_EQ(janela->grUnidItemIndex(), c.unidade);
    }
}

TEST_F(JanelaQuadro, QuadroAindaNaoConstruidoNaoImprime) {
    // Every statement of the catalogue is built; a statement without a report module still
    // gets a window that cannot print.
    const InfoQuadro semModulo{
        QStringLiteral("10"), QStringLiteral("QUADRO 10"), QStringLiteral("SEM MÓDULO"), {}, {}};
    // The window is built straight from this entry, which is not in the catalogue, so no report
    // module exists.
    TFrmQuadro janela(semModulo);
    janela.show();
    EXPECT_EQ(janela.modulo(), nullptr);
    EXPECT_FALSE(janela.BtnImprimir->isEnabled());
    // Calling the handler directly gets past the disabled button, and shows that the handler
    // itself does nothing and says nothing without a module.
    janela.BtnImprimirClick();
    EXPECT_TRUE(gravadas.mensagens.empty());
}

// Whether the label shows its whole text: the lines it needs at its width fit its height and
// no word is wider than it.
testing::AssertionResult mostraTudo(const QLabel &rotulo) {
    // contentsRect leaves out the label's margins and frame, so the check uses only the room the
    // text really has.
    const QRect area = rotulo.contentsRect();
    // With word wrap, boundingRect breaks the lines at the label's width. Without it the text is
    // measured as single lines, so any overflow shows up as extra width.
    const int quebra = rotulo.wordWrap() ? int(Qt::TextWordWrap) : 0;
    const QRect precisa =
        rotulo.fontMetrics().boundingRect(area, int(rotulo.alignment()) | quebra, rotulo.text());
    if (precisa.width() <= area.width() && precisa.height() <= area.height())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "needs " << precisa.width() << "x" << precisa.height()
                                       << ", has " << area.width() << "x" << area.height();
}

// Every statement of the catalogue is opened at the fixed 343x252 size, not only statement 1.
TEST_F(JanelaQuadro, CabecalhoInteiroNoTamanhoDaJanela) {
    for (const InfoQuadro &q : CatalogoQuadros()) {
        SCOPED_TRACE(q.caption.toStdString());
        TFrmQuadro janela(q);
        janela.show();
        // Processing events lets the newly shown window lay out its children before their geometry
        // is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(janela.size(), QSize(343, 252));
        EXPECT_FALSE(janela.lblCabecalho->text().isEmpty());
        EXPECT_TRUE(mostraTudo(*janela.lblCabecalho));
        // The heading takes its room from nothing else: every control stays whole inside the
        // window, under the heading.
        const QRect cabecalho(janela.lblCabecalho->mapTo(&janela, QPoint(0, 0)),
                              janela.lblCabecalho->size());
        EXPECT_TRUE(janela.rect().contains(cabecalho));
        for (QWidget *controle : std::initializer_list<QWidget *>{
                 janela.cbMesRef, janela.evDataIni, janela.evDataFim, janela.grUnid,
                 janela.BtnImprimir, janela.btncancel}) {
            // mapTo gives the control's top-left corner in window coordinates, so the control can
            // be compared with the window's rect and with the heading.
            const QRect onde(controle->mapTo(&janela, QPoint(0, 0)), controle->size());
            EXPECT_TRUE(janela.rect().contains(onde)) << controle->objectName().toStdString();
            // A top at or below the heading's bottom edge means the control does not overlap the
            // heading.
            EXPECT_GE(onde.top(), cabecalho.bottom()) << controle->objectName().toStdString();
            // A control shorter than its minimum size hint would be drawn clipped.
            EXPECT_GE(controle->height(), controle->minimumSizeHint().height())
                << controle->objectName().toStdString();
        }
    }
}

// The exit button must hide the window and also release its report module, which leaves modulo()
// null.
TEST_F(JanelaQuadro, SairFechaEDestroiOModulo) {
    auto janela = abre();
    ASSERT_NE(janela->modulo(), nullptr);
    janela->btncancel->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->modulo(), nullptr);
}

} // namespace
