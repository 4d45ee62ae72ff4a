/*
 * Builds Statement 9's landscape report and fills its three datasets. The constructor points the
 * main report at part B and places two side-by-side subreports above it, both laid out by
 * montaParteA: the left one over cdsQ9A1 and the right one over cdsQ9A2. montaParteB lays out the
 * main report's groups and detail band. gera first empties any open dataset, then generates part A
 * into cdsQ9A1 and part B into cdsQ9B. It copies part A into cdsQ9A2 and points the copy's cell
 * sources at the original's. Finally it filters each copy on SEQ, so each column prints only its
 * own rows.
 */
#include "statements/quadro9/dm_quadro9.h"

#include "engine/colunas_aplicacao.h"
#include "engine/origem_celulas.h"
#include "statements/quadro9/ensino_q9.h"

namespace {

// The frame texts are handed to the base class in the constructor's initializer, before any band
// exists.
MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = QStringLiteral("Quadro Resumo da Aplicação Em Educação");
    m.anexo = QStringLiteral("Anexo IX");
    m.layout = QStringLiteral("Quadro Resumo da Aplicação Em Educação Receitas e Aplicações "
                              "Mínimas  -  (Layout de acordo com Quadro 9 - KORMAT) ");
    return m;
}

// Every band height in both parts derives from the shared application row height.
constexpr double kLinha = kLinhaAplicacao;
// Width of part A's value column, measured back from the right edge of each half.
constexpr double kColValorA = 40;
constexpr double kColValor = 32; // part B money
constexpr double kColPer = 22;   // part B percentage

} // namespace

// The main report runs over part B. The two part A halves hang from the header band that
// SubRelatoriosLadoALado returns, and that band's height is set once both halves are built.
TdmQuadro9::TdmQuadro9() : TdmRelatorio(moldura()) {
    Relatorio.setPipeline(&ppQ9B);
    const LadoALado lados = SubRelatoriosLadoALado(Relatorio, QStringLiteral("ppSubReportQ9A1"),
                                                   QStringLiteral("ppSubReportQ9A2"));
    rpt::Band &cab = *lados.cabecalho;
    ppSubReportQ9A1 = lados.esquerda;
    ppSubReportQ9A2 = lados.direita;
    // Only the left half gets a title band, so the heading prints once, centred over the left
    // column.
    montaParteA(ppSubReportQ9A1->report(), ppQ9A1, QStringLiteral("Q9A1"), true);
    montaParteA(ppSubReportQ9A2->report(), ppQ9A2, QStringLiteral("Q9A2"), false);
    cab.setHeight(8);

    montaParteB();
}

// Lays out one half of part A in subreport r. A group on GRUPO has a header with the group name
// and a "Valor" heading, a detail row carries TITULO and VALOR, and a footer holds a rule. The
// suffix keeps the component names of the two halves distinct.
void TdmQuadro9::montaParteA(rpt::Report &r, PipelineDataSet &dados, const QString &sufixo,
                             bool titulo) {
    r.setPipeline(&dados);
    const double w = MeiaLarguraAplicacao(Relatorio.bodyWidthMm());
    // With a half 135 mm wide, the value column starts at x 95 and ends flush with the right edge.
    const double xValor = w - kColValorA;

    if (titulo) {
        rpt::Band &t = r.title();
        t.setName(QStringLiteral("ppTitleBand") + sufixo);
        t.setHeight(kLinha + 1);
        RotuloAplicacao(t, QStringLiteral("ppLblReceitas") + sufixo, QRectF(0, 0.3, w, kLinha),
                        QStringLiteral("Receitas e Aplicações Mínimas"), Qt::AlignHCenter)
            .setPointSize(9);
    }

    rpt::Group &grupo =
        r.addGroup(QStringLiteral("ppGroupGrupo") + sufixo, QStringLiteral("GRUPO"));
    rpt::Band &cab = grupo.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand") + sufixo);
    cab.setHeight(kLinha + 1);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaGrupo") + sufixo, 0.2, w);
    CampoAplicacao(cab, QStringLiteral("ppGRUPO") + sufixo, QRectF(0, 0.7, xValor - 1, kLinha),
                   QStringLiteral("GRUPO"), true);
    RotuloAplicacao(cab, QStringLiteral("ppLblValor") + sufixo,
                    QRectF(xValor, 0.7, kColValorA, kLinha), QStringLiteral("Valor"),
                    Qt::AlignRight);

    rpt::Band &det = r.detail();
    det.setName(QStringLiteral("ppDetailBand") + sufixo);
    det.setHeight(kLinha);
    // Titles are indented 2 mm under the group name and stop 1 mm short of the value column.
    CampoAplicacao(det, QStringLiteral("ppTITULO") + sufixo, QRectF(2, 0, xValor - 3, kLinha),
                   QStringLiteral("TITULO"), false);
    CampoAplicacao(det, QStringLiteral("ppVALOR") + sufixo, QRectF(xValor, 0, kColValorA, kLinha),
                   QStringLiteral("VALOR"), false, Qt::AlignRight);

    rpt::Band &rodape = grupo.footer();
    rodape.setName(QStringLiteral("ppGroupFooterBand") + sufixo);
    rodape.setHeight(1.5);
    ReguaAplicacao(rodape, QStringLiteral("ppLinhaRodape") + sufixo, 0.5, w);
}

