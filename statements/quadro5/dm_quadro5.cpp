/*
 * Lays statement 5's report out in code and fills it. The constructor places part A and part B as
 * subreports inside a column heading that repeats on each page, then builds part C's heading,
 * groups and detail over the main report. gera empties whichever datasets are open and fills A, B
 * and C in turn through TEnsinoQ5; periodo hands out that class's static period. Before-print
 * handlers hide part A's revenue captions and total under the minimum applications block, and hide
 * a blank part C sub-block heading.
 */
#include "statements/quadro5/dm_quadro5.h"

#include "engine/colunas_aplicacao.h"
#include "statements/quadro5/ensino_q5.h"

namespace {

MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = QStringLiteral("Aplicações com Recursos do FUNDEB");
    m.anexo = QStringLiteral("Anexo V");
    m.layout = QStringLiteral(
        "Aplicação com Recursos do FUNDEB  -  (Layout de acordo com Quadro 5 - KORMAT)");
    return m;
}

constexpr double kLinha = kLinhaAplicacao;
// The width of each value column in millimetres, the unit bodyWidthMm gives; the value columns sit
// flush against the right edge.
constexpr double kColValor = 33;

} // namespace

// The main report runs on part C's dataset, while the subreports get their own datasets in
// montaParteA and montaParteB.
TdmQuadro5::TdmQuadro5() : TdmRelatorio(moldura()) {
    Relatorio.setPipeline(&ppQ5C);
    const double w = Relatorio.bodyWidthMm();
    const LadoALado lados = SubRelatoriosLadoALado(Relatorio, QStringLiteral("ppSubReportQ5A"),
                                                   QStringLiteral("ppSubReportQ5B"));
    ppSubReportQ5A = lados.esquerda;
    ppSubReportQ5B = lados.direita;
    montaParteA(ppSubReportQ5A->report());
    montaParteB(ppSubReportQ5B->report());

    // The heading of part C, under the taller of the two and again on a page it continues on.
    rpt::Band &cab = CabecalhoColunasRepetido(Relatorio);
    // The heading stacks down from y: a rule, then the caption from y + 0.5, a thick rule at y +
    // kLinha + 1.2, the column titles from y + kLinha + 2, a rule 0.2 under them and 0.6 of space
    // below that rule.
    const double y = 1;
    ReguaAplicacao(cab, QStringLiteral("ppLinhaDespesas"), y, w);
    RotuloAplicacao(cab, QStringLiteral("ppLblDespesas"), QRectF(0, y + 0.5, w, kLinha + 0.5),
                    QStringLiteral("DESPESAS COM RECURSOS DO FUNDEB"), Qt::AlignHCenter)
        .setPointSize(9);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaDespesasGrossa"), y + kLinha + 1.2, w, true);
    const ColunasAplicacao colunas(w);
    const double titulos = CabecalhoAplicacao(cab, colunas, y + kLinha + 2);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaColunas"), y + kLinha + 2.2 + titulos, w);
    cab.setHeight(y + kLinha + 2.8 + titulos);

    montaParteC();
}

