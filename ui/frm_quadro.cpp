/*
 * Builds the parameter window of one statement from its InfoQuadro: a bold heading, the quarter,
 * date and unit controls owned by the EscolhaPeriodo member, and the print, exit, optional help
 * and optional comparison buttons. The first show centres the window and runs FormShow. FormShow
 * reads the fiscal year, calls CarregaBaseCalculoQuadro2, creates the report module once, and
 * restores the choices remembered under nomeJanela(). Printing hands the module, year and window
 * name to the EscolhaPeriodo. done() releases the module. LeiturasDaSessao gives one process-wide
 * cache to each module and comparison window, or null when the setting turns it off.
 */
#include "ui/frm_quadro.h"

#include "engine/configuracao_leitura.h"
#include "engine/leituras_guardadas.h"
#include "host/ajuda.h"
#include "host/base_calculo.h"
#include "host/mensagens.h"
#include "host/versao_relatorio.h"
#include "platform/widgets/ev_date_edit.h"
#include "statements/comparativo/comparativo_quadros.h"
#include "ui/frm_compara_quadro.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

// m_info is kept as a reference, so the InfoQuadro passed in must outlive the window.
TFrmQuadro::TFrmQuadro(const InfoQuadro &info, QWidget *parent)
    : QDialog(parent), m_info(info), m_escolha(this, true) {
    QString nome = info.id;
    // Works on a copy of the id, so only the object name loses its dots; an id "2.1" gives
    // "FrmQuadro21".
    setObjectName(QStringLiteral("FrmQuadro") + nome.remove(QLatin1Char('.')));
    setWindowTitle(info.caption);
    // A resizable statement gets minimise, maximise and close buttons and may grow from 343×252.
    // The others keep exactly that size and show only a title.
    if (info.janela.redimensionavel) {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        setMinimumSize(343, 252);
        resize(343, 252);
    } else {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setFixedSize(343, 252);
    }

    auto *cabecalho = new QWidget;
    cabecalho->setObjectName(QStringLiteral("pnCabecalho"));
    PintaCabecalho(cabecalho);
    lblCabecalho = new QLabel(info.janela.cabecalho);
    lblCabecalho->setAlignment(Qt::AlignCenter);
    // The longer headings need more than the window's width: they go on to another line.
    lblCabecalho->setWordWrap(true);
    QFont negrito = lblCabecalho->font();
    negrito.setBold(true);
    lblCabecalho->setFont(negrito);
    auto *linhaCabecalho = new QVBoxLayout(cabecalho);
    linhaCabecalho->setContentsMargins(6, 3, 6, 3);
    linhaCabecalho->addWidget(lblCabecalho);

    // These controls belong to m_escolha. The members only point at them, so the tab order and
    // BtnCompararClick can reach them.
    cbMesRef = m_escolha.cbMesRef;
    evDataIni = m_escolha.evDataIni;
    evDataFim = m_escolha.evDataFim;
    grUnid = m_escolha.grUnid;
    // activated fires only on a user's pick. Setting the index from code, as restaura may do, does
    // not call cbMesRefChange.
    connect(cbMesRef, &QComboBox::activated, this, &TFrmQuadro::cbMesRefChange);

    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"));
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    // Enter prints. btncancel is not auto-default, so Enter still prints while "Sair" has the
    // focus.
    BtnImprimir->setDefault(true);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmQuadro::BtnImprimirClick);
    btncancel = new QPushButton(QStringLiteral("Sair"));
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btncancel->setAutoDefault(false);
    connect(btncancel, &QPushButton::clicked, this, &TFrmQuadro::btncancelClick);
    auto *botoes = new QHBoxLayout;
    // The help button exists only when the statement names a help topic, and it starts hidden.
    if (!info.janela.topicoAjuda.isEmpty()) {
        spHelp = new QToolButton;
        spHelp->setObjectName(QStringLiteral("spHelp"));
        spHelp->setText(QStringLiteral("?"));
        spHelp->setAutoRaise(true);
        spHelp->setVisible(false);
        connect(spHelp, &QToolButton::clicked, this, &TFrmQuadro::spHelpClick);
        botoes->addWidget(spHelp);
    }
    // For an unavailable statement, Imprimir is disabled and FormShow never creates a module, so
    // BtnImprimirClick has nothing to hand over.
    if (!info.disponivel()) {
        auto *aviso = new QLabel(QStringLiteral("Ainda não disponível nesta versão."));
        aviso->setObjectName(QStringLiteral("lblIndisponivel"));
        aviso->setWordWrap(true);
        aviso->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
        botoes->addWidget(aviso, 1);
        BtnImprimir->setEnabled(false);
    }
    botoes->addStretch();
    // Both conditions are needed: an unavailable statement gets no comparison even when its id is
    // in QuadrosComparaveis.
    if (info.disponivel() && QuadrosComparaveis().contains(info.id)) {
        BtnComparar = new QPushButton(QStringLiteral("Comparar e&xercícios"));
        BtnComparar->setObjectName(QStringLiteral("BtnComparar"));
        BtnComparar->setToolTip(QStringLiteral("As linhas principais deste quadro lado a lado "
                                               "em vários exercícios"));
        BtnComparar->setAutoDefault(false);
        connect(BtnComparar, &QPushButton::clicked, this, &TFrmQuadro::BtnCompararClick);
        botoes->addWidget(BtnComparar);
    }
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(btncancel);

    auto *corpo = new QVBoxLayout;
    // Kept tight: a heading of four lines (Statement 3's) leaves just the room the controls
    // need in the window's 252 pixels.
    corpo->setContentsMargins(10, 3, 10, 6);
    corpo->setSpacing(2);
    corpo->addWidget(m_escolha.grTrimestre);
    corpo->addWidget(m_escolha.grPeriodo);
    corpo->addWidget(grUnid);
    corpo->addStretch();
    corpo->addLayout(botoes);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho);
    janela->addLayout(corpo, 1);

    setTabOrder(cbMesRef, evDataIni);
    setTabOrder(evDataIni, evDataFim);
    // The chain runs through the first two buttons of m_escolha.unidades, ids 0 and 1.
    setTabOrder(evDataFim, m_escolha.unidades->button(0));
    setTabOrder(m_escolha.unidades->button(0), m_escolha.unidades->button(1));
    setTabOrder(m_escolha.unidades->button(1), BtnImprimir);
    setTabOrder(BtnImprimir, btncancel);
    // Comparar is placed before Imprimir in the layout, but it comes last in the tab chain, after
    // Sair.
    if (BtnComparar)
        setTabOrder(btncancel, BtnComparar);
}

