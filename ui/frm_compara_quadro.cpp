/*
 * Builds the window that compares one statement's main lines across fiscal years, and fills it.
 * The shared period choice and the year list feed BtnCalcularClick. That method checks them,
 * remembers them under nomeJanela, runs ComparaQuadro under the wait window and keeps the result
 * in m_comparativo. mostra rebuilds the table and labels from m_comparativo alone, so it is called
 * after every change to it. With no result it shows instructions and an empty table. showEvent
 * reads the fiscal year and restores the remembered choice, on the first show only.
 */
#include "ui/frm_compara_quadro.h"

#include "host/interacao.h"
#include "host/mensagens.h"
#include "host/progresso_trabalho.h"
#include "platform/widgets/ev_date_edit.h"
#include "statements/comparativo/dm_comparativo.h"
#include "ui/cabe_na_tela.h"
#include "ui/celula_tabela.h"
#include "ui/escolha_anos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString dinheiro(double valor) {
    return QLocale().toString(valor, 'f', 2);
}

QString comSinal(double valor, const QString &texto) {
    // Only positive values get a "+". Negatives already carry their minus sign, and zero stays
    // unsigned.
    return valor > 0 ? QStringLiteral("+") + texto : texto;
}

} // namespace

TFrmComparaQuadro::TFrmComparaQuadro(const QString &quadro, QWidget *parent)
    : QDialog(parent), periodo(this, false), m_quadro(quadro) {
    // The statement in the object name gives each statement's window its own name.
    setObjectName(QStringLiteral("FrmComparaQuadro") + quadro);
    setWindowTitle(QStringLiteral("QUADRO ") + quadro + QStringLiteral(" - Comparativo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1100, 700);

    auto *cabecalho = new QLabel(QStringLiteral("QUADRO ") + quadro +
                                 QStringLiteral(" - Comparativo entre exercícios\n") +
                                 TituloQuadroComparado(quadro));
    cabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    cabecalho->setAlignment(Qt::AlignCenter);
    PintaCabecalho(cabecalho);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    cabecalho->setFont(negrito);
    cabecalho->setContentsMargins(6, 4, 6, 4);

    lstAnos = new TEscolhaAnos;
    auto *colunaAnos = ColunaDosAnos(lstAnos);

    periodo.grTrimestre->setTitle(QStringLiteral("&Trimestre de Referência (em cada ano)"));
    periodo.grPeriodo->setTitle(QStringLiteral("Por Perío&do (os mesmos dias e meses)"));
    // activated fires only on the user's pick, not on restaura's setCurrentIndex. m_ano stays
    // empty until the first show reads it.
    connect(periodo.cbMesRef, &QComboBox::activated, this,
            [this] { periodo.trimestreEscolhido(m_ano); });
    auto *colunaPeriodo = new QVBoxLayout;
    colunaPeriodo->addWidget(periodo.grTrimestre);
    colunaPeriodo->addWidget(periodo.grPeriodo);
    colunaPeriodo->addWidget(periodo.grUnid);

    BtnCalcular = new QPushButton(QStringLiteral("&Calcular"));
    BtnCalcular->setObjectName(QStringLiteral("BtnCalcular"));
    BtnCalcular->setDefault(true);
    connect(BtnCalcular, &QPushButton::clicked, this, &TFrmComparaQuadro::BtnCalcularClick);
    auto *colunaBotao = new QVBoxLayout;
    colunaBotao->addStretch(1);
    colunaBotao->addWidget(BtnCalcular);

    auto *topo = new QHBoxLayout;
    topo->addLayout(colunaAnos, 1);
    topo->addLayout(colunaPeriodo, 1);
    topo->addLayout(colunaBotao);

    lblAnos = new QLabel;
    lblAnos->setObjectName(QStringLiteral("lblAnos"));
    lblAnos->setWordWrap(true);
    lblAusentes = RotuloDosAusentes();

    tbComparativo = new QTableWidget(0, 2);
    tbComparativo->setObjectName(QStringLiteral("tbComparativo"));
    tbComparativo->verticalHeader()->setVisible(false);
    tbComparativo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbComparativo->setSelectionMode(QAbstractItemView::SingleSelection);
    tbComparativo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbComparativo->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"));
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnImprimir->setAutoDefault(false);
    BtnImprimir->setEnabled(false);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmComparaQuadro::BtnImprimirClick);
    btncancel = new QPushButton(QStringLiteral("Sair"));
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btncancel->setAutoDefault(false);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::close);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblAusentes, 1);
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(btncancel);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 6, 10, 8);
    corpo->addLayout(topo);
    corpo->addWidget(lblAnos);
    corpo->addWidget(tbComparativo, 1);
    corpo->addLayout(rodape);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho);
    janela->addLayout(corpo, 1);

    setTabOrder(lstAnos, periodo.cbMesRef);
    setTabOrder(periodo.cbMesRef, periodo.evDataIni);
    setTabOrder(periodo.evDataIni, periodo.evDataFim);
    setTabOrder(periodo.evDataFim, periodo.unidades->button(0));
    setTabOrder(periodo.unidades->button(0), periodo.unidades->button(1));
    setTabOrder(periodo.unidades->button(1), BtnCalcular);
    setTabOrder(BtnCalcular, tbComparativo);
    setTabOrder(tbComparativo, BtnImprimir);
    setTabOrder(BtnImprimir, btncancel);
    // With no result yet, this shows the instructions, a table with only the "Linha" column, and a
    // disabled Imprimir.
    mostra();
}