void TdmQuadro5::montaParteA(rpt::Report &r) {
    r.setPipeline(&ppQ5A);
    const double w = MeiaLarguraAplicacao(Relatorio.bodyWidthMm());
    // Two right-aligned value columns end at the band's edge. For a half width of 130 mm, VALOR1
    // starts at 64 and VALOR2 at 97.
    const double xValor1 = w - 2 * kColValor;
    const double xValor2 = w - kColValor;

    rpt::Group &grupo = r.addGroup(QStringLiteral("ppGroupGrupoQ5A"), QStringLiteral("GRUPO"));
    rpt::Band &cab = grupo.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand2"));
    CampoAplicacao(cab, QStringLiteral("ppGRUPOQ5A"), QRectF(0, 0.5, w, kLinha),
                   QStringLiteral("GRUPO"), true, Qt::AlignHCenter);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaGrupoQ5A"), kLinha + 0.8, w, true);
    // The three captions and the rule under them are kept so the header's before-print can show or
    // hide them together. "até o Período" goes on a second line under "Arrecadação".
    m_colunasReceita = {
        &RotuloAplicacao(cab, QStringLiteral("ppLblPrevisao"),
                         QRectF(xValor1, kLinha + 1.5, kColValor, kLinha),
                         QStringLiteral("Previsão Atualizada"), Qt::AlignRight),
        &RotuloAplicacao(cab, QStringLiteral("ppLblArrecadacao"),
                         QRectF(xValor2, kLinha + 1.5, kColValor, kLinha),
                         QStringLiteral("Arrecadação"), Qt::AlignRight),
        &RotuloAplicacao(cab, QStringLiteral("ppLblAtePeriodo"),
                         QRectF(xValor2, 2 * kLinha + 1.5, kColValor, kLinha),
                         QStringLiteral("até o Período"), Qt::AlignRight),
        &ReguaAplicacao(cab, QStringLiteral("ppLinhaColunasQ5A"), 3 * kLinha + 1.7, w),
    };
    // The band's height is set by this handler on every print, not here.
    cab.setBeforePrint([this](rpt::Band &b) { ppGroupHeaderBand2BeforePrint(b); });

    rpt::Band &det = r.detail();
    det.setName(QStringLiteral("ppDetailBandQ5A"));
    det.setHeight(kLinha);
    CampoAplicacao(det, QStringLiteral("ppTITULOQ5A"), QRectF(0, 0, xValor1 - 1, kLinha),
                   QStringLiteral("TITULO"), false);
    CampoAplicacao(det, QStringLiteral("ppVALOR1Q5A"), QRectF(xValor1, 0, kColValor, kLinha),
                   QStringLiteral("VALOR1"), false, Qt::AlignRight, formatoMoeda());
    CampoAplicacao(det, QStringLiteral("ppVALOR2Q5A"), QRectF(xValor2, 0, kColValor, kLinha),
                   QStringLiteral("VALOR2"), false, Qt::AlignRight, formatoMoeda());

    rpt::Band &total = grupo.footer();
    total.setName(QStringLiteral("ppGroupFooterBand2"));
    total.setHeight(kLinha + 0.8);
    ReguaAplicacao(total, QStringLiteral("ppLinhaTotalQ5A"), 0.2, w);
    RotuloAplicacao(total, QStringLiteral("ppLblTotalReceita"), QRectF(0, 0.6, xValor1 - 1, kLinha),
                    QStringLiteral("Total da Receita"));
    SomaAplicacao(total, QStringLiteral("ppSomaVALOR1Q5A"), QRectF(xValor1, 0.6, kColValor, kLinha),
                  QStringLiteral("VALOR1"), formatoMoeda());
    SomaAplicacao(total, QStringLiteral("ppSomaVALOR2Q5A"), QRectF(xValor2, 0.6, kColValor, kLinha),
                  QStringLiteral("VALOR2"), formatoMoeda());
    total.setBeforePrint([this](rpt::Band &b) { ppGroupFooterBand2BeforePrint(b); });
}

void TdmQuadro5::montaParteB(rpt::Report &r) {
    r.setPipeline(&ppQ5B);
    BlocoApuracao(r, MeiaLarguraAplicacao(Relatorio.bodyWidthMm()), QStringLiteral("Q5B"),
                  QStringLiteral("ppGroupHeaderBand3"), 2 * kLinha + 0.2);
}

