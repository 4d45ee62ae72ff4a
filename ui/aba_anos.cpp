/*
 * Builds the tab that compares legal indicators across several fiscal years. GraficoDosAnos turns
 * a ComparativoIndices into a line chart: one category per year, one line per indicator in the
 * chosen column, and one reference line per distinct minimum. TAbaAnos lays out the year choice,
 * the period block, the buttons, a table and the chart. mostra keeps a pointer to the comparison
 * without copying it, rewrites the texts, and refills the table and the chart. The comparison must
 * outlive its display, because preencheTabela and redesenha both read through that pointer.
 * Changing the column choice redraws only the chart.
 */
#include "ui/aba_anos.h"

#include "platform/widgets/ev_date_edit.h"
#include "statements/indices/grafico_evolucao.h"
#include "ui/aba_evolucao.h"
#include "ui/celula_tabela.h"
#include "ui/cor_situacao.h"
#include "ui/escolha_anos.h"
#include "ui/grafico_linhas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

namespace {

QString percentual(double valor) {
    // Uses the default locale with two decimals, so 25.5 becomes "25,50 %" in a comma-decimal
    // locale.
    return QLocale().toString(valor, 'f', 2) + QStringLiteral(" %");
}

QString pontos(double valor) {
    // Only positive values get an explicit "+". Negatives keep the locale's minus, and zero has no
    // sign: 1.5 gives "+1,50 p.p.", -0.25 gives "-0,25 p.p." and 0 gives "0,00 p.p.".
    return (valor > 0 ? QStringLiteral("+") : QString()) + QLocale().toString(valor, 'f', 2) +
           QStringLiteral(" p.p.");
}

// The column drawn of an indicator: the one chosen when it has it, else its first (the
// transfer's one value).
const ColunaIndice *colunaDoIndice(const IndiceLegal &indice, const QString &coluna) {
    for (const ColunaIndice &c : indice.colunas) {
        if (c.nome == coluna)
            return &c;
    }
    // The returned pointer points into `indice.colunas`. It is null only when the indicator has no
    // columns at all.
    return indice.colunas.isEmpty() ? nullptr : &indice.colunas.first();
}

// What a year's figure says: the percentage with the amount applied and its base, the verdict
// and what is missing.
QString dica(int exercicio, const QString &nome, const ResultadoIndice &r, int divisor) {
    QString texto = QString::number(exercicio) + QStringLiteral(": ") + nome + QLatin1Char(' ');
    // Without a percentage, the tip ends at "sem base" with no amounts or verdict, for example
    // "2023: <name> sem base".
    if (!r.percentual)
        return texto + QStringLiteral("sem base");
    texto += percentual(*r.percentual) + QStringLiteral(" (aplicado ") +
             TextoMoeda(r.aplicado, divisor) + QStringLiteral(" de ") +
             TextoMoeda(r.base, divisor) + QStringLiteral("): ") +
             RotuloSituacao(r.situacao).toLower();
    // The missing amount is added only for a verdict of NaoCumprido. The partial mark can follow
    // any verdict.
    if (r.situacao == SituacaoIndice::NaoCumprido)
        texto += QStringLiteral(", falta ") + TextoMoeda(r.falta, divisor);
    if (r.parcial)
        texto += QStringLiteral(" (") + RotuloParcial() + QLatin1Char(')');
    return texto;
}

} // namespace

