/*
 * Builds the "Evolução" tab and keeps its widgets in step with one evolution and the checked
 * lines. The constructor makes one check box per LinhaEvolucao, stores it with its line in
 * `escolhas` and links each toggle to redesenha. mostra stores the evolution pointer without
 * copying it, so the caller must keep the object alive while it is shown or pass null first.
 * redesenha rebuilds, in this order, the chart from the checked lines, the legend read back from
 * the chart widget, the projection table and the months table, so all four always describe the
 * same evolution.
 */
#include "ui/aba_evolucao.h"

#include "statements/indices/dm_indices.h"
#include "ui/celula_tabela.h"
#include "ui/cor_situacao.h"
#include "ui/grafico_linhas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Two decimals with the default QLocale's group and decimal separators.
QString dinheiro(double valor) {
    return QLocale().toString(valor, 'f', 2);
}

// Only a divisor of exactly 1000 gives the thousands label; any other divisor is shown as plain
// reais.
QString unidade(int divisor) {
    return divisor == 1000 ? QStringLiteral("R$ 1000") : QStringLiteral("R$");
}

// A sample of a line's pen in text: solid, dotted, dash-dot; a reference dashed.
QString amostra(Qt::PenStyle estilo) {
    // Any style not listed, the solid line included, falls to the solid sample.
    switch (estilo) {
    case Qt::DotLine:
        return QStringLiteral("┅┅┅");
    case Qt::DashDotLine:
        return QStringLiteral("━·━");
    case Qt::DashLine:
        return QStringLiteral("╌╌╌");
    default:
        return QStringLiteral("━━━");
    }
}

} // namespace

