/*
 * Lays out Statement 5.1's report in code and feeds it. The main report runs over part B's
 * dataset, grouped by QUADRO, GRUPO and SUBGRUPO. Part A sits in a subreport in the QUADRO group
 * header, and part C in a subreport in the summary. gera empties the open datasets and fills them
 * through TEnsinoQ51 in the order A, B, C, which that class needs because B uses A's totals and C
 * uses B's.
 */
#include "statements/quadro51/dm_quadro51.h"

#include "engine/colunas_aplicacao.h"
#include "statements/quadro51/ensino_q51.h"

namespace {

// The title, subtitle, annex and layout caption handed to the TdmRelatorio base.
MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = QStringLiteral("Aplicações com Recursos do FUNDEF");
    m.subtitulo = QStringLiteral("Saldo de Exercícios Anteriores");
    m.anexo = QStringLiteral("Anexo V.1");
    m.layout = QStringLiteral("Aplicação com Recursos do FUNDEF - Saldo de Exercícios Anteriores  "
                              "-  (Layout de acordo com Quadro 5.1 - KORMAT)");
    return m;
}

constexpr double kLinha = kLinhaAplicacao;
// The width of parts A and C, narrower than the body width that part B uses.
constexpr double kLarguraSaldo = 150; // the revenue and balance blocks
constexpr double kColValor = 35;

// A block of bold lines, TITULO and VALOR, as parts A and C print.
void linhasDeSaldo(rpt::Report &r, const QString &sufixo) {
    rpt::Band &det = r.detail();
    det.setName(QStringLiteral("ppDetailBand") + sufixo);
    det.setHeight(kLinha + 0.5);
    CampoAplicacao(det, QStringLiteral("ppTITULO") + sufixo,
                   QRectF(0, 0.3, kLarguraSaldo - kColValor - 1, kLinha), QStringLiteral("TITULO"),
                   true);
    CampoAplicacao(det, QStringLiteral("ppVALOR") + sufixo,
                   QRectF(kLarguraSaldo - kColValor, 0.3, kColValor, kLinha),
                   QStringLiteral("VALOR"), true, Qt::AlignRight, TdmRelatorio::formatoMoeda());
}

} // namespace

TdmQuadro51::TdmQuadro51() : TdmRelatorio(moldura()) {
    // The main report walks part B's rows; parts A and C get their own pipelines in their
    // subreports.
    Relatorio.setPipeline(&ppQ51B);
    const double w = Relatorio.bodyWidthMm();

    rpt::Group &quadro =
        Relatorio.addGroup(QStringLiteral("ppGroupQuadro"), QStringLiteral("QUADRO"));
    rpt::Band &cab = quadro.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand1"));
    // Placed in the QUADRO group's header, so part A prints above part B's rows.
    ppSubReportQ51A = &cab.add<rpt::SubReportItem>(QStringLiteral("ppSubReportQ51A"),
                                                   QRectF(0, 0, kLarguraSaldo, 4));
    montaParteA(ppSubReportQ51A->report());

    // The heading of part B, again on a page it continues on.
    rpt::Band &colunasB = CabecalhoColunasRepetido(Relatorio);
    const double y = 1;
    ReguaAplicacao(colunasB, QStringLiteral("ppLinhaDespesas"), y, w);
    RotuloAplicacao(colunasB, QStringLiteral("ppLblDespesas"), QRectF(0, y + 0.5, w, kLinha + 0.5),
                    QStringLiteral("DESPESAS COM RECURSOS DO FUNDEF"), Qt::AlignHCenter)
        .setPointSize(9);
    // Positions stack from y: the rule at y, the caption from y + 0.5, the thick rule at y +
    // kLinha + 1.2, the column titles from y + kLinha + 2, the last rule 0.2 below them, and the
    // band ending 0.6 below that rule.
    ReguaAplicacao(colunasB, QStringLiteral("ppLinhaDespesasGrossa"), y + kLinha + 1.2, w, true);
    const ColunasAplicacao colunas(w);
    const double titulos = CabecalhoAplicacao(colunasB, colunas, y + kLinha + 2);
    ReguaAplicacao(colunasB, QStringLiteral("ppLinhaColunas"), y + kLinha + 2.2 + titulos, w);
    colunasB.setHeight(y + kLinha + 2.8 + titulos);

    // Adds the GRUPO and SUBGRUPO groups after the QUADRO group, then the detail band.
    montaParteB();

    // The balance pending stands above the signatures.
    ppSubReportQ51C = &Relatorio.summary().add<rpt::SubReportItem>(
        QStringLiteral("ppSubReportQ51C"), QRectF(0, 2, kLarguraSaldo, 4));
    montaParteC(ppSubReportQ51C->report());
}