rpt::LineChart GraficoDosAnos(const ComparativoIndices &comparativo, const QString &coluna) {
    rpt::LineChart grafico;
    grafico.valueTitle = QStringLiteral("Aplicado (% da base)");
    grafico.valueSuffix = QStringLiteral(" %");
    // With no years, the chart has only its titles, with no categories, lines or references.
    if (comparativo.anos.isEmpty())
        return grafico;
    for (const ExercicioComparado &ano : comparativo.anos)
        grafico.categories.append(QString::number(ano.exercicio));
    // Every year computes the same indicators, in the same order.
    const QList<IndiceLegal> &modelo = comparativo.anos.first().indices;
    // Keyed by the exact minimum, so the references come out in ascending order, and indicators
    // with equal minimums share one line. For minimums 25, 25 and 15 there are two references: 15
    // with one name in that indicator's colour, and 25 with two names in grey.
    std::map<double, QStringList> minimos;
    for (qsizetype i = 0; i < modelo.size(); ++i) {
        const ColunaIndice *escolhida = colunaDoIndice(modelo[i], coluna);
        // An indicator without columns gets neither a line nor a minimum.
        if (!escolhida)
            continue;
        const LinhaEvolucao linha{modelo[i].codigo, escolhida->nome};
        rpt::ChartLine l;
        l.name = NomeLinhaEvolucao(linha);
        l.color = CorIndice(linha.codigo);
        for (const ExercicioComparado &ano : comparativo.anos) {
            // Each year is looked up by the position of the first year's indicator and by the
            // column actually drawn, so a fallback to the first column applies to every year.
            // value(i) gives a column-less indicator for a year that is too short, which produces
            // a gap and a "sem base" tip.
            const ColunaIndice *c = colunaDoIndice(ano.indices.value(i), linha.coluna);
            l.values.append(c ? c->resultado.percentual : std::nullopt);
            l.tips.append(c ? dica(ano.exercicio, l.name, c->resultado, comparativo.divisor)
                            : QString::number(ano.exercicio) + QStringLiteral(": ") + l.name +
                                  QStringLiteral(" sem base"));
        }
        grafico.lines.append(l);
        minimos[modelo[i].minimo].append(NomeCurtoIndice(linha.codigo));
    }
    for (const auto &[minimo, nomes] : minimos) {
        // The minimum of one indicator in its colour; a shared one in grey.
        QColor cor(Qt::darkGray);
        if (nomes.size() == 1) {
            // Matches by short name. If several indicators share it, the last match sets the
            // colour.
            for (const IndiceLegal &i : modelo) {
                if (NomeCurtoIndice(i.codigo) == nomes.first())
                    cor = CorIndice(i.codigo);
            }
        }
        // The default toString of a double prints 25 as "25" and 17.5 as "17,5", giving labels
        // such as "mínimo 25 % (A, B)".
        grafico.references.append({QStringLiteral("mínimo ") + QLocale().toString(minimo) +
                                       QStringLiteral(" % (") + nomes.join(QStringLiteral(", ")) +
                                       QLatin1Char(')'),
                                   minimo, cor});
    }
    return grafico;
}