TFrmComparaQuadro::~TFrmComparaQuadro() = default;

QString TFrmComparaQuadro::nomeJanela() const {
    return QStringLiteral("Quadro") + m_quadro + QStringLiteral("Anos");
}

void TFrmComparaQuadro::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first show reads the year and restores the choice; later shows keep what the user
    // set.
    if (m_mostrado)
        return;
    m_mostrado = true;
    CabeNaTela(this);
    try {
        m_ano = periodo.leExercicio();
        periodo.restaura(nomeJanela(), m_ano);
    } catch (const std::exception &e) {
        MostraErro(e);
    }
    lstAnos->carrega(nomeJanela(), m_ano.toInt());
    lstAnos->setFocus();
}

void TFrmComparaQuadro::BtnCalcularClick() {
    const QList<int> anos = lstAnos->escolhidos();
    if (anos.isEmpty()) {
        ShowMessage(QStringLiteral("Escolha ao menos um exercício para comparar."));
        lstAnos->setFocus();
        return;
    }
    QDate de;
    QDate ate;
    // On false, nothing is remembered or computed.
    if (!PeriodoDosAnosValido(periodo, de, ate))
        return;
    // Remembering comes before the read, so the choice is kept even when the read fails or is
    // cancelled.
    periodo.lembra(nomeJanela(), m_ano);
    lstAnos->lembra(nomeJanela());
    // Dropping the old result and redrawing empties the table and disables Imprimir while the
    // years are read.
    m_comparativo.reset();
    mostra();
    lblAnos->setText(QStringLiteral("Calculando..."));
    auto comparativo = std::make_unique<ComparativoQuadro>();
    // Unit index 1 gives divisor 1000; any other index gives 1.
    const int divisor = periodo.unidade() == 1 ? 1000 : 1;
    try {
        interacao().aguarda(QStringLiteral("Comparando os exercícios"), [&] {
            // Each year read is a stage of the wait window.
            *comparativo = ComparaQuadro(
                m_quadro, anos, 0, de, ate, divisor,
                [](const QString &texto) { ProgressoTrabalho::etapa(texto); }, guardadas);
        });
    } catch (const std::exception &e) {
        // The old result was already dropped, so mostra puts back the empty table and instructions
        // before the error appears.
        mostra();
        MostraErro(e);
        return;
    }
    // m_comparativo takes the result only after the whole read succeeds.
    m_comparativo = std::move(comparativo);
    mostra();
    if (tbComparativo->rowCount() > 0) {
        // Row 0 is always the first part's band, so row 1 is the first line of figures. A table
        // with any rows has at least these two.
        tbComparativo->selectRow(1);
        tbComparativo->setFocus();
    }
}

