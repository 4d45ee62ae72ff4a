/*
 * Runs the legal-indices dialog, which has three tabs under one shared unit choice. The period tab
 * computes the indices through a TdmIndices module and lists one row per index column with its
 * verdict. The evolution tab computes month by month through a TdmEvolucao, and the years tab
 * compares several fiscal years through ComparaIndices. Both modules are created on the first
 * show, once the fiscal year is known, and each handler returns early while its module is missing.
 * m_de, m_ate and m_unidade change only after a successful period calculation, so opening a
 * statement from a row uses the period the table was computed for.
 */
#include "ui/frm_indices.h"

#include "host/base_calculo.h"
#include "host/interacao.h"
#include "host/mensagens.h"
#include "host/progresso_trabalho.h"
#include "host/versao_relatorio.h"
#include "platform/widgets/ev_date_edit.h"
#include "statements/catalogo_quadros.h"
#include "statements/comparativo/dm_comparativo.h"
#include "statements/indices/dm_evolucao.h"
#include "statements/indices/dm_indices.h"
#include "ui/aba_anos.h"
#include "ui/aba_evolucao.h"
#include "ui/cabe_na_tela.h"
#include "ui/celula_tabela.h"
#include "ui/cor_situacao.h"
#include "ui/escolha_anos.h"
#include "ui/frm_quadro.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The key under which the period tab's choices are remembered and restored. It is also given to
// the module as its identification.
const QString kJanela = QStringLiteral("Indices");
// The "Anos" tab's period and years are remembered apart from the period tab's.
const QString kJanelaAnos = QStringLiteral("IndicesAnos");

// Uses the current locale with two decimals. Under a Portuguese locale, 25.5 becomes "25,50 %".
QString percentual(double valor) {
    return QLocale().toString(valor, 'f', 2) + QStringLiteral(" %");
}

} // namespace