// Lines come first, then references, and each reference gets the dashed sample whatever its own
// pen. Names are HTML-escaped, so characters such as '<' or '&' show as typed in the rich-text
// label.
QString LegendaDoGrafico(const rpt::LineChart &grafico) {
    QStringList itens;
    const auto item = [&itens](const QColor &cor, Qt::PenStyle estilo, const QString &nome) {
        itens.append(QStringLiteral("<span style=\"color:") + cor.name() +
                     QStringLiteral("\"><b>") + amostra(estilo) +
                     QStringLiteral("</b></span>&nbsp;") +
                     // An entry breaks only between entries.
                     nome.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
    };
    for (const rpt::ChartLine &l : grafico.lines)
        item(l.color, l.style, l.name);
    for (const rpt::ChartReference &r : grafico.references)
        item(r.color, Qt::DashLine, r.name);
    return itens.join(QStringLiteral(" &nbsp; "));
}

TAbaEvolucao::TAbaEvolucao(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("abaEvolucao"));

    // The lines to draw: an indicator per row, its columns side by side.
    auto *linhas = new QGridLayout;
    linhas->setHorizontalSpacing(14);
    linhas->setVerticalSpacing(2);
    const QString colunas[] = {QStringLiteral("empenhado"), QStringLiteral("liquidado"),
                               QStringLiteral("pago")};
    // Headings go in grid columns 1 to 3; column 0 holds each indicator's name.
    for (int c = 0; c < 3; ++c)
        linhas->addWidget(new QLabel(RotuloColunaIndice(colunas[c])), 0, c + 1);
    int linha = 0;
    QString codigo;
    // A new grid row starts whenever the code differs from the previous line's, so an indicator's
    // columns share one row only if LinhasDaEvolucao lists them next to each other. `codigo`
    // starts empty, so the first line always opens row 1.
    for (const LinhaEvolucao &l : LinhasDaEvolucao()) {
        if (l.codigo != codigo) {
            codigo = l.codigo;
            ++linha;
            auto *nome = new QLabel(NomeCurtoIndice(codigo));
            QPalette cor = nome->palette();
            cor.setColor(QPalette::WindowText, CorIndice(codigo));
            nome->setPalette(cor);
            linhas->addWidget(nome, linha, 0);
        }
        auto *caixa = new QCheckBox;
        // The object name is "ck", the code, '_' and the column, e.g. code "X" and column "pago"
        // give "ckX_pago".
        caixa->setObjectName(QStringLiteral("ck") + l.codigo + QLatin1Char('_') + l.coluna);
        caixa->setToolTip(NomeLinhaEvolucao(l));
        caixa->setChecked(LinhasPadraoDaEvolucao().contains(l));
        connect(caixa, &QCheckBox::toggled, this, &TAbaEvolucao::redesenha);
        // "liquidado" goes to column 2 and "pago" to 3; any other column, "empenhado" included,
        // goes to 1, under the headings placed above.
        const int coluna = l.coluna == QStringLiteral("liquidado") ? 2
                           : l.coluna == QStringLiteral("pago")    ? 3
                                                                   : 1;
        linhas->addWidget(caixa, linha, coluna, Qt::AlignHCenter);
        // The order of `escolhas` follows LinhasDaEvolucao, and linhasEscolhidas walks it in that
        // order, so the chart and the months' columns follow this order, not the order the boxes
        // were checked.
        escolhas.append({caixa, l});
    }

    BtnCalcularEvolucao = new QPushButton(QStringLiteral("Calcular &evolução"));
    BtnCalcularEvolucao->setObjectName(QStringLiteral("BtnCalcularEvolucao"));
    BtnImprimirEvolucao = new QPushButton(QStringLiteral("&Imprimir evolução"));
    BtnImprimirEvolucao->setObjectName(QStringLiteral("BtnImprimirEvolucao"));
    // Stays off until mostra receives a non-null evolution.
    BtnImprimirEvolucao->setAutoDefault(false);
    BtnImprimirEvolucao->setEnabled(false);
    lblEvolucao = new QLabel(QStringLiteral(
        "O exercício mês a mês, de janeiro até o último mês com lançamentos: cada mês, os índices "
        "de 01/01 até o seu último dia."));
    lblEvolucao->setObjectName(QStringLiteral("lblEvolucao"));
    lblEvolucao->setWordWrap(true);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(lblEvolucao);
    auto *linhaBotoes = new QHBoxLayout;
    linhaBotoes->addStretch(1);
    linhaBotoes->addWidget(BtnCalcularEvolucao);
    linhaBotoes->addWidget(BtnImprimirEvolucao);
    botoes->addLayout(linhaBotoes);
    auto *topo = new QHBoxLayout;
    topo->addLayout(linhas);
    topo->addSpacing(20);
    topo->addLayout(botoes, 1);

    grafico = new TGraficoLinhas;
    lblLegenda = new QLabel;
    lblLegenda->setObjectName(QStringLiteral("lblLegenda"));
    lblLegenda->setWordWrap(true);
    lblLegenda->setTextFormat(Qt::RichText);
    lblPonto = new QLabel;
    lblPonto->setObjectName(QStringLiteral("lblPonto"));
    // Its line is there before the mouse reaches a point, so nothing moves when it does.
    lblPonto->setMinimumHeight(lblPonto->fontMetrics().height() + 4);
    // The text of the point under the mouse goes straight to the label; redesenha clears it, since
    // after a redraw that point may no longer be there.
    connect(grafico, &TGraficoLinhas::pontoApontado, lblPonto, &QLabel::setText);
    auto *esquerda = new QWidget;
    auto *colunaGrafico = new QVBoxLayout(esquerda);
    colunaGrafico->setContentsMargins(0, 0, 0, 0);
    colunaGrafico->addWidget(grafico, 1);
    colunaGrafico->addWidget(lblLegenda);
    colunaGrafico->addWidget(lblPonto);

    // Three columns: the row's title, the amount applied and what is still missing up to 31/12.
    tbProjecao = new QTableWidget(0, 3);
    tbProjecao->setObjectName(QStringLiteral("tbProjecao"));
    tbProjecao->verticalHeader()->setVisible(false);
    tbProjecao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbProjecao->setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < 3; ++c)
        tbProjecao->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    tbProjecao->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    auto *notaPrevisao = new QLabel(QStringLiteral(
        "* Estimativa: sobre a receita prevista (previsão atualizada dos Quadros 6 e 5). Se a "
        "arrecadação diferir da previsão, o mínimo anual e a falta mudam. O repasse decendial "
        "não tem previsão nos quadros."));
    notaPrevisao->setWordWrap(true);
    auto *direita = new QWidget;
    auto *colunaProjecao = new QVBoxLayout(direita);
    colunaProjecao->setContentsMargins(0, 0, 0, 0);
    auto *tituloProjecao = new QLabel(QStringLiteral("<b>Projeção até 31/12</b>"));
    colunaProjecao->addWidget(tituloProjecao);
    colunaProjecao->addWidget(tbProjecao, 1);
    colunaProjecao->addWidget(notaPrevisao);

    auto *lado = new QSplitter(Qt::Horizontal);
    lado->addWidget(esquerda);
    lado->addWidget(direita);
    // On resize the chart side takes the extra width and the projection keeps its own; 660 and 480
    // are only the starting widths.
    lado->setStretchFactor(0, 1);
    lado->setStretchFactor(1, 0);
    lado->setSizes({660, 480});

    // Starts with one column; preencheMeses sets the real count each time it runs.
    tbMeses = new QTableWidget(0, 1);
    tbMeses->setObjectName(QStringLiteral("tbMeses"));
    tbMeses->verticalHeader()->setVisible(false);
    tbMeses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbMeses->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbMeses->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    auto *vertical = new QSplitter(Qt::Vertical);
    vertical->addWidget(lado);
    vertical->addWidget(tbMeses);
    vertical->setStretchFactor(0, 3);
    vertical->setStretchFactor(1, 2);

    auto *corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(6, 6, 6, 6);
    corpo->addLayout(topo);
    corpo->addWidget(vertical, 1);
    // Runs last because mostra and redesenha use every widget member, which would still be null
    // earlier. With null the fixed explanation set above stays in lblEvolucao.
    mostra(nullptr);
}