void TFrmComparaQuadro::mostra() {
    const ComparativoQuadro *c = m_comparativo.get();
    BtnImprimir->setEnabled(c && !c->anos.isEmpty());
    lblAusentes->clear();
    // Spans from earlier bands are cleared so they cannot carry over onto the new rows.
    tbComparativo->clearSpans();
    tbComparativo->setRowCount(0);
    if (!c) {
        lblAnos->setText(QStringLiteral(
            "As linhas principais do quadro em cada exercício escolhido, nos mesmos dias e meses "
            "(o exercício inteiro quando o período fica em branco), cada um lido da sua própria "
            "base de dados."));
    } else {
        QList<std::pair<int, PeriodoDoAno>> lidos;
        for (const QuadroDoAno &ano : c->anos)
            lidos.append({ano.exercicio, ano.periodo});
        lblAnos->setText(TextoDosAnosLidos(lidos, c->divisor));
        lblAusentes->setText(TextoDosAusentes(c->ausentes));
    }

    // Each year's figure, and after each later year its change in the unit and in percent.
    const QString unidade =
        c && c->divisor == 1000 ? QStringLiteral("R$ 1000") : QStringLiteral("R$");
    QStringList cabecalhos{QStringLiteral("Linha")};
    const QList<QuadroDoAno> anos = c ? c->anos : QList<QuadroDoAno>();
    // With n years there are 1 + n + 2(n-1) columns: 3 years give 1 + 3 + 4 = 8.
    for (qsizetype a = 0; a < anos.size(); ++a) {
        cabecalhos << QString::number(anos[a].exercicio) + QStringLiteral("\n(") + unidade +
                          QLatin1Char(')');
        if (a > 0)
            cabecalhos << QStringLiteral("Variação ") + QString::number(anos[a].exercicio) +
                              QStringLiteral("\n(") + unidade + QLatin1Char(')')
                       << QStringLiteral("Variação ") + QString::number(anos[a].exercicio) +
                              QStringLiteral("\n(%)");
    }
    tbComparativo->setColumnCount(int(cabecalhos.size()));
    tbComparativo->setHorizontalHeaderLabels(cabecalhos);
    tbComparativo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int col = 1; col < tbComparativo->columnCount(); ++col)
        tbComparativo->horizontalHeader()->setSectionResizeMode(col, QHeaderView::ResizeToContents);
    // Without years only the "Linha" header is shown, and no rows are added.
    if (anos.isEmpty())
        return;

    QString parte;
    for (qsizetype i = 0; i < c->linhas.size(); ++i) {
        const LinhaComparada &l = c->linhas[i];
        // Each part's lines in each of its columns, under the part's and column's names.
        if (l.parte + QStringLiteral(" - ") + l.coluna != parte) {
            parte = l.parte + QStringLiteral(" - ") + l.coluna;
            const int n = tbComparativo->rowCount();
            tbComparativo->insertRow(n);
            auto *faixa = CelulaDeLeitura(parte);
            QFont fonte = faixa->font();
            fonte.setBold(true);
            faixa->setFont(fonte);
            faixa->setBackground(QColor(0xE6, 0xF2, 0xF2));
            tbComparativo->setItem(n, 0, faixa);
            tbComparativo->setSpan(n, 0, 1, tbComparativo->columnCount());
        }
        const int n = tbComparativo->rowCount();
        tbComparativo->insertRow(n);
        // Indent is two spaces plus three per level: level 0 gets 2 spaces, level 2 gets 8.
        auto *titulo = CelulaDeLeitura(QString(2 + 3 * l.nivel, QLatin1Char(' ')) + l.titulo);
        if (l.nivel == 0) {
            QFont fonte = titulo->font();
            fonte.setBold(true);
            titulo->setFont(fonte);
        }
        tbComparativo->setItem(n, 0, titulo);
        int coluna = 1;
        std::optional<double> anterior;
        for (qsizetype a = 0; a < anos.size(); ++a) {
            // QList::value gives an empty optional when a year has no value at index i, so that
            // cell stays blank.
            const std::optional<double> valor = anos[a].valores.value(i);
            tbComparativo->setItem(
                n, coluna++, CelulaDeLeitura(valor ? dinheiro(*valor) : QString(), Qt::AlignRight));
            if (a > 0) {
                // anterior holds the year just before, so each change is measured against that
                // year, not against the first year.
                const VariacaoValor v = VariacaoEntre(anterior, valor);
                tbComparativo->setItem(
                    n, coluna++,
                    CelulaDeLeitura(v.valor ? comSinal(*v.valor, dinheiro(*v.valor)) : QString(),
                                    Qt::AlignRight));
                tbComparativo->setItem(
                    n, coluna++,
                    CelulaDeLeitura(
                        v.percentual
                            ? comSinal(*v.percentual, QLocale().toString(*v.percentual, 'f', 2) +
                                                          QStringLiteral(" %"))
                            : QString(),
                        Qt::AlignRight));
            }
            anterior = valor;
        }
    }
}

void TFrmComparaQuadro::BtnImprimirClick() {
    if (!m_comparativo)
        return;
    TdmComparativoQuadro modulo;
    try {
        // True means the preview ran. False is a refusal, whose message is shown below; an
        // exception is shown on its own.
        if (modulo.apresenta(*m_comparativo))
            return;
    } catch (const std::exception &e) {
        MostraErro(e);
        return;
    }
    ShowMessage(modulo.FMsgErro);
}