TFrmIndices::TFrmIndices(QWidget *parent) : QDialog(parent), m_escolha(this, false) {
    setObjectName(QStringLiteral("FrmIndices"));
    setWindowTitle(QStringLiteral("Índices Legais da Educação"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1180, 760);

    auto *cabecalho = new QLabel(
        QStringLiteral("Índices Legais da Educação\nAplicações mínimas constitucionais e legais"));
    cabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    cabecalho->setAlignment(Qt::AlignCenter);
    PintaCabecalho(cabecalho);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    cabecalho->setFont(negrito);
    cabecalho->setContentsMargins(6, 4, 6, 4);

    // These editors belong to m_escolha; the dialog keeps them only as shortcuts to its widgets.
    cbMesRef = m_escolha.cbMesRef;
    evDataIni = m_escolha.evDataIni;
    evDataFim = m_escolha.evDataFim;
    grUnid = m_escolha.grUnid;
    // activated fires only on a choice made by the user, not when the combo is changed by code.
    connect(cbMesRef, &QComboBox::activated, this, &TFrmIndices::cbMesRefChange);

    BtnCalcular = new QPushButton(QStringLiteral("&Calcular"));
    BtnCalcular->setObjectName(QStringLiteral("BtnCalcular"));
    BtnCalcular->setDefault(true);
    connect(BtnCalcular, &QPushButton::clicked, this, &TFrmIndices::BtnCalcularClick);

    auto *parametros = new QHBoxLayout;
    parametros->addWidget(m_escolha.grTrimestre, 2);
    parametros->addWidget(m_escolha.grPeriodo, 2);
    parametros->addWidget(BtnCalcular, 0, Qt::AlignBottom);

    // Seven columns. Column 6 carries the statement code in UserRole, which AbreQuadroDaLinha
    // reads back.
    tbIndices = new QTableWidget(0, 7);
    tbIndices->setObjectName(QStringLiteral("tbIndices"));
    tbIndices->setHorizontalHeaderLabels({QStringLiteral("Índice"), QStringLiteral("Coluna"),
                                          QStringLiteral("Mínimo"), QStringLiteral("Aplicado (%)"),
                                          QStringLiteral("Situação"), QStringLiteral("Falta (R$)"),
                                          QStringLiteral("Quadro")});
    tbIndices->verticalHeader()->setVisible(false);
    tbIndices->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbIndices->setSelectionMode(QAbstractItemView::SingleSelection);
    tbIndices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbIndices->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 7; ++c)
        tbIndices->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    connect(tbIndices, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { AbreQuadroDaLinha(linha); });
    // Enter on a line opens its statement, as a double-click does (not the default button).
    tbIndices->installEventFilter(this);

    lblSituacao = new QLabel;
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));

    BtnAbrirQuadro = new QPushButton(QStringLiteral("&Abrir Quadro"));
    BtnAbrirQuadro->setObjectName(QStringLiteral("BtnAbrirQuadro"));
    // With autoDefault off, Enter does not pass to these buttons when they take focus, and the
    // tab's computing button stays the one that Enter triggers.
    BtnAbrirQuadro->setAutoDefault(false);
    // Stays disabled until a calculation has put rows in the table.
    BtnAbrirQuadro->setEnabled(false);
    connect(BtnAbrirQuadro, &QPushButton::clicked, this,
            [this] { AbreQuadroDaLinha(tbIndices->currentRow()); });
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"));
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnImprimir->setAutoDefault(false);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmIndices::BtnImprimirClick);
    btncancel = new QPushButton(QStringLiteral("Sair"));
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btncancel->setAutoDefault(false);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::close);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblSituacao, 1);
    botoes->addWidget(BtnAbrirQuadro);
    botoes->addWidget(BtnImprimir);

    // The period's verdicts on one tab, the year month by month on the other; the unit above
    // both.
    auto *periodo = new QWidget;
    periodo->setObjectName(QStringLiteral("abaPeriodo"));
    auto *corpoPeriodo = new QVBoxLayout(periodo);
    corpoPeriodo->setContentsMargins(6, 6, 6, 6);
    corpoPeriodo->addLayout(parametros);
    corpoPeriodo->addWidget(tbIndices, 1);
    corpoPeriodo->addLayout(botoes);
    abaEvolucao = new TAbaEvolucao;
    connect(abaEvolucao->BtnCalcularEvolucao, &QPushButton::clicked, this,
            &TFrmIndices::BtnCalcularEvolucaoClick);
    connect(abaEvolucao->BtnImprimirEvolucao, &QPushButton::clicked, this,
            &TFrmIndices::BtnImprimirEvolucaoClick);
    pcIndices = new QTabWidget;
    pcIndices->setObjectName(QStringLiteral("pcIndices"));
    pcIndices->addTab(periodo, QStringLiteral("&Período"));
    pcIndices->addTab(abaEvolucao, QStringLiteral("E&volução"));
    abaAnos = new TAbaAnos;
    connect(abaAnos->BtnCalcularAnos, &QPushButton::clicked, this,
            &TFrmIndices::BtnCalcularAnosClick);
    connect(abaAnos->BtnImprimirAnos, &QPushButton::clicked, this,
            &TFrmIndices::BtnImprimirAnosClick);
    connect(abaAnos->periodo.cbMesRef, &QComboBox::activated, this,
            [this] { abaAnos->periodo.trimestreEscolhido(m_ano); });
    pcIndices->addTab(abaAnos, QStringLiteral("A&nos"));
    // Enter runs the tab's own computation.
    connect(pcIndices, &QTabWidget::currentChanged, this, [this](int aba) {
        // Exactly one computing button is the default at a time, matching tab index 0, 1 or 2.
        BtnCalcular->setDefault(aba == 0);
        abaEvolucao->BtnCalcularEvolucao->setDefault(aba == 1);
        abaAnos->BtnCalcularAnos->setDefault(aba == 2);
        // The year list is loaded on the first visit to its tab (or the first press of its
        // button), not at construction.
        if (aba == 2 && !abaAnos->lstAnos->carregados())
            carregaAnos();
    });
    // A switch between radio buttons signals twice: off for the old button, on for the new one.
    // Acting only on "on" redraws the evolution once. The period table keeps its old unit until it
    // is calculated again.
    connect(m_escolha.unidades, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            mostraEvolucao();
    });

    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btncancel);
    auto *unidade = new QHBoxLayout;
    unidade->addWidget(grUnid);
    unidade->addStretch(1);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 6, 10, 8);
    corpo->addLayout(unidade);
    corpo->addWidget(pcIndices, 1);
    corpo->addLayout(rodape);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho);
    janela->addLayout(corpo, 1);
}