void TdmQuadro5::montaParteC() {
    const double w = Relatorio.bodyWidthMm();
    const ColunasAplicacao colunas(w);

    // Each GRUPO block is kept together rather than split across pages.
    rpt::Group &grupo = Relatorio.addGroup(QStringLiteral("ppGroupGrupo"), QStringLiteral("GRUPO"));
    grupo.setKeepTogether(true);
    rpt::Band &cab = grupo.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand4"));
    // The three blocks share one page: the blocks' headings are as tight as they read well.
    cab.setHeight(kLinha + 1);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaGrupo"), 0.3, w, true);
    CampoAplicacao(cab, QStringLiteral("ppGRUPO"), QRectF(0, 0.9, w, kLinha),
                   QStringLiteral("GRUPO"), true, Qt::AlignHCenter);

    rpt::Group &sub =
        Relatorio.addGroup(QStringLiteral("ppGroupSubgrupo"), QStringLiteral("SUBGRUPO"));
    rpt::Band &cabSub = sub.header();
    cabSub.setName(QStringLiteral("ppGroupHeaderBand5"));
    cabSub.setHeight(kLinha + 1);
    CampoAplicacao(cabSub, QStringLiteral("ppSUBGRUPO"), QRectF(0, 0.2, w, kLinha),
                   QStringLiteral("SUBGRUPO"), true, Qt::AlignHCenter);
    ReguaAplicacao(cabSub, QStringLiteral("ppLinhaSubgrupo"), kLinha + 0.4, w);
    cabSub.setBeforePrint([this](rpt::Band &b) { ppGroupHeaderBand5BeforePrint(b); });

    rpt::Band &det = Relatorio.detail();
    det.setName(QStringLiteral("ppDetailBand1"));
    det.setHeight(kLinha);
    CampoAplicacao(det, QStringLiteral("ppTITULO"), colunas.titulo(0), QStringLiteral("TITULO"),
                   false, Qt::AlignHCenter);
    ValoresAplicacaoNaBanda(det, colunas, 0, false, false);
}

QList<DatasetImpresso> TdmQuadro5::datasetsImpressos() {
    return {{QStringLiteral("cdsQ5A"), &cdsQ5A},
            {QStringLiteral("cdsQ5B"), &cdsQ5B},
            {QStringLiteral("cdsQ5C"), &cdsQ5C}};
}

VariaveisPeriodo &TdmQuadro5::periodo() {
    return TEnsinoQ5::periodo;
}

QList<ConsultaAgrupada> TdmQuadro5::consultas(const VariaveisPeriodo &p) const {
    return TEnsinoQ5::consultas(p);
}

void TdmQuadro5::gera(Impressao &impressao) {
    // Only open datasets are emptied, so a dataset never opened is not touched before its builder
    // runs.
    for (ds::ClientDataSet *cds : {&cdsQ5A, &cdsQ5B, &cdsQ5C}) {
        if (cds->isOpen())
            cds->emptyDataSet();
    }
    TEnsinoQ5::GeraQuadroA(impressao, cdsQ5A);
    TEnsinoQ5::GeraQuadroB(impressao, cdsQ5B);
    TEnsinoQ5::GeraQuadroC(impressao, cdsQ5C);
}

bool TdmQuadro5::receitas() const {
    // The comparison is exact, with no trimming, so a GRUPO that differs in spaces or case counts
    // as revenues.
    return ppQ5A.value(QStringLiteral("GRUPO")).toString() != grupoAplicacoesMinimas();
}

// With the captions, the height covers the rule at 3 * kLinha + 1.7 plus 0.5. Without them, it
// ends 0.7 under the group's thick rule at kLinha + 0.8.
void TdmQuadro5::ppGroupHeaderBand2BeforePrint(rpt::Band &band) {
    const bool mostra = receitas();
    for (rpt::Item *item : m_colunasReceita)
        item->setVisible(mostra);
    // Without its captions the heading closes up over the rows.
    band.setHeight(mostra ? 3 * kLinha + 2.2 : kLinha + 1.5);
}

void TdmQuadro5::ppGroupFooterBand2BeforePrint(rpt::Band &band) {
    // The revenue total is left out under the minimum applications block, matching its hidden
    // captions.
    band.setVisible(receitas());
}

void TdmQuadro5::ppGroupHeaderBand5BeforePrint(rpt::Band &band) {
    // A SUBGRUPO of only spaces counts as empty and hides the band.
    band.setVisible(!ppQ5C.value(QStringLiteral("SUBGRUPO")).toString().trimmed().isEmpty());
}
