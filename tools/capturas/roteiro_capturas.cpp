/*
 * Runs a scripted tour of the program's windows and saves a PNG of each. inicia creates the folder
 * and a RoteiroCapturas that is a child of the main window, and a timer starts executa once the
 * main window is up. executa triggers one window after another. Each trigger is preceded by a
 * quandoModal watcher that polls the active modal widget, runs a capture action on the window it
 * accepts and then closes it, so the call that opened the window can return. salva lets pending
 * events settle, grabs the widget and reports the outcome on stderr.
 */
#include "tools/capturas/roteiro_capturas.h"

#include "app/frm_principal_ensino.h"
#include "host/progresso_trabalho.h"
#include "platform/widgets/ev_date_edit.h"
#include "ui/aba_anos.h"
#include "ui/aba_evolucao.h"
#include "ui/frm_aguarde_vista.h"
#include "ui/frm_compara_quadro.h"
#include "ui/frm_consulta_contas.h"
#include "ui/frm_fontes_linha.h"
#include "ui/frm_imprime.h"
#include "ui/frm_indices.h"
#include "ui/frm_lancamentos.h"
#include "ui/frm_quadro.h"
#include "ui/frm_visualizador.h"
#include "ui/grafico_linhas.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Lets the window system and the pending paints catch up.
void assenta(int ms = 400) {
    // Pumps events for at most 50 ms at a time and sleeps 20 ms between rounds, so the wait lasts
    // at least `ms` (400 ms by default).
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// A virtual display has no window manager to maximize the windows that ask for it.
void encheTela(QWidget *janela) {
    // A widget without a screen keeps its geometry.
    if (const QScreen *tela = janela->screen())
        janela->setGeometry(tela->availableGeometry());
}

} // namespace

void RoteiroCapturas::inicia(TFrmPrincipalEnsino &principal, const QString &pasta) {
    // mkpath also creates missing parent folders. Its result is not checked, so a folder that
    // cannot be made shows up later as "could not save" lines.
    QDir().mkpath(pasta);
    // The constructor makes the main window the QObject parent, so the script is deleted along
    // with that window.
    auto *roteiro = new RoteiroCapturas(principal, pasta);
    // The 800 ms delay lets the main window show first. Because the timer is bound to `roteiro`,
    // it does nothing if that object is already gone.
    QTimer::singleShot(800, roteiro, &RoteiroCapturas::executa);
}

RoteiroCapturas::RoteiroCapturas(TFrmPrincipalEnsino &principal, const QString &pasta)
    : QObject(&principal), m_principal(principal), m_pasta(pasta) {}

void RoteiroCapturas::salva(QWidget *janela, const QString &nome) {
    assenta();
    const QString arquivo = QDir(m_pasta).filePath(nome);
    // grab renders the widget as it is now into a pixmap. The ".png" suffix of `nome` chooses the
    // file format.
    const bool ok = janela->grab().save(arquivo);
    QTextStream(stderr) << (ok ? "saved " : "could not save ") << arquivo << Qt::endl;
}

void RoteiroCapturas::quandoModal(const std::function<bool(QWidget *)> &procura,
                                  const std::function<void(QWidget *)> &faz) {
    // The timer belongs to this object. The clock is on the heap so that the lambda can share it
    // through a copied pointer.
    auto *espera = new QTimer(this);
    auto *relogio = new QElapsedTimer;
    relogio->start();
    // [=] stores copies of `procura` and `faz`, so the watcher still works after the caller's
    // temporary functions are gone. The watcher must be armed before the call that opens the
    // window, because that call may not return while the window is open.
    connect(espera, &QTimer::timeout, this, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        // The wait window of the work under way is not the window looked for.
        const bool achou = modal && modal->isVisible() &&
                           !qobject_cast<TfrmAguardeVista *>(modal) && procura(modal);
        // Keeps polling every 200 ms until a match appears or 180000 ms (three minutes) have
        // passed.
        if (!achou && relogio->elapsed() < 180000)
            return;
        espera->stop();
        // deleteLater is used because the timer is still emitting this timeout. The clock is
        // deleted here, and the lambda does not touch it after this point.
        espera->deleteLater();
        delete relogio;
        if (!achou) {
            QTextStream(stderr) << "window not found" << Qt::endl;
            return;
        }
        // Lets the found window paint itself before `faz` works on it or captures it.
        assenta();
        faz(modal);
        // Closing the window ends it, so the trigger that opened it returns and the script moves
        // on.
        modal->close();
    });
    espera->start(200);
}