// Defaulted in this file, which includes the module headers, so the unique_ptr members are
// destroyed where their types are complete.
TFrmIndices::~TFrmIndices() = default;

QColor TFrmIndices::corSemBase() {
    return CorSemBase();
}

int TFrmIndices::grUnidItemIndex() const {
    return m_escolha.unidade();
}

void TFrmIndices::setGrUnidItemIndex(int indice) {
    // Changing the unit from code redraws the evolution tab as well, just as a click on the radio
    // buttons does.
    m_escolha.defineUnidade(indice);
    mostraEvolucao();
}

void TFrmIndices::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // showEvent fires again on every re-show, for example after restoring a minimised window. The
    // flag runs the screen fit and FormShow only on the first one.
    if (m_mostrado)
        return;
    m_mostrado = true;
    CabeNaTela(this);
    FormShow();
}

void TFrmIndices::FormShow() {
    try {
        // The fiscal year must be read first, because both modules and both period choosers are
        // set to it. If an exception occurs before a module is created, that module stays null and
        // its handlers do nothing.
        m_ano = m_escolha.leExercicio();
        CarregaBaseCalculoQuadro2();
        // Created only if missing, so a repeated FormShow keeps an existing module and its
        // results.
        if (!m_modulo) {
            m_modulo = std::make_unique<TdmIndices>();
            m_modulo->defineExercicio(m_ano);
            m_modulo->acrescentaVersao(SufixoVersaoRelatorio);
            m_modulo->opcoes.guardadas = LeiturasDaSessao();
            m_modulo->identificacao = kJanela;
        }
        m_escolha.restaura(kJanela, m_ano);
        abaAnos->periodo.defineExercicio(m_ano);
        abaAnos->periodo.restaura(kJanelaAnos, m_ano);
        if (!m_evolucao) {
            m_evolucao = std::make_unique<TdmEvolucao>();
            m_evolucao->defineExercicio(m_ano);
            m_evolucao->opcoes.guardadas = LeiturasDaSessao();
        }
    } catch (const std::exception &e) {
        MostraErro(e);
    }
}

void TFrmIndices::cbMesRefChange() {
    m_escolha.trimestreEscolhido(m_ano);
}

void TFrmIndices::BtnCalcularClick() {
    // Choices are remembered before the calculation, so they are kept even if it fails. The table
    // is emptied first so that a failure leaves no stale rows.
    if (!m_modulo || !m_escolha.periodoValido(m_ano))
        return;
    m_escolha.lembra(kJanela, m_ano);
    m_modulo->grUnidIndex = grUnidItemIndex();
    tbIndices->setRowCount(0);
    BtnAbrirQuadro->setEnabled(false);
    lblSituacao->setText(QStringLiteral("Calculando..."));
    bool ok = false;
    try {
        ok = m_modulo->calcula(evDataIni->date(), evDataFim->date());
    } catch (const std::exception &e) {
        lblSituacao->clear();
        MostraErro(e);
        return;
    }
    // A false return without an exception means the module refused the period. mostraRecusa shows
    // its reason, and the saved period and unit stay as they were.
    if (!ok) {
        lblSituacao->clear();
        EscolhaPeriodo::mostraRecusa(this, *m_modulo);
        return;
    }
    m_de = evDataIni->date();
    m_ate = evDataFim->date();
    m_unidade = grUnidItemIndex();
    preencheTabela();
}

