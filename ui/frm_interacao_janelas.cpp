#include "ui/frm_interacao_janelas.h"

#include "ui/frm_aguarde_vista.h"
#include "ui/frm_saida_preview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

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
    // Beyond this the box would break words anywhere, which is worse than a wrapped line.
    const int telaLargura = tela->availableGeometry().width();
    const int limite =
        (telaLargura <= 1024 ? telaLargura : std::min(telaLargura - 480, 1000)) - 160;
    if (largura <= limite)
        rotulo->setMinimumWidth(largura + 1);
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
    if (!m_avisos.contains(texto))
        m_avisos.append(texto);
}

QStringList InteracaoJanelas::retiraAvisos() {
    return std::exchange(m_avisos, {});
}

bool InteracaoJanelas::pergunta(const QString &titulo, const QString &texto, bool padraoSim) {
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
    if (m_aguardeAbertos++ > 0)
        return;
    // A print starts: what an earlier one noticed is no longer news.
    m_avisos.clear();
    m_aguarde = std::make_unique<TfrmAguardeVista>();
    m_aguarde->mostra();
}

void InteracaoJanelas::fechaAguarde() {
    if (m_aguardeAbertos == 0 || --m_aguardeAbertos > 0)
        return;
    m_aguarde.reset();
}

void InteracaoJanelas::apresenta(TdmRelatorio &modulo) {
    MostraPreview(modulo, retiraAvisos());
}