void RoteiroCapturas::abreLinha(int linha, const std::function<void(QWidget *)> &faz) {
    // When no list is open, nothing is armed and nothing is clicked.
    TFrmImprime *lista = m_principal.listaAberta();
    if (!lista)
        return;
    // The watcher is armed first, because the simulated click below opens the statement window.
    quandoModal([](QWidget *w) { return qobject_cast<TFrmQuadro *>(w) != nullptr; }, faz);
    lista->ListView1->setCurrentItem(lista->ListView1->topLevelItem(linha));
    lista->ListView1Click();
}

void RoteiroCapturas::abreLancamentos(TfrmVisualizador *preview) {
    // The collected amount of the first revenue code with one, opened; its postings searched
    // for an amount typed without its thousands' points.
    for (const rpt::DrawOp &op : preview->documento().page(0)) {
        // Scans the drawing operations of the preview's first page and stops at the first text run
        // that passes the filter. If no run qualifies, nothing is armed or opened.
        const auto *t = std::get_if<rpt::TextRun>(&op);
        if (!t || !t->source || t->source->field != QStringLiteral("ACUMULADO") ||
            t->source->row.value(QStringLiteral("RECEITA")).toString().isEmpty() ||
            t->source->row.value(QStringLiteral("ACUMULADO")).toDouble() == 0)
            continue;
        quandoModal([](QWidget *w) { return qobject_cast<TfrmLancamentos *>(w) != nullptr; },
                    [this](QWidget *w) {
                        salva(w, QStringLiteral("12-lancamentos.png"));
                        auto *lista = static_cast<TfrmLancamentos *>(w);
                        const QString valor =
                            lista->tbLancamentos->rowCount() > 0
                                ? lista->tbLancamentos->item(0, 10)->text().remove(u'.')
                                : QString();
                        lista->edLocalizar->setText(valor);
                        salva(w, QStringLiteral("12-lancamentos-localizar.png"));
                    });
        // Opens the cell at the centre of the matched run. The watcher armed just above catches
        // the postings window this opens.
        preview->abreCelulaEm(t->rect.center());
        return;
    }
}

void RoteiroCapturas::abreFontes(TfrmVisualizador *preview) {
    // A total of Statement 1: the rows it adds up, headed as the statement heads them.
    for (const rpt::DrawOp &op : preview->documento().page(0)) {
        const auto *t = std::get_if<rpt::TextRun>(&op);
        // Accepts only amounts from rows whose trimmed title starts with "IMPOSTOS". The first
        // such run on page 0 is used.
        if (!t || !t->source || t->source->field != QStringLiteral("ACUMULADO") ||
            !t->source->row.value(QStringLiteral("TITULO"))
                 .toString()
                 .trimmed()
                 .startsWith(QStringLiteral("IMPOSTOS")))
            continue;
        quandoModal([](QWidget *w) { return qobject_cast<TfrmFontesLinha *>(w) != nullptr; },
                    [this](QWidget *w) { salva(w, QStringLiteral("14-fontes-linha.png")); });
        preview->abreCelulaEm(t->rect.center());
        return;
    }
}