TFrmQuadro::~TFrmQuadro() = default;

int TFrmQuadro::grUnidItemIndex() const {
    return m_escolha.unidade();
}

void TFrmQuadro::setGrUnidItemIndex(int indice) {
    m_escolha.defineUnidade(indice);
}

void TFrmQuadro::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // showEvent runs on every show. The flag limits centring and FormShow to the first one, so a
    // window shown again keeps its module and the user's current choices.
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    FormShow();
}

std::shared_ptr<LeiturasGuardadas> LeiturasDaSessao() {
    // Created on the first call and kept for the whole process. GuardaLeituraConfigurada is
    // checked on each call, so the same cache is either handed out or withheld.
    static const std::shared_ptr<LeiturasGuardadas> sessao =
        std::make_shared<LeiturasGuardadas>(LeiturasGuardadas::pastaDoUsuario());
    return GuardaLeituraConfigurada() ? sessao : nullptr;
}

void TFrmQuadro::FormShow() {
    try {
        // The year comes first because both the module and the restored choices depend on it.
        m_ano = m_escolha.leExercicio();
        CarregaBaseCalculoQuadro2();
        // The !m_modulo test keeps one module for the window's life. An exception from any step
        // goes to MostraErro and leaves the window open, possibly without a module.
        if (m_info.disponivel() && !m_modulo) {
            m_modulo = m_info.cria();
            m_modulo->defineExercicio(m_ano);
            m_modulo->acrescentaVersao(SufixoVersaoRelatorio);
            m_modulo->opcoes.guardadas = LeiturasDaSessao();
            m_modulo->identificacao = nomeJanela();
        }
        // Runs after the module exists, on the period controls that printing will read.
        m_escolha.restaura(nomeJanela(), m_ano);
    } catch (const std::exception &e) {
        MostraErro(e);
    }
}

QString TFrmQuadro::nomeJanela() const {
    return QStringLiteral("Quadro") + m_info.id;
}

void TFrmQuadro::cbMesRefChange() {
    // Re-derives the period of the newly picked quarter within the fiscal year read on show.
    m_escolha.trimestreEscolhido(m_ano);
}

void TFrmQuadro::BtnImprimirClick() {
    // Without a module, the click does nothing.
    if (m_modulo)
        m_escolha.imprime(this, *m_modulo, m_ano, nomeJanela());
}

void TFrmQuadro::btncancelClick() {
    close();
}

void TFrmQuadro::spHelpClick() {
    AbreAjuda(m_info.janela.topicoAjuda);
}

void TFrmQuadro::FormClose() {
    m_modulo.reset();
}

void TFrmQuadro::done(int resultado) {
    // done() is the path of accept, reject, Esc and close(), so the module is released however the
    // window closes.
    FormClose();
    QDialog::done(resultado);
}

void TFrmQuadro::BtnCompararClick() {
    // A modal child window; the lines below copy this window's quarter, dates and unit into it
    // before it runs.
    TFrmComparaQuadro janela(m_info.id, this);
    // The same choice as here: the quarter, or the days and months typed, and the unit.
    janela.periodo.cbMesRef->setCurrentIndex(cbMesRef->currentIndex());
    janela.periodo.evDataIni->setDate(evDataIni->date());
    janela.periodo.evDataFim->setDate(evDataFim->date());
    janela.periodo.defineUnidade(grUnidItemIndex());
    // Shares the session's cache, so figures already read can be reused by the comparison.
    janela.guardadas = LeiturasDaSessao();
    janela.exec();
}