TAbaAnos::TAbaAnos(QWidget *parent) : QWidget(parent), periodo(this, false) {
    setObjectName(QStringLiteral("abaAnos"));
    // The window's unit, above the tabs, is the one used: this block's own stays hidden.
    periodo.grUnid->setParent(this);
    periodo.grUnid->hide();
    periodo.grUnid->setObjectName(QStringLiteral("grUnidAnos"));
    periodo.cbMesRef->setObjectName(QStringLiteral("cbMesRefAnos"));
    periodo.evDataIni->setObjectName(QStringLiteral("evDataIniAnos"));
    periodo.evDataFim->setObjectName(QStringLiteral("evDataFimAnos"));
    periodo.grTrimestre->setTitle(QStringLiteral("&Trimestre de Referência (em cada ano)"));
    periodo.grPeriodo->setTitle(QStringLiteral("Por Perío&do (os mesmos dias e meses)"));

    // Widgets created without a parent here are adopted by the tab when the `corpo` layout is
    // installed on it.
    lstAnos = new TEscolhaAnos;
    auto *colunaAnos = ColunaDosAnos(lstAnos);

    auto *colunaPeriodo = new QVBoxLayout;
    colunaPeriodo->addWidget(periodo.grTrimestre);
    colunaPeriodo->addWidget(periodo.grPeriodo);

    BtnCalcularAnos = new QPushButton(QStringLiteral("Calcular &comparativo"));
    BtnCalcularAnos->setObjectName(QStringLiteral("BtnCalcularAnos"));
    BtnImprimirAnos = new QPushButton(QStringLiteral("&Imprimir comparativo"));
    BtnImprimirAnos->setObjectName(QStringLiteral("BtnImprimirAnos"));
    BtnImprimirAnos->setAutoDefault(false);
    // Stays disabled until mostra receives a comparison with at least one year.
    BtnImprimirAnos->setEnabled(false);
    auto *colunaBotoes = new QVBoxLayout;
    colunaBotoes->addStretch(1);
    colunaBotoes->addWidget(BtnCalcularAnos);
    colunaBotoes->addWidget(BtnImprimirAnos);

    auto *topo = new QHBoxLayout;
    topo->addLayout(colunaAnos, 1);
    topo->addLayout(colunaPeriodo, 1);
    topo->addLayout(colunaBotoes);

    lblAnos = new QLabel;
    lblAnos->setObjectName(QStringLiteral("lblAnos"));
    lblAnos->setWordWrap(true);
    lblAusentes = RotuloDosAusentes();

    // Starts with three columns. preencheTabela sets the real count each time it fills the table.
    tbAnos = new QTableWidget(0, 3);
    tbAnos->setObjectName(QStringLiteral("tbAnos"));
    tbAnos->verticalHeader()->setVisible(false);
    tbAnos->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbAnos->setSelectionMode(QAbstractItemView::SingleSelection);
    tbAnos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One text line plus 4 pixels per row, for the font in use.
    tbAnos->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    cbColunaGrafico = new QComboBox;
    cbColunaGrafico->setObjectName(QStringLiteral("cbColunaGrafico"));
    for (const char *coluna : {"empenhado", "liquidado", "pago"})
        cbColunaGrafico->addItem(RotuloColunaIndice(QString::fromLatin1(coluna)),
                                 QString::fromLatin1(coluna));
    // The table always lists every column, so a new choice only redraws the chart.
    connect(cbColunaGrafico, &QComboBox::currentIndexChanged, this, &TAbaAnos::redesenha);
    auto *rotuloColuna = new QLabel(QStringLiteral("Co&luna no gráfico:"));
    rotuloColuna->setBuddy(cbColunaGrafico);
    auto *linhaColuna = new QHBoxLayout;
    linhaColuna->addWidget(rotuloColuna);
    linhaColuna->addWidget(cbColunaGrafico);
    linhaColuna->addStretch(1);

    grafico = new TGraficoLinhas;
    grafico->setMinimumSize(360, 180);
    lblLegenda = new QLabel;
    lblLegenda->setObjectName(QStringLiteral("lblLegendaAnos"));
    lblLegenda->setWordWrap(true);
    lblLegenda->setTextFormat(Qt::RichText);
    lblPonto = new QLabel;
    lblPonto->setObjectName(QStringLiteral("lblPontoAnos"));
    lblPonto->setWordWrap(true);
    lblPonto->setMinimumHeight(lblPonto->fontMetrics().height() + 4);
    // redesenha clears this text whenever the chart is redrawn.
    connect(grafico, &TGraficoLinhas::pontoApontado, lblPonto, &QLabel::setText);
    // The chart with its column choice, its legend and the point pointed at beside it.
    auto *legenda = new QVBoxLayout;
    legenda->addLayout(linhaColuna);
    legenda->addWidget(lblLegenda);
    legenda->addWidget(lblPonto);
    legenda->addStretch(1);
    auto *baixo = new QWidget;
    auto *linhaGrafico = new QHBoxLayout(baixo);
    linhaGrafico->setContentsMargins(0, 0, 0, 0);
    linhaGrafico->addWidget(grafico, 3);
    linhaGrafico->addLayout(legenda, 2);

    // The table across the whole width, the years left out under it, the chart below.
    auto *cima = new QWidget;
    auto *colunaTabela = new QVBoxLayout(cima);
    colunaTabela->setContentsMargins(0, 0, 0, 0);
    colunaTabela->addWidget(tbAnos, 1);
    colunaTabela->addWidget(lblAusentes);

    auto *vertical = new QSplitter(Qt::Vertical);
    vertical->addWidget(cima);
    vertical->addWidget(baixo);
    vertical->setStretchFactor(0, 1);
    vertical->setStretchFactor(1, 1);
    // Initial heights of 275 and 215 pixels. Equal stretch shares any extra height evenly.
    vertical->setSizes({275, 215});

    auto *corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(6, 6, 6, 6);
    corpo->addLayout(topo);
    corpo->addWidget(lblAnos);
    corpo->addWidget(vertical, 1);

    setTabOrder(lstAnos, periodo.cbMesRef);
    setTabOrder(periodo.cbMesRef, periodo.evDataIni);
    setTabOrder(periodo.evDataIni, periodo.evDataFim);
    setTabOrder(periodo.evDataFim, BtnCalcularAnos);
    setTabOrder(BtnCalcularAnos, BtnImprimirAnos);
    setTabOrder(BtnImprimirAnos, tbAnos);
    setTabOrder(tbAnos, cbColunaGrafico);
    // Starts empty: the explanatory text, a table with just its three headers, and a chart with no
    // lines.
    mostra(nullptr);
}

void TAbaAnos::mostra(const ComparativoIndices *comparativo) {
    // The pointer is kept as given, and null means "nothing computed". Printing needs at least one
    // year.
    m_comparativo = comparativo;
    BtnImprimirAnos->setEnabled(comparativo && !comparativo->anos.isEmpty());
    lblAusentes->clear();
    lblAusentes->setVisible(false);
    if (!comparativo) {
        lblAnos->setText(QStringLiteral(
            "Os índices de cada exercício escolhido nos mesmos dias e meses (o exercício inteiro "
            "quando o período fica em branco), cada um lido da sua própria base de dados."));
    } else {
        // Pairs each year with the period actually read, for the summary text above the table.
        QList<std::pair<int, PeriodoDoAno>> lidos;
        for (const ExercicioComparado &ano : comparativo->anos)
            lidos.append({ano.exercicio, ano.periodo});
        lblAnos->setText(TextoDosAnosLidos(lidos, comparativo->divisor));
        lblAusentes->setText(TextoDosAusentes(comparativo->ausentes));
        // The line about years left out shows only when there are some.
        lblAusentes->setVisible(!comparativo->ausentes.isEmpty());
    }
    preencheTabela();
    redesenha();
}

