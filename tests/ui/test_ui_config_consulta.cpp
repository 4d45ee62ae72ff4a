/*
 * Tests the chart-of-accounts query window against ledger rows that SetUp inserts. It checks
 * subfunction searches with their status line, grid rows and total, and the width and alignment of
 * the balance column at two window sizes. It also checks the field rules that refuse a search
 * before it reaches the database, a query that fails inside the database, and Enter and arrow-key
 * movement between fields. Every search runs under the recorded wait window, so the tests count
 * how often it opened and closed.
 */
#include "test_ui_config_ambiente.h"

#include "platform/widgets/ev_date_edit.h"
#include "ui/frm_consulta_contas.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class ConfigConsulta : public ConfigTest {
protected:
    // l is reused, so each insert keeps every field not reassigned; the second row differs from
    // the first only in debit and credit, and the third keeps function 12.
    void SetUp() override {
        ConfigTest::SetUp();
        testsupport::Lancamento l;
        l.balco = QStringLiteral("621200000");
        l.credito = 100;
        l.cdfuncao = 12;
        l.cdsubfuncao = 361;
        banco().insere(l);
        l.debito = 1334.56;
        l.credito = 0;
        banco().insere(l); // same group: 100 - 1334.56
        l.balco = QStringLiteral("621300000");
        l.debito = 0;
        l.credito = 50;
        l.cdsubfuncao = 365;
        banco().insere(l);
    }
};

TEST_F(ConfigConsulta, SearchShowsTheGroupsTheCountAndTheTotal) {
    TFrmConsultaContas janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Consulta Contas do Plano de Contas"));
    EXPECT_EQ(janela.lblStatus->text(), QStringLiteral(" Registros Encontrados"));
    janela.edSub1->setText(QStringLiteral("361"));
    // Leaving the first subfunction copies it into the empty second one, giving the range 361 to
    // 361.
    QFocusEvent saida(QEvent::FocusOut);
    QCoreApplication::sendEvent(janela.edSub1, &saida);
    EXPECT_EQ(janela.edSub2->text(), QStringLiteral("361"));

    janela.BitBtn1->click();
    // Only the 621200000 group falls under subfunction 361, so one row, and its total is 100 −
    // 1334.56 = −1234.56.
    EXPECT_EQ(janela.lblStatus->text(), QStringLiteral("  1  Registros Encontrados..."));
    ASSERT_EQ(janela.grid->rowCount(), 1);
    EXPECT_EQ(janela.grid->item(0, 0)->text(), QStringLiteral("621200000"));
    EXPECT_EQ(janela.grid->item(0, 1)->text(), QStringLiteral("15/01/2019"));
    // The negative total is accepted written either with a minus sign or in parentheses, in
    // Brazilian number format.
    EXPECT_TRUE(janela.lblTotal->text().contains(QStringLiteral("-1.234,56")) ||
                janela.lblTotal->text().contains(QStringLiteral("(1.234,56)")))
        << janela.lblTotal->text().toStdString();

    // The second subfunction keeps what was typed into it.
    janela.edSub1->setText(QStringLiteral("300"));
    janela.edSub2->setText(QStringLiteral("365"));
    QCoreApplication::sendEvent(janela.edSub1, &saida);
    EXPECT_EQ(janela.edSub2->text(), QStringLiteral("365"));
    // The range 300 to 365 covers both subfunctions, so both groups appear.
    janela.BitBtn1->click();
    EXPECT_EQ(janela.lblStatus->text(), QStringLiteral("  2  Registros Encontrados..."));
    // Two searches, each opening and closing the wait window once.
    EXPECT_EQ(amb->interacao.aguardeAbertos, 2);
    EXPECT_EQ(amb->interacao.aguardeFechados, 2);
    EXPECT_TRUE(amb->interacao.mensagens.isEmpty());
}