QList<LinhaEvolucao> TAbaEvolucao::linhasEscolhidas() const {
    QList<LinhaEvolucao> linhas;
    for (const auto &[caixa, linha] : escolhas) {
        if (caixa->isChecked())
            linhas.append(linha);
    }
    return linhas;
}

// The blocker keeps each setChecked from emitting toggled, which would call redesenha once per
// box; the single redraw comes after the loop. Lines with no box are ignored.
void TAbaEvolucao::escolheLinhas(const QList<LinhaEvolucao> &linhas) {
    for (const auto &[caixa, linha] : escolhas) {
        const QSignalBlocker bloqueio(caixa);
        caixa->setChecked(linhas.contains(linha));
    }
    redesenha();
}

// The label is rewritten only when the evolution has at least one month; the print button follows
// only whether a pointer was given.
void TAbaEvolucao::mostra(const EvolucaoIndices *evolucao) {
    m_evolucao = evolucao;
    BtnImprimirEvolucao->setEnabled(evolucao != nullptr);
    if (evolucao && !evolucao->meses.isEmpty())
        lblEvolucao->setText(
            QStringLiteral("Exercício ") + QString::number(evolucao->exercicio) +
            QStringLiteral(": de 01/01 até o fim de cada mês, de janeiro a ") +
            RotuloMes(evolucao->fim()) + QStringLiteral(" (") +
            evolucao->fim().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("), ") +
            (evolucao->divisor == 1000 ? QStringLiteral("R$1000") : QStringLiteral("R$1")));
    redesenha();
}

void TAbaEvolucao::redesenha() {
    lblPonto->clear();
    // Without an evolution an empty LineChart is drawn, which also leaves the legend empty.
    grafico->mostra(m_evolucao ? GraficoDaEvolucao(*m_evolucao, linhasEscolhidas())
                               : rpt::LineChart());
    // The legend is built from the chart the widget now holds, not from a second call to
    // GraficoDaEvolucao.
    lblLegenda->setText(LegendaDoGrafico(grafico->grafico()));
    preencheProjecao();
    preencheMeses();
}

