/*
 * Lists the lines that make up one printed figure, one source a row, with the figure they give
 * shown below. Each row gives the source's board, line, column, value, how it counts and what
 * forms it. Opening a row hands that source's own composition to AbreComposicao. AbreComposicao
 * shows postings in TfrmLancamentos, nests another TfrmFontesLinha for further sources or a
 * percentage, or else shows the composition's reason; each step is a modal dialog.
 * AbreLancamentosDaCelula starts the chain from a printed report cell by finding its dataset and
 * building the description and file name.
 */
#include "ui/frm_fontes_linha.h"

#include "engine/lancamentos_celula.h"
#include "engine/relatorio_base.h"
#include "host/interacao.h"
#include "host/mensagens.h"
#include "platform/report/draw_op.h"
#include "ui/frm_lancamentos.h"
#include "ui/legenda_campo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Two decimals in the default locale, with no currency symbol.
QString valor(double v) {
    return QLocale().toString(v, 'f', 2);
}

} // namespace

TfrmFontesLinha::TfrmFontesLinha(const QString &linha, ComposicaoCelula composicao, QWidget *parent,
                                 const QString &nomeArquivo)
    : QDialog(parent), m_composicao(std::move(composicao)), m_nomeArquivo(nomeArquivo) {
    setObjectName(QStringLiteral("frmFontesLinha"));
    // A percentage composition gets its own title and total text; every other type is shown as
    // lines summed.
    const bool percentual = m_composicao.tipo == TipoComposicao::Percentual;
    setWindowTitle(percentual ? QStringLiteral("Numerador e base do percentual")
                              : QStringLiteral("Linhas que formam o valor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(900, 420);

    // Created without a parent; the layout set on the dialog at the end takes ownership of it and
    // the other widgets.
    lblLinha = new QLabel(linha);
    lblLinha->setObjectName(QStringLiteral("lblLinha"));
    lblLinha->setWordWrap(true);
    QFont negrito = lblLinha->font();
    negrito.setBold(true);
    lblLinha->setFont(negrito);

    tbFontes = new QTableWidget(0, 6);
    tbFontes->setObjectName(QStringLiteral("tbFontes"));
    tbFontes->setHorizontalHeaderLabels(
        {QStringLiteral("Quadro"), QStringLiteral("Linha"), QStringLiteral("Coluna"),
         QStringLiteral("Valor"), QStringLiteral("Conta como"), QStringLiteral("Formado por")});
    tbFontes->verticalHeader()->setVisible(false);
    // One line of text a row: a few hundred postings fit the window without scrolling far.
    tbFontes->verticalHeader()->setDefaultSectionSize(tbFontes->fontMetrics().height() + 6);
    tbFontes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbFontes->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbFontes->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every column fits its content except Linha, which stretches to take the spare width.
    tbFontes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tbFontes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int i = 0; i < m_composicao.fontes.size(); ++i) {
        const LinhaFonte &f = m_composicao.fontes[i];
        tbFontes->insertRow(i);
        // Texts follow the heading order; ContaComo needs the whole composition and the row's
        // index.
        const QString textos[] = {nomeDoQuadro(f.dataset),
                                  linhaDaFonte(f),
                                  LegendaDoCampo(f.dataset, f.campo),
                                  valor(f.valor),
                                  ContaComo(m_composicao, i),
                                  FormacaoDaFonte(f)};
        for (int c = 0; c < 6; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Valor, column 3, is right-aligned like the figures.
            item->setTextAlignment((c == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            // A row's codes may not fit its column: the whole text shows under the pointer.
            item->setToolTip(textos[c]);
            tbFontes->setItem(i, c, item);
        }
    }
    // The first row starts selected, so Abrir or Enter acts on it without a click.
    if (tbFontes->rowCount() > 0)
        tbFontes->selectRow(0);
    connect(tbFontes, &QTableWidget::cellDoubleClicked, this, [this](int i, int) { abre(i); });

    // What the lines give: the figure before the unit and the cents.
    const QString total =
        percentual ? QString(QStringLiteral("Numerador ÷ base × 100 = ") +
                             QLocale().toString(m_composicao.total, 'f', 2) + QStringLiteral(" %"))
                   : QString(QStringLiteral("Total das linhas: ") + valor(m_composicao.total));
    lblTotal = new QLabel(total);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFont(negrito);

    BtnAbrir = new QPushButton(QStringLiteral("&Abrir"));
    BtnAbrir->setObjectName(QStringLiteral("BtnAbrir"));
    BtnAbrir->setToolTip(QStringLiteral("Mostra de onde vem a linha escolhida (Enter)"));
    // currentRow is -1 when there are no rows; abre ignores any index outside the sources.
    connect(BtnAbrir, &QPushButton::clicked, this, [this] { abre(tbFontes->currentRow()); });
    btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // Only Abrir stays auto-default, so Enter opens the selected row, as its tooltip says, rather
    // than closing.
    btnFechar->setAutoDefault(false);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblTotal);
    botoes->addStretch();
    botoes->addWidget(BtnAbrir);
    botoes->addWidget(btnFechar);

    auto *janela = new QVBoxLayout(this);
    janela->addWidget(lblLinha);
    janela->addWidget(tbFontes, 1);
    janela->addLayout(botoes);
}

QString TfrmFontesLinha::nomeDoQuadro(const QString &dataset) {
    return NomeDoQuadro(dataset);
}

// A title A with context B gives "A — B"; when either is empty, the other is returned as it is.
QString TfrmFontesLinha::linhaDaFonte(const LinhaFonte &fonte) {
    if (fonte.contexto.isEmpty())
        return fonte.titulo;
    if (fonte.titulo.isEmpty())
        return fonte.contexto;
    return fonte.titulo + QStringLiteral(" — ") + fonte.contexto;
}

// Describes the chosen source as board — line — legend, with ": " and its value added to the last
// part; an empty legend is left out, so the value then follows the line.
void TfrmFontesLinha::abre(int indice) {
    if (indice < 0 || indice >= m_composicao.fontes.size())
        return;
    const LinhaFonte &f = m_composicao.fontes[indice];
    QStringList partes{nomeDoQuadro(f.dataset), linhaDaFonte(f)};
    if (const QString legenda = LegendaDoCampo(f.dataset, f.campo); !legenda.isEmpty())
        partes << legenda;
    partes.last() += QStringLiteral(": ") + valor(f.valor);
    const QString descricao = partes.join(QStringLiteral(" — "));
    AbreComposicao(descricao, ComposicaoDaFonte(f), this, m_nomeArquivo);
}

// Opens the window that fits the composition's type, modal and placed over parent. Texto and Nada
// open none and fall through to a message with the composition's reason.
void AbreComposicao(const QString &descricao, const ComposicaoCelula &composicao, QWidget *parent,
                    const QString &nomeArquivo) {
    switch (composicao.tipo) {
    case TipoComposicao::Lancamentos: {
        LancamentosCelula lista;
        try {
            // Postings are read under the wait window; a failure shows the error and opens
            // nothing.
            interacao().aguarda(QStringLiteral("Lendo os lançamentos do valor"),
                                [&] { lista = ListaLancamentos(composicao.parcelas); });
        } catch (const std::exception &e) {
            MostraErro(e);
            return;
        }
        TfrmLancamentos janela(descricao, lista, parent, nomeArquivo);
        PosicionaSobre(&janela, parent);
        janela.exec();
        return;
    }
    case TipoComposicao::Fontes:
    case TipoComposicao::Percentual: {
        // Sources and percentages nest another instance of this dialog, so a chain of sources
        // opens one level at a time.
        TfrmFontesLinha janela(descricao, composicao, parent, nomeArquivo);
        PosicionaSobre(&janela, parent);
        janela.exec();
        return;
    }
    case TipoComposicao::Texto:
    case TipoComposicao::Nada:
        break;
    }
    ShowMessage(composicao.motivo);
}

// Finds the printed dataset whose name matches the cell's pipeline, the last match winning; when
// none matches, cds stays null for ComposicaoDaCelula.
void AbreLancamentosDaCelula(TdmRelatorio &modulo, const rpt::CellSource &celula, QWidget *parent) {
    ds::ClientDataSet *cds = nullptr;
    for (const DatasetImpresso &d : modulo.datasetsImpressos()) {
        if (d.cds->name() == celula.pipeline)
            cds = d.cds;
    }
    const QString titulo = celula.row.value(QStringLiteral("TITULO")).toString().trimmed();
    // Statements 8 and 9 store some figures already written out.
    const QVariant figura = celula.row.value(celula.field);
    const QString legenda = LegendaDoCampo(celula.pipeline, celula.field, &modulo);
    // The description runs document title — row title — legend, skipping empty parts, with the
    // figure after the last one.
    QStringList partes{modulo.Relatorio.documentTitle()};
    if (!titulo.isEmpty())
        partes << titulo;
    if (!legenda.isEmpty())
        partes << legenda;
    // A figure stored as text is shown trimmed as it is; any other is read as a number with two
    // decimals.
    partes.last() += QStringLiteral(": ") + (figura.typeId() == QMetaType::QString
                                                 ? figura.toString().trimmed()
                                                 : QLocale().toString(figura.toDouble(), 'f', 2));
    // Without an identificacao no file name is passed on; otherwise it is the report's file name
    // plus "_lancamentos".
    const QString nome = modulo.identificacao.isEmpty()
                             ? QString()
                             : modulo.nomeArquivo() + QStringLiteral("_lancamentos");
    // Why a cell lists nothing names it as printed: its heading, or else its own text.
    const QString nomeNoMotivo =
        !legenda.isEmpty() ? legenda
        : figura.typeId() == QMetaType::QString
            ? QStringLiteral("“") + figura.toString().trimmed() + QStringLiteral("”")
            : QString();
    // ComposicaoDaCelula gets the quoted text, or an empty name when the figure is a number and
    // the field has no legend.
    AbreComposicao(
        partes.join(QStringLiteral(" — ")),
        ComposicaoDaCelula(modulo.origens(), cds, celula.row, celula.field, nomeNoMotivo), parent,
        nome);
}