// A seven-digit debit is added, so the balance column must fit the widest amount.
TEST_F(ConfigConsulta, EveryAmountShowsWholeInTheGridAtTheWindowsSize) {
    testsupport::Lancamento l;
    l.balco = QStringLiteral("622130100");
    l.debito = 4926575.12;
    l.cdfuncao = 12;
    l.cdsubfuncao = 361;
    banco().insere(l);
    TFrmConsultaContas janela;
    janela.show();
    janela.BitBtn1->click();
    QCoreApplication::processEvents();
    // The window's starting size, the first width at which the column is checked.
    EXPECT_EQ(janela.size(), QSize(909, 439));

    QTableWidget *grid = janela.grid;
    // Column 9 is the balance.
    const int valor = 9;
    ASSERT_EQ(grid->horizontalHeaderItem(valor)->text(),
              QStringLiteral("Saldo (Crédito − Débito)"));
    ASSERT_EQ(grid->rowCount(), 3);
    // True when the column starts inside the viewport and ends within its width, so none of it is
    // cut off or scrolled away.
    const auto colunaInteira = [grid](int coluna) {
        const int esquerda = grid->columnViewportPosition(coluna);
        return esquerda >= 0 && esquerda + grid->columnWidth(coluna) <= grid->viewport()->width();
    };
    // What the grid's own delegate needs to paint the widest value of the column whole.
    const int precisa = static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(valor);
    EXPECT_TRUE(colunaInteira(valor));
    EXPECT_GE(grid->columnWidth(valor), precisa);
    bool achou = false;
    for (int linha = 0; linha < grid->rowCount(); ++linha) {
        const QTableWidgetItem *item = grid->item(linha, valor);
        EXPECT_TRUE(item->textAlignment() & Qt::AlignRight) << linha;
        achou = achou || item->text().contains(QStringLiteral("4.926.575,12"));
    }
    EXPECT_TRUE(achou);
    // Rows as tall as a line of text.
    EXPECT_LE(grid->rowHeight(0), grid->fontMetrics().height() + 8);

    // A wider window gives the name the width; the amount stays whole at the right.
    janela.resize(1300, 439);
    QCoreApplication::processEvents();
    // The header's length equals the viewport's width, so the columns fill the wider window
    // without a horizontal scroll.
    EXPECT_EQ(grid->horizontalHeader()->length(), grid->viewport()->width());
    EXPECT_TRUE(colunaInteira(valor));
    EXPECT_GE(grid->columnWidth(valor), precisa);
}