// Lays out part B in the main report. It builds a GRUPO group whose header carries the six column
// headings, a TITULO group that only keeps rows together, and a detail row with the title and six
// right-aligned values.
void TdmQuadro9::montaParteB() {
    const double w = Relatorio.bodyWidthMm();
    const QString campos[] = {QStringLiteral("EMPENHADO"), QStringLiteral("EMPENHADO_PER"),
                              QStringLiteral("LIQUIDADO"), QStringLiteral("LIQUIDADO_PER"),
                              QStringLiteral("PAGO"),      QStringLiteral("PAGO_PER")};
    const QString titulos[] = {QStringLiteral("Empenhado"), QStringLiteral("%"),
                               QStringLiteral("Liquidado"), QStringLiteral("%"),
                               QStringLiteral("Pago"),      QStringLiteral("%")};
    // The six columns are three money and percentage pairs packed against the right edge. With w
    // at 270, xValores is 270 - 162 = 108, and column 3 (LIQUIDADO_PER) starts at 108 + 54 + 32 =
    // 194, 22 mm wide.
    const double xValores = w - 3 * (kColValor + kColPer);
    const auto coluna = [&](int i, double y) {
        const double x = xValores + (i / 2) * (kColValor + kColPer) + (i % 2 ? kColValor : 0);
        return QRectF(x, y, i % 2 ? kColPer : kColValor, kLinha);
    };

    rpt::Group &grupo = Relatorio.addGroup(QStringLiteral("ppGroupGrupo"), QStringLiteral("GRUPO"));
    // Its headings print again over the rest of a block that continues on a new page.
    grupo.setReprintHeader(true);
    rpt::Band &cab = grupo.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand2"));
    cab.setHeight(kLinha + 1);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaGrupo"), 0.2, w, true);
    CampoAplicacao(cab, QStringLiteral("ppGRUPO"), QRectF(0, 0.8, xValores - 1, kLinha),
                   QStringLiteral("GRUPO"), true);
    for (int i = 0; i < 6; ++i)
        RotuloAplicacao(cab, QStringLiteral("ppLbl") + campos[i], coluna(i, 0.8), titulos[i],
                        Qt::AlignRight);
    rpt::Band &rodape = grupo.footer();
    rodape.setName(QStringLiteral("ppGroupFooterBand2"));
    rodape.setHeight(1.5);
    ReguaAplicacao(rodape, QStringLiteral("ppLinhaRodape"), 0.5, w);

    // A title's rows stay together on one page; the group prints nothing of its own.
    rpt::Group &titulo =
        Relatorio.addGroup(QStringLiteral("ppGroupTitulo"), QStringLiteral("TITULO"));
    titulo.setKeepTogether(true);

    rpt::Band &det = Relatorio.detail();
    det.setName(QStringLiteral("ppDetailBand1"));
    det.setHeight(kLinha);
    CampoAplicacao(det, QStringLiteral("ppTITULO"), QRectF(4, 0, xValores - 5, kLinha),
                   QStringLiteral("TITULO"), false);
    // Odd indices are the percentage fields, formatted "0.00 %". Even ones are money and use the
    // shared money format.
    for (int i = 0; i < 6; ++i)
        CampoAplicacao(det, QStringLiteral("pp") + campos[i], coluna(i, 0), campos[i], false,
                       Qt::AlignRight, i % 2 ? QStringLiteral("0.00 %") : formatoMoeda());
}

// The names pair each printed dataset with its member, in the order part A left, part A right,
// part B.
QList<DatasetImpresso> TdmQuadro9::datasetsImpressos() {
    return {{QStringLiteral("cdsQ9A1"), &cdsQ9A1},
            {QStringLiteral("cdsQ9A2"), &cdsQ9A2},
            {QStringLiteral("cdsQ9B"), &cdsQ9B}};
}

VariaveisPeriodo &TdmQuadro9::periodo() {
    return TEnsinoQ9::periodo;
}

QList<ConsultaAgrupada> TdmQuadro9::consultas(const VariaveisPeriodo &p) const {
    return TEnsinoQ9::consultas(p);
}

// Regenerates all three datasets for the current period, leaving each filtered, ordered and on its
// first row.
void TdmQuadro9::gera(Impressao &impressao) {
    // Rows from a previous run are removed. A dataset that is not open yet has nothing to empty.
    for (ds::ClientDataSet *cds : {&cdsQ9A1, &cdsQ9A2, &cdsQ9B}) {
        if (cds->isOpen())
            cds->emptyDataSet();
    }
    // Part A must run first: it sets TotalRecursosVinculados and the cell that part B's last
    // percentages divide by.
    TEnsinoQ9::GeraQuadroA(impressao, cdsQ9A1);
    TEnsinoQ9::GeraQuadroB(impressao, cdsQ9B);
    // One part A, two columns: the rows up to the FUNDEB minimums on the left.
    cdsQ9A2.copyFrom(cdsQ9A1);
    // The right column's rows are the left one's, sources included.
    if (OrigensDasCelulas *origens = impressao.origens())
        origens->mesmaOrigem(cdsQ9A2, cdsQ9A1);
    // Rows up to SEQ 21 go to the left column: the revenues, the constitutional minimum, FUNDEB
    // and its minimums. Rows from SEQ 30 on go to the right: FUNDEF and the earmarked resources.
    // Each half is then ordered by SEQ and put on its first row.
    const struct {
        ds::ClientDataSet *cds;
        const char *filtro;
    } metades[] = {{&cdsQ9A1, " (SEQ  <= 21) "}, {&cdsQ9A2, " (SEQ  > 21) "}};
    for (const auto &m : metades) {
        m.cds->setFilter(QString::fromLatin1(m.filtro));
        m.cds->setFiltered(true);
        m.cds->setIndexFieldNames(QStringLiteral("SEQ"));
        m.cds->first();
    }
}