void TdmQuadro51::montaParteA(rpt::Report &r) {
    r.setPipeline(&ppQ51A);
    rpt::Band &titulo = r.title();
    titulo.setName(QStringLiteral("ppTitleBandQ51A"));
    titulo.setHeight(kLinha + 1.5);
    ReguaAplicacao(titulo, QStringLiteral("ppLinhaReceitas"), 0.2, kLarguraSaldo);
    RotuloAplicacao(titulo, QStringLiteral("ppLblReceitas"), QRectF(0, 1, kLarguraSaldo, kLinha),
                    QStringLiteral("RECEITAS DE EXERCÍCIOS ANTERIORES NÃO APLICADAS"));
    linhasDeSaldo(r, QStringLiteral("Q51A"));
}

void TdmQuadro51::montaParteB() {
    const double w = Relatorio.bodyWidthMm();
    const ColunasAplicacao colunas(w);

    rpt::Group &grupo = Relatorio.addGroup(QStringLiteral("ppGroupGrupo"), QStringLiteral("GRUPO"));
    // Keeps a block's header and its rows together.
    grupo.setKeepTogether(true);
    rpt::Band &cab = grupo.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand2"));
    cab.setHeight(kLinha + 1.5);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaGrupo"), 0.3, w, true);
    CampoAplicacao(cab, QStringLiteral("ppGRUPO"), QRectF(0, 1.2, w, kLinha),
                   QStringLiteral("GRUPO"), true, Qt::AlignHCenter);

    // Printed for every block, an empty line where the block has no sub-blocks.
    rpt::Group &sub =
        Relatorio.addGroup(QStringLiteral("ppGroupSubgrupo"), QStringLiteral("SUBGRUPO"));
    rpt::Band &cabSub = sub.header();
    cabSub.setName(QStringLiteral("ppGroupHeaderBand3"));
    cabSub.setHeight(kLinha + 1);
    CampoAplicacao(cabSub, QStringLiteral("ppSUBGRUPO"), QRectF(0, 0.2, w, kLinha),
                   QStringLiteral("SUBGRUPO"), true, Qt::AlignHCenter);
    ReguaAplicacao(cabSub, QStringLiteral("ppLinhaSubgrupo"), kLinha + 0.4, w);

    rpt::Band &det = Relatorio.detail();
    det.setName(QStringLiteral("ppDetailBand1"));
    det.setHeight(kLinha);
    CampoAplicacao(det, QStringLiteral("ppTITULO"), colunas.titulo(0), QStringLiteral("TITULO"),
                   false, Qt::AlignHCenter);
    ValoresAplicacaoNaBanda(det, colunas, 0, false, false);
}

void TdmQuadro51::montaParteC(rpt::Report &r) {
    r.setPipeline(&ppQ51C);
    rpt::Band &titulo = r.title();
    titulo.setName(QStringLiteral("ppTitleBandQ51C"));
    // This title carries only two rules, and no caption as part A's does.
    titulo.setHeight(1.6);
    ReguaAplicacao(titulo, QStringLiteral("ppLinhaSaldo1"), 0.2, kLarguraSaldo);
    ReguaAplicacao(titulo, QStringLiteral("ppLinhaSaldo2"), 1, kLarguraSaldo);
    linhasDeSaldo(r, QStringLiteral("Q51C"));
}

// Pairs each dataset with the name it was created with.
QList<DatasetImpresso> TdmQuadro51::datasetsImpressos() {
    return {{QStringLiteral("cdsQ51A"), &cdsQ51A},
            {QStringLiteral("cdsQ51B"), &cdsQ51B},
            {QStringLiteral("cdsQ51C"), &cdsQ51C}};
}

// Returns TEnsinoQ51's static period, so a period set through this module is the one the
// statement's generation reads.
VariaveisPeriodo &TdmQuadro51::periodo() {
    return TEnsinoQ51::periodo;
}

QList<ConsultaAgrupada> TdmQuadro51::consultas(const VariaveisPeriodo &p) const {
    return TEnsinoQ51::consultas(p);
}

void TdmQuadro51::gera(Impressao &impressao) {
    // Only open datasets are emptied; a closed one gets its layout when its part runs.
    for (ds::ClientDataSet *cds : {&cdsQ51A, &cdsQ51B, &cdsQ51C}) {
        if (cds->isOpen())
            cds->emptyDataSet();
    }
    // The order matters: part B reads the ReceitaFundefAplicar and the base that part A leaves,
    // and part C reads the EmpenhadoFundefLiquido that part B leaves.
    TEnsinoQ51::GeraQuadroA(impressao, cdsQ51A);
    TEnsinoQ51::GeraQuadroB(impressao, cdsQ51B);
    TEnsinoQ51::GeraQuadroC(impressao, cdsQ51C);
}