void TAbaEvolucao::preencheProjecao() {
    // Spans are cleared before the rows go, so a band row of the previous fill does not stay
    // merged over a new row.
    tbProjecao->clearSpans();
    tbProjecao->setRowCount(0);
    // The headers are written even with no evolution, then in plain reais.
    const QString u = m_evolucao ? unidade(m_evolucao->divisor) : unidade(1);
    tbProjecao->setHorizontalHeaderLabels({QString(), QStringLiteral("Aplicado (") + u + u')',
                                           QStringLiteral("Falta até 31/12* (") + u + u')'});
    if (!m_evolucao)
        return;
    // Adds a row and returns its index; the "falta" cell is coloured only when a valid colour is
    // passed.
    const auto linha = [this](const QString &titulo, const QString &aplicado, const QString &falta,
                              const QColor &cor = QColor()) {
        const int n = tbProjecao->rowCount();
        tbProjecao->insertRow(n);
        tbProjecao->setItem(n, 0, CelulaDeLeitura(titulo));
        tbProjecao->setItem(n, 1, CelulaDeLeitura(aplicado, Qt::AlignRight));
        auto *f = CelulaDeLeitura(falta, Qt::AlignRight);
        if (cor.isValid())
            f->setForeground(cor);
        tbProjecao->setItem(n, 2, f);
        return n;
    };
    // A row across the table: an indicator's name, or what its appropriation says.
    const auto faixa = [this, &linha](const QString &texto, const QColor &cor, bool negrito) {
        const int n = linha(texto, {}, {});
        tbProjecao->setSpan(n, 0, 1, 3);
        QFont fonte = tbProjecao->item(n, 0)->font();
        fonte.setBold(negrito);
        tbProjecao->item(n, 0)->setFont(fonte);
        tbProjecao->item(n, 0)->setForeground(cor);
    };
    // Each indicator gives a band with its name and legal minimum, the predicted revenue, the
    // annual minimum, one row per column, the appropriation, then the appropriation verdict.
    for (const ProjecaoIndice &p : m_evolucao->projecao) {
        faixa(NomeCurtoIndice(p.codigo) + QStringLiteral(" (mínimo ") +
                  QLocale().toString(p.minimo) + QStringLiteral(" %)"),
              CorIndice(p.codigo), true);
        linha(QStringLiteral("  Receita prevista*"), dinheiro(p.basePrevista), {});
        linha(QStringLiteral("  Mínimo anual*"),
              p.minimoAnual ? dinheiro(*p.minimoAnual) : QStringLiteral("sem previsão"), {});
        for (const ColunaProjetada &c : p.colunas)
            linha(QStringLiteral("  ") + RotuloColunaIndice(c.nome), dinheiro(c.aplicado),
                  c.falta ? dinheiro(*c.falta) : QString(),
                  c.falta && *c.falta > 0 ? TdmIndices::corNaoCumprido() : QColor());
        linha(QStringLiteral("  Dotação atualizada"), dinheiro(p.dotacao), {});
        // Three cases: no value means no predicted revenue (grey), true means enough (the
        // "cumprido" colour), false shows the amount still lacking in the "não cumprido" colour.
        if (!p.dotacaoSuficiente)
            faixa(QStringLiteral("    sem receita prevista"), Qt::darkGray, false);
        else if (*p.dotacaoSuficiente)
            faixa(QStringLiteral("    dotação suficiente para o mínimo anual*"),
                  TdmIndices::corCumprido(), true);
        else
            faixa(QStringLiteral("    dotação insuficiente para o mínimo anual*: faltam ") +
                      dinheiro(p.faltaDotacao),
                  TdmIndices::corNaoCumprido(), true);
    }
}

void TAbaEvolucao::preencheMeses() {
    const QList<LinhaEvolucao> linhas = linhasEscolhidas();
    const QString u = m_evolucao ? unidade(m_evolucao->divisor) : unidade(1);
    tbMeses->setRowCount(0);
    // One column for the month plus two per checked line: with two lines checked, five columns,
    // line i using columns 1 + 2i (percentage) and 2 + 2i (amount applied).
    tbMeses->setColumnCount(1 + 2 * int(linhas.size()));
    QStringList cabecalhos{QStringLiteral("Mês (de 01/01 até)")};
    for (const LinhaEvolucao &l : linhas)
        cabecalhos << NomeLinhaEvolucao(l) + QStringLiteral("\n%")
                   << NomeLinhaEvolucao(l) + QStringLiteral("\nAplicado (") + u + u')';
    tbMeses->setHorizontalHeaderLabels(cabecalhos);
    // With no evolution the headers remain, over zero rows.
    if (!m_evolucao)
        return;
    for (const MesEvolucao &mes : m_evolucao->meses) {
        const int n = tbMeses->rowCount();
        tbMeses->insertRow(n);
        tbMeses->setItem(n, 0, CelulaDeLeitura(mes.ate.toString(QStringLiteral("dd/MM/yyyy"))));
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            // A null result shows "sem base" in the sem-base colour, no tooltip and an empty
            // amount; a result with no percentage also reads "sem base" but keeps its verdict's
            // colour, tooltip and amount.
            const ResultadoIndice *r = ResultadoDaLinha(mes, linhas[i]);
            auto *percentual =
                CelulaDeLeitura(r && r->percentual ? QLocale().toString(*r->percentual, 'f', 2) +
                                                         QStringLiteral(" %")
                                                   : QStringLiteral("sem base"),
                                Qt::AlignRight);
            percentual->setForeground(CorDaSituacao(r ? r->situacao : SituacaoIndice::SemBase));
            if (r)
                percentual->setToolTip(RotuloSituacao(r->situacao));
            tbMeses->setItem(n, 1 + 2 * int(i), percentual);
            tbMeses->setItem(
                n, 2 + 2 * int(i),
                CelulaDeLeitura(r ? dinheiro(r->aplicado) : QString(), Qt::AlignRight));
        }
    }
    // Sized after every row is in, so the widest month's text sets each width.
    tbMeses->resizeColumnsToContents();
}