void RoteiroCapturas::executa() {
    encheTela(&m_principal);
    salva(&m_principal, QStringLiteral("01-principal.png"));

    // The demo's imported postings without their account: the fix-up says what it did.
    quandoModal([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                [this](QWidget *w) { salva(w, QStringLiteral("13-acerto-contas.png")); });
    m_principal.SpeedButton9Click();
    salva(&m_principal, QStringLiteral("02-lista.png"));

    // Several watchers can be armed at once. Each one ignores modal windows its `procura` rejects,
    // so nested windows are handled in the order they open.
    abreLinha(0, [this](QWidget *w) {
        auto *quadro = static_cast<TFrmQuadro *>(w);
        // Picks quarter 0 and runs the form's change handler before the first capture.
        quadro->cbMesRef->setCurrentIndex(0);
        quadro->cbMesRefChange();
        salva(quadro, QStringLiteral("03-quadro1.png"));
        quadro->evDataFim->abreCalendario();
        salva(quadro->evDataFim->calendario(), QStringLiteral("03-calendario.png"));
        // The calendar popup is hidden before the print button is pressed, so it does not appear
        // in the later captures.
        quadro->evDataFim->calendario()->hide();
        // A refusal's message box instead of the preview is pictured as well.
        quandoModal([quadro](QWidget *p) { return p != quadro; },
                    [this](QWidget *p) {
                        auto *preview = qobject_cast<TfrmVisualizador *>(p);
                        if (preview)
                            encheTela(p);
                        if (preview) {
                            // A figure picked by keyboard, as Enter would open it.
                            preview->moveEscolha(Qt::Key_Down);
                            // Together with the line above, this moves the choice down four times
                            // in total, then two steps to the right.
                            for (int i = 0; i < 3; ++i)
                                preview->moveEscolha(Qt::Key_Down);
                            preview->moveEscolha(Qt::Key_Right);
                            preview->moveEscolha(Qt::Key_Right);
                        }
                        salva(p, QStringLiteral("04-visualizacao-quadro1.png"));
                        if (preview) {
                            // Both are run on the same preview, one after the other. Each arms its
                            // own watcher before opening a cell.
                            abreLancamentos(preview);
                            abreFontes(preview);
                        }
                    });
        quadro->BtnImprimirClick();
        // Its main lines in the installation's years, the same quarter.
        quandoModal([](QWidget *p) { return qobject_cast<TFrmComparaQuadro *>(p) != nullptr; },
                    [this](QWidget *p) {
                        auto *compara = static_cast<TFrmComparaQuadro *>(p);
                        compara->BtnCalcularClick();
                        salva(compara, QStringLiteral("28-comparativo-quadro1.png"));
                    });
        // The watcher for the comparison window is armed just above, before this button opens it.
        quadro->BtnCompararClick();
    });
    // The longest heading, on four lines.
    abreLinha(2, [this](QWidget *w) { salva(w, QStringLiteral("03-quadro3.png")); });
    abreLinha(5, [this](QWidget *w) { salva(w, QStringLiteral("05-quadro51.png")); });
    // The ticks of the rows opened.
    salva(&m_principal, QStringLiteral("06-lista-marcada.png"));

    const auto janelaDoMenu = [this](void (TFrmPrincipalEnsino::*abre)(), const QString &nome) {
        // Accepts any modal window other than the wait window. It therefore captures the first
        // window the menu action opens.
        quandoModal([](QWidget *) { return true; }, [this, nome](QWidget *w) { salva(w, nome); });
        (m_principal.*abre)();
    };
    janelaDoMenu(&TFrmPrincipalEnsino::ConfiguraoparaoQuadro21Click,
                 QStringLiteral("07-configuracao-quadro2.png"));
    janelaDoMenu(&TFrmPrincipalEnsino::AcDefineAssinaExecute, QStringLiteral("08-assinaturas.png"));
    // The account query with the expenditure postings found.
    quandoModal([](QWidget *w) { return qobject_cast<TFrmConsultaContas *>(w) != nullptr; },
                [this](QWidget *w) {
                    auto *consulta = static_cast<TFrmConsultaContas *>(w);
                    // The account number is typed and the search is run before the capture, so the
                    // found postings appear in the picture.
                    consulta->edConta->setText(QStringLiteral("6221"));
                    consulta->BitBtn1Click();
                    salva(consulta, QStringLiteral("09-consulta-contas.png"));
                });
    m_principal.ConsultaparaConferencia1Click();

    // The legal minimums of the first quarter.
    quandoModal([](QWidget *w) { return qobject_cast<TFrmIndices *>(w) != nullptr; },
                [this](QWidget *w) {
                    auto *indices = static_cast<TFrmIndices *>(w);
                    indices->cbMesRef->setCurrentIndex(0);
                    indices->cbMesRefChange();
                    indices->BtnCalcularClick();
                    salva(indices, QStringLiteral("11-indices.png"));
                    // The year month by month, a point of March pointed at.
                    indices->pcIndices->setCurrentIndex(1);
                    indices->BtnCalcularEvolucaoClick();
                    // Index 2 is the third category, which is March in the year's month-by-month
                    // chart.
                    indices->abaEvolucao->grafico->aponta(QStringLiteral("MDE - Empenhado"), 2);
                    salva(indices, QStringLiteral("13-evolucao.png"));
                    // The three fiscal years of the installation side by side, each whole year.
                    indices->pcIndices->setCurrentIndex(2);
                    indices->BtnCalcularAnosClick();
                    // Index 1 is the second year of the comparison.
                    indices->abaAnos->grafico->aponta(QStringLiteral("MDE - Empenhado"), 1);
                    salva(indices, QStringLiteral("27-anos.png"));
                });
    m_principal.SpeedButtonIndicesClick();

    // The wait window as a print reads the postings: the stage, its percentage and "Cancelar".
    ProgressoTrabalho::etapa(QStringLiteral("Lendo os lançamentos"), 1000000);
    ProgressoTrabalho::avanca(450000);
    // This window lives on the stack and is shown directly, so no watcher is involved. It is
    // destroyed when executa returns.
    TfrmAguardeVista aguarde(true);
    aguarde.mostra();
    salva(&aguarde, QStringLiteral("10-aguarde.png"));
    aguarde.hide();

    // Closing the main window and quitting the application end the run after the last capture.
    m_principal.close();
    QCoreApplication::quit();
}
