#include "ui/frm_interacao_janelas.h"

#include "ui/frm_aguarde_vista.h"
#include "ui/frm_saida_preview.h"

#include "host/progresso_trabalho.h"
#include "platform/db/connection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

QMessageBox::Icon iconeDaCaixa(Icone icone) {
    switch (icone) {
    case Icone::Informacao:
        return QMessageBox::Information;
    case Icone::Aviso:
        return QMessageBox::Warning;
    case Icone::Erro:
        return QMessageBox::Critical;
    case Icone::Pergunta:
        return QMessageBox::Question;
    case Icone::Nenhum:
        break;
    }
    return QMessageBox::NoIcon;
}

// What a title bar takes besides its text (icon, minimize, maximize and close buttons), less
// the message icon beside the text.
constexpr int kBotoesDoTitulo = 60;

// The message box wraps every text wider than half the screen at that width, and the
// lines the text breaks itself then come out ragged. A text whose lines fit the screen is
// shown with its own breaks only: its label is given the width of its longest line.
void linhasComoEscritas(QMessageBox &caixa) {
    auto *rotulo = caixa.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QScreen *tela = caixa.screen();
    if (!rotulo || !tela)
        return;
    const QFontMetrics medida(rotulo->font());
    int largura = 0;
    for (const QString &linha : caixa.text().split(QLatin1Char('\n')))
        largura = std::max(largura, medida.horizontalAdvance(linha));
    // The title bar's text is as long as the window lets it be: the box is made wide enough
    // for the whole title (in the title bar's bold face, beside its buttons).
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    largura = std::max(largura, QFontMetrics(negrito).horizontalAdvance(caixa.windowTitle()) +
                                    kBotoesDoTitulo);
    // Beyond this the box would break words anywhere, which is worse than a wrapped line.
    const int telaLargura = tela->availableGeometry().width();
    const int limite =
        (telaLargura <= 1024 ? telaLargura : std::min(telaLargura - 480, 1000)) - 160;
    if (largura <= limite)
        rotulo->setMinimumWidth(largura + 1);
}

bool noThreadDasJanelas() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// What the work's thread tells or asks is shown on the windows' thread, which waits for it.
template <class F> auto nasJanelas(F &&f) {
    using R = decltype(f());
    if (noThreadDasJanelas())
        return f();
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f),
                                  Qt::BlockingQueuedConnection);
    } else {
        R resultado{};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { resultado = f(); }, Qt::BlockingQueuedConnection);
        return resultado;
    }
}

} // namespace

InteracaoJanelas::InteracaoJanelas() = default;
InteracaoJanelas::~InteracaoJanelas() = default;

QString InteracaoJanelas::quebrasDeLinha(const QString &texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void InteracaoJanelas::mensagem(const QString &titulo, const QString &texto, Icone icone) {
    mensagemComDetalhe(titulo, texto, QString(), icone);
}

void InteracaoJanelas::mensagemComDetalhe(const QString &titulo, const QString &texto,
                                          const QString &detalhe, Icone icone) {
    if (!noThreadDasJanelas()) {
        nasJanelas([&] { mensagemComDetalhe(titulo, texto, detalhe, icone); });
        return;
    }
    // A message over the wait window would sit behind it.
    const bool aguardando = m_aguarde && m_aguarde->isVisible();
    if (aguardando)
        m_aguarde->hide();
    QMessageBox caixa(iconeDaCaixa(icone), titulo, quebrasDeLinha(texto), QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.setTextFormat(Qt::PlainText);
    linhasComoEscritas(caixa);
    if (!detalhe.isEmpty())
        caixa.setDetailedText(quebrasDeLinha(detalhe));
    caixa.exec();
    if (aguardando)
        m_aguarde->mostra();
}

void InteracaoJanelas::aviso(const QString &texto) {
    const std::lock_guard trava(m_mutexAvisos);
    if (!m_avisos.contains(texto))
        m_avisos.append(texto);
}

QStringList InteracaoJanelas::retiraAvisos() {
    const std::lock_guard trava(m_mutexAvisos);
    return std::exchange(m_avisos, {});
}

bool InteracaoJanelas::pergunta(const QString &titulo, const QString &texto, bool padraoSim) {
    if (!noThreadDasJanelas())
        return nasJanelas([&] { return pergunta(titulo, texto, padraoSim); });
    QMessageBox caixa(QMessageBox::Question, titulo, quebrasDeLinha(texto),
                      QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    caixa.setTextFormat(Qt::PlainText);
    caixa.setDefaultButton(padraoSim ? QMessageBox::Yes : QMessageBox::No);
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    linhasComoEscritas(caixa);
    return caixa.exec() == QMessageBox::Yes;
}

void InteracaoJanelas::mostraAguarde() {
    if (!noThreadDasJanelas())
        return;
    if (m_aguardeAbertos++ > 0)
        return;
    // A print starts: what an earlier one noticed is no longer news.
    retiraAvisos();
    m_aguarde = std::make_unique<TfrmAguardeVista>();
    m_aguarde->mostra();
}

void InteracaoJanelas::fechaAguarde() {
    if (!noThreadDasJanelas())
        return;
    if (m_aguardeAbertos == 0 || --m_aguardeAbertos > 0)
        return;
    m_aguarde.reset();
}

void InteracaoJanelas::apresenta(TdmRelatorio &modulo) {
    MostraPreview(modulo, retiraAvisos());
}

void InteracaoJanelas::aguarda(const QString &tarefa, const std::function<void()> &trabalho) {
    // Work inside work (on its thread, or under a wait window already shown) goes on where it is.
    if (!noThreadDasJanelas() || m_aguardeAbertos > 0) {
        ProgressoTrabalho::etapa(tarefa);
        trabalho();
        return;
    }
    ProgressoTrabalho::etapa(tarefa);
    retiraAvisos();
    ++m_aguardeAbertos;
    std::exception_ptr falha;
    bool cancelou = false;
    {
        // The window of the interaction, as mostraAguarde's is: a message the work asks for
        // hides it while it shows.
        m_aguarde = std::make_unique<TfrmAguardeVista>(true);
        TfrmAguardeVista &janela = *m_aguarde;
        QObject::connect(&janela, &TfrmAguardeVista::cancelado, &janela, [&cancelou] {
            cancelou = true;
            db::cancelRunningOperations();
        });
        std::unique_ptr<QThread> executor(QThread::create([&] {
            try {
                trabalho();
            } catch (...) {
                falha = std::current_exception();
            }
        }));
        QEventLoop laco;
        QObject::connect(executor.get(), &QThread::finished, &laco, &QEventLoop::quit,
                         Qt::QueuedConnection);
        janela.mostra();
        executor->start();
        laco.exec();
        // A program asked to end leaves the loop at once; its work, cancelled too, ends soon.
        executor->wait();
        if (cancelou)
            db::allowOperationsAgain();
    }
    m_aguarde.reset();
    --m_aguardeAbertos;
    if (!falha)
        return;
    if (cancelou)
        throw TrabalhoCancelado();
    std::rethrow_exception(falha);
}