TEST_F(ConfigConsulta, FieldsAreCheckedBeforeTheSearchAndAQueryErrorLeavesTheGridEmpty) {
    TFrmConsultaContas janela;
    janela.BitBtn1->click();
    // With no filter, the three SetUp rows form two groups.
    ASSERT_EQ(janela.grid->rowCount(), 2);
    // The wait-window count before the refusals; if it stays the same, no query ran.
    const int aguardes = amb->interacao.aguardeAbertos;
    // A refusal asks nothing of the database and leaves the last search on the screen.
    const struct {
        QWidget *campo;
        const char *texto;
        QString mensagem;
    } recusas[] = {
        {janela.edFuncao, "doze", QStringLiteral("Função deve ser numérica.")},
        {janela.edSub1, "36a", QStringLiteral("SubFunção deve ser numérica.")},
        {janela.edSub2, "3 6", QStringLiteral("SubFunção deve ser numérica.")},
        {janela.evDtINI, "31122019",
         QStringLiteral("A data inicial (31/12/2019) é posterior à data final (01/10/2019).")},
    };
    for (const auto &r : recusas) {
        SCOPED_TRACE(r.texto);
        for (QLineEdit *e : {janela.edFuncao, janela.edSub1, janela.edSub2})
            e->clear();
        janela.evDtINI->clear();
        janela.EvDtFIM->clear();
        // Only the date case needs two fields, a start date after the end date; every other case
        // fills a single text field with the rest cleared, so only one rule can refuse.
        if (r.campo == janela.evDtINI) {
            janela.evDtINI->setDate(QDate(2019, 12, 31));
            janela.EvDtFIM->setDate(QDate(2019, 10, 1));
        } else {
            static_cast<QLineEdit *>(r.campo)->setText(QString::fromUtf8(r.texto));
        }
        amb->interacao.mensagens.clear();
        janela.BitBtn1->click();
        ASSERT_EQ(amb->interacao.mensagens.size(), 1);
        EXPECT_TRUE(amb->interacao.mensagens.at(0).endsWith(r.mensagem))
            << amb->interacao.mensagens.at(0).toStdString();
        // A refusal moves focus to the field at fault.
        EXPECT_EQ(janela.focusWidget(), r.campo);
        EXPECT_EQ(janela.grid->rowCount(), 2);
        EXPECT_EQ(amb->interacao.aguardeAbertos, aguardes);
    }

    // A function code the host stores as text that is not a number fails the query itself.
    banco().banco().execute(
        QStringLiteral("INSERT INTO DESPES (PKEMP, CFPRO_ANT) VALUES (7, 'XX.YYY')"));
    testsupport::Lancamento l;
    l.balco = QStringLiteral("622130100");
    // pkemp 7 ties this row to the DESPES row whose CFPRO_ANT holds 'XX.YYY'.
    l.pkemp = 7;
    banco().insere(l);
    janela.evDtINI->clear();
    janela.EvDtFIM->clear();
    janela.edSub1->clear();
    janela.edSub2->clear();
    // With function 12 set, the search fails, and its recorded message carries the text 'XX'.
    janela.edFuncao->setText(QStringLiteral("12"));
    amb->interacao.mensagens.clear();
    janela.BitBtn1->click();
    // On failure the grid is emptied and the status line goes back to its blank count.
    EXPECT_EQ(janela.grid->rowCount(), 0);
    EXPECT_EQ(janela.lblStatus->text(), QStringLiteral(" Registros Encontrados"));
    ASSERT_EQ(amb->interacao.mensagens.size(), 1);
    EXPECT_TRUE(amb->interacao.mensagens.at(0).contains(QStringLiteral("XX")))
        << amb->interacao.mensagens.at(0).toStdString();
    // Even after the error, the wait window closed as many times as it opened.
    EXPECT_EQ(amb->interacao.aguardeFechados, amb->interacao.aguardeAbertos);
}

TEST_F(ConfigConsulta, EnterAndDownGoToTheNextFieldUpToThePrevious) {
    TFrmConsultaContas janela;
    janela.show();
    janela.activateWindow();
    // Processes events up to 100 times, 10 ms each, until the window is active, because the focus
    // checks below need an active window.
    for (int i = 0; i < 100 && !janela.isActiveWindow(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(janela.isActiveWindow());
    janela.edConta->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), janela.edConta);
    struct Passo {
        int tecla;
        QWidget *destino;
    };
    // Return, Enter and Down move forward and Up moves back, across line edits and date edits
    // alike.
    const Passo passos[] = {
        {Qt::Key_Return, janela.edCatec}, {Qt::Key_Down, janela.evDtINI},
        {Qt::Key_Up, janela.edCatec},     {Qt::Key_Enter, janela.evDtINI},
        {Qt::Key_Return, janela.EvDtFIM}, {Qt::Key_Return, janela.edFuncao},
    };
    for (const Passo &p : passos) {
        tecla(QApplication::focusWidget(), p.tecla);
        EXPECT_EQ(QApplication::focusWidget(), p.destino) << p.tecla;
    }
    EXPECT_TRUE(janela.isVisible()); // Enter is swallowed, not taken by the window
    // On the last field Enter goes on to "Pesquisa", where it searches.
    janela.edVinGodigo->setFocus();
    // On the last field Return moves focus to "Pesquisa"; Return there searches and leaves focus
    // in the grid.
    tecla(janela.edVinGodigo, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), janela.BitBtn1);
    QTest::keyClick(janela.BitBtn1, Qt::Key_Return);
    EXPECT_EQ(janela.lblStatus->text(), QStringLiteral("  2  Registros Encontrados..."));
    EXPECT_EQ(QApplication::focusWidget(), janela.grid);
}

} // namespace