// Builds 3 fixed columns plus, for n years, n year columns and n-1 change columns in between, 2n+2
// in all. For 3 years that is 8 columns: Índice, Coluna, Mínimo, year 1, change, year 2, change,
// year 3.
void TAbaAnos::preencheTabela() {
    tbAnos->setRowCount(0);
    QStringList cabecalhos{QStringLiteral("Índice"), QStringLiteral("Coluna"),
                           QStringLiteral("Mínimo")};
    const QList<ExercicioComparado> anos =
        m_comparativo ? m_comparativo->anos : QList<ExercicioComparado>();
    // Each year, and after it its change from the year before.
    for (qsizetype a = 0; a < anos.size(); ++a) {
        if (a > 0)
            cabecalhos << QStringLiteral("Variação\n") + QString::number(anos[a - 1].exercicio) +
                              QStringLiteral("→") + QString::number(anos[a].exercicio);
        cabecalhos << QString::number(anos[a].exercicio) + QStringLiteral("\n%");
    }
    tbAnos->setColumnCount(int(cabecalhos.size()));
    tbAnos->setHorizontalHeaderLabels(cabecalhos);
    tbAnos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < tbAnos->columnCount(); ++c)
        tbAnos->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    if (anos.isEmpty())
        return;
    const QList<IndiceLegal> &modelo = anos.first().indices;
    // One row per column of each indicator, following the first year's model. Every year is then
    // read by the same positions, so each year must have those indicators and columns in that
    // order.
    for (qsizetype i = 0; i < modelo.size(); ++i) {
        for (qsizetype c = 0; c < modelo[i].colunas.size(); ++c) {
            const int linha = tbAnos->rowCount();
            tbAnos->insertRow(linha);
            // The short name keeps the years in sight; the title is its tip.
            auto *indice = CelulaDeLeitura(NomeCurtoIndice(modelo[i].codigo));
            indice->setToolTip(modelo[i].titulo);
            tbAnos->setItem(linha, 0, indice);
            tbAnos->setItem(linha, 1,
                            CelulaDeLeitura(RotuloColunaIndice(modelo[i].colunas[c].nome)));
            tbAnos->setItem(linha, 2,
                            CelulaDeLeitura(percentual(modelo[i].minimo), Qt::AlignRight));
            const QString nome = NomeLinhaEvolucao({modelo[i].codigo, modelo[i].colunas[c].nome});
            // Year and change cells start after the three fixed columns, and `coluna` advances
            // past each cell written.
            int coluna = 3;
            const ResultadoIndice *anterior = nullptr;
            for (const ExercicioComparado &ano : anos) {
                const ResultadoIndice &r = ano.indices[i].colunas[c].resultado;
                if (anterior) {
                    // Compares each year with the one before. When VariacaoEmPontos gives nothing,
                    // the change cell is left empty.
                    const std::optional<double> variacao = VariacaoEmPontos(*anterior, r);
                    tbAnos->setItem(
                        linha, coluna++,
                        CelulaDeLeitura(variacao ? pontos(*variacao) : QString(), Qt::AlignRight));
                }
                // The percentage in its verdict's colour and words, as the period's table has it.
                QString texto = QStringLiteral("● ") +
                                (r.percentual ? percentual(*r.percentual) + QStringLiteral(" ") +
                                                    RotuloSituacao(r.situacao).toLower()
                                              : RotuloSituacao(r.situacao).toLower());
                auto *celula = CelulaDeLeitura(texto, Qt::AlignRight);
                celula->setForeground(CorDaSituacao(r.situacao));
                QFont fonte = celula->font();
                // Every verdict except SemBase is shown in bold.
                fonte.setBold(r.situacao != SituacaoIndice::SemBase);
                celula->setFont(fonte);
                // `m_comparativo` is non-null here, because `anos` is empty whenever it is null.
                celula->setToolTip(dica(ano.exercicio, nome, r, m_comparativo->divisor));
                tbAnos->setItem(linha, coluna++, celula);
                anterior = &r;
            }
        }
    }
}

void TAbaAnos::redesenha() {
    lblPonto->clear();
    // Uses the combo's item data ("empenhado", "liquidado" or "pago"), not its label. With no
    // comparison, an empty chart is shown.
    grafico->mostra(m_comparativo
                        ? GraficoDosAnos(*m_comparativo, cbColunaGrafico->currentData().toString())
                        : rpt::LineChart());
    lblLegenda->setText(LegendaDoGrafico(grafico->grafico()));
}