void TFrmIndices::preencheTabela() {
    const QLocale local;
    // Unit index 0 is reais and any other value is thousands. This follows m_unidade, the unit the
    // table was computed in, not the radio button shown now.
    tbIndices->horizontalHeaderItem(5)->setText(m_unidade == 0 ? QStringLiteral("Falta (R$)")
                                                               : QStringLiteral("Falta (R$ 1000)"));
    for (const IndiceLegal &indice : m_modulo->indices) {
        // One row per column of each index. An index with two columns gives two rows that repeat
        // its title and minimum.
        for (const ColunaIndice &c : indice.colunas) {
            const int linha = tbIndices->rowCount();
            tbIndices->insertRow(linha);
            const ResultadoIndice &r = c.resultado;
            tbIndices->setItem(linha, 0, CelulaDeLeitura(indice.titulo));
            tbIndices->setItem(linha, 1, CelulaDeLeitura(RotuloColunaIndice(c.nome)));
            tbIndices->setItem(linha, 2,
                               CelulaDeLeitura(percentual(indice.minimo), Qt::AlignRight));
            tbIndices->setItem(linha, 3,
                               CelulaDeLeitura(r.percentual ? percentual(*r.percentual) : QString(),
                                               Qt::AlignRight));
            // A coloured mark and the verdict in words; partial before the end of the year.
            QString veredito = QStringLiteral("● ") + RotuloSituacao(r.situacao);
            // Without a base there is no verdict to qualify, so the partial mark is left off.
            if (r.parcial && r.situacao != SituacaoIndice::SemBase)
                veredito += QStringLiteral(" (") + RotuloParcial() + QLatin1Char(')');
            auto *situacao = CelulaDeLeitura(veredito);
            situacao->setForeground(CorDaSituacao(r.situacao));
            QFont fonte = situacao->font();
            fonte.setBold(r.situacao != SituacaoIndice::SemBase);
            situacao->setFont(fonte);
            tbIndices->setItem(linha, 4, situacao);
            // The shortfall is written only for a NaoCumprido verdict. The colour is set on every
            // row, but other rows show no text.
            auto *falta = CelulaDeLeitura(r.situacao == SituacaoIndice::NaoCumprido
                                              ? local.toString(r.falta, 'f', 2)
                                              : QString(),
                                          Qt::AlignRight);
            falta->setForeground(TdmIndices::corNaoCumprido());
            tbIndices->setItem(linha, 5, falta);
            auto *quadro = CelulaDeLeitura(QStringLiteral("QUADRO ") + indice.quadro);
            quadro->setData(Qt::UserRole, indice.quadro);
            tbIndices->setItem(linha, 6, quadro);
        }
    }
    if (tbIndices->rowCount() > 0) {
        // The first row is selected and the table focused, so the arrow keys and Enter work at
        // once.
        tbIndices->selectRow(0);
        // Down the lines with the arrows, Enter opens one.
        tbIndices->setFocus();
    }
    BtnAbrirQuadro->setEnabled(tbIndices->rowCount() > 0);
    // The dates come from m_de and m_ate as dd/MM/yyyy, and "R$1" or "R$1000" follows m_unidade.
    lblSituacao->setText(QStringLiteral("Período: ") + m_de.toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" até ") + m_ate.toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(", ") +
                         (m_unidade == 0 ? QStringLiteral("R$1") : QStringLiteral("R$1000")));
}

bool TFrmIndices::eventFilter(QObject *objeto, QEvent *event) {
    if (objeto == tbIndices && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // No modifier is checked, so Shift+Enter opens the row too. The key is consumed so the
        // default Calcular button does not also fire.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            AbreQuadroDaLinha(tbIndices->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

void TFrmIndices::AbreQuadroDaLinha(int linha) {
    // item() returns null for row -1 (no current row) or a row past the end, so both cases return
    // quietly. So does a code that ProcuraQuadro does not find.
    const QTableWidgetItem *item = tbIndices->item(linha, 6);
    if (!item)
        return;
    const InfoQuadro *info = ProcuraQuadro(item->data(Qt::UserRole).toString());
    if (!info)
        return;
    TFrmQuadro janela(*info, this);
    // The statement window is preset to the period and unit the table was computed for, then run
    // modally.
    janela.evDataIni->setDate(m_de);
    janela.evDataFim->setDate(m_ate);
    janela.setGrUnidItemIndex(m_unidade);
    janela.exec();
}

void TFrmIndices::BtnImprimirClick() {
    if (m_modulo)
        m_escolha.imprime(this, *m_modulo, m_ano, kJanela);
}

void TFrmIndices::BtnCalcularEvolucaoClick() {
    if (!m_evolucao)
        return;
    // The tab is cleared before computing, so a failed run leaves nothing stale. On refusal, focus
    // goes back to the button so Enter can retry.
    abaEvolucao->mostra(nullptr);
    abaEvolucao->lblEvolucao->setText(QStringLiteral("Calculando..."));
    bool ok = false;
    try {
        // Both units at once: within a month they share the reading of the postings, and the
        // unit then switches what is shown without computing again.
        ok = m_evolucao->calcula(QDate(), {1, 1000});
    } catch (const std::exception &e) {
        abaEvolucao->lblEvolucao->clear();
        MostraErro(e);
        return;
    }
    if (!ok) {
        abaEvolucao->lblEvolucao->clear();
        ShowMessage(m_evolucao->FMsgErro);
        abaEvolucao->BtnCalcularEvolucao->setFocus();
        return;
    }
    mostraEvolucao();
}

void TFrmIndices::mostraEvolucao() {
    if (abaEvolucao && m_evolucao)
        abaEvolucao->mostra(m_evolucao->evolucao(grUnidItemIndex() == 0 ? 1 : 1000));
}

void TFrmIndices::BtnImprimirEvolucaoClick() {
    if (!m_evolucao)
        return;
    // The unit and the chart lines chosen are copied to the module just before printing. apresenta
    // returns true when it succeeds; otherwise FMsgErro holds the reason.
    m_evolucao->grUnidIndex = grUnidItemIndex();
    m_evolucao->linhasDoGrafico = abaEvolucao->linhasEscolhidas();
    try {
        if (m_evolucao->apresenta())
            return;
    } catch (const std::exception &e) {
        MostraErro(e);
        return;
    }
    ShowMessage(m_evolucao->FMsgErro);
}

void TFrmIndices::carregaAnos() {
    abaAnos->lstAnos->carrega(kJanelaAnos, m_ano.toInt());
}

void TFrmIndices::BtnCalcularAnosClick() {
    // The checks run in order: at least one year, then a valid period. Only after both pass are
    // the unit, period and year choices remembered.
    if (!abaAnos->lstAnos->carregados())
        carregaAnos();
    const QList<int> anos = abaAnos->lstAnos->escolhidos();
    if (anos.isEmpty()) {
        ShowMessage(QStringLiteral("Escolha ao menos um exercício para comparar."));
        abaAnos->lstAnos->setFocus();
        return;
    }
    QDate de;
    QDate ate;
    if (!PeriodoDosAnosValido(abaAnos->periodo, de, ate))
        return;
    abaAnos->periodo.defineUnidade(grUnidItemIndex());
    abaAnos->periodo.lembra(kJanelaAnos, m_ano);
    abaAnos->lstAnos->lembra(kJanelaAnos);
    abaAnos->mostra(nullptr);
    // The previous comparison is dropped before computing, so printing has nothing to use while
    // this run is pending or if it fails.
    m_comparativo.reset();
    abaAnos->lblAnos->setText(QStringLiteral("Calculando..."));
    auto comparativo = std::make_unique<ComparativoIndices>();
    // Unit index 1 divides by 1000; any other index leaves values in reais.
    const int divisor = grUnidItemIndex() == 1 ? 1000 : 1;
    try {
        // The lambda runs under the wait window and captures by reference. ComparaIndices reports
        // each year read through the callback as a new stage.
        interacao().aguarda(QStringLiteral("Comparando os exercícios"), [&] {
            // Each year read is a stage of the wait window.
            *comparativo = ComparaIndices(
                anos, 0, de, ate, divisor,
                [](const QString &texto) { ProgressoTrabalho::etapa(texto); }, LeiturasDaSessao());
        });
    } catch (const std::exception &e) {
        abaAnos->mostra(nullptr);
        MostraErro(e);
        return;
    }
    // The result was built in a local and is moved in only after ComparaIndices returns. An
    // exception therefore leaves m_comparativo empty and the tab cleared.
    m_comparativo = std::move(comparativo);
    abaAnos->mostra(m_comparativo.get());
    if (abaAnos->tbAnos->rowCount() > 0) {
        abaAnos->tbAnos->selectRow(0);
        abaAnos->tbAnos->setFocus();
    }
}

void TFrmIndices::BtnImprimirAnosClick() {
    if (!m_comparativo)
        return;
    // A new print module for each print, fed the stored comparison. Nothing is printed until a
    // comparison has succeeded.
    TdmComparativoIndices modulo;
    try {
        if (modulo.apresenta(*m_comparativo))
            return;
    } catch (const std::exception &e) {
        MostraErro(e);
        return;
    }
    ShowMessage(modulo.FMsgErro);
}
