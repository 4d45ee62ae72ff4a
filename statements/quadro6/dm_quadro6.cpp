/*
 * Builds Statement 6's landscape report and fills its three datasets. Part C's pipeline drives the
 * main report, while parts A and B sit in two subreports side by side above a column heading that
 * repeats on continuation pages. gera empties the datasets and fills A, B and C in that order; B's
 * 25% and C's percentages read the revenue totals that A leaves in TEnsinoQ6. Before-print
 * handlers show or hide bands and the appropriation columns by reading the current row of part A
 * or part C.
 */
#include "statements/quadro6/dm_quadro6.h"

#include "statements/quadro1/ensino_q1.h"
#include "statements/quadro6/ensino_q6.h"

namespace {

// The frame shared with the base report: title, annex and layout caption.
MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = QStringLiteral("Aplicação dos Recursos Próprios em Ensino");
    m.anexo = QStringLiteral("Anexo VI");
    m.layout = QStringLiteral("Aplicação dos Recursos Próprios em Ensino  -  (Layout de acordo "
                              "com Quadro 6 - KORMAT)");
    return m;
}

// Row height of the application engine; kColValor is the width of each of part A's two value
// columns, in the same units as bodyWidthMm.
constexpr double kLinha = kLinhaAplicacao;
constexpr double kColValor = 33;

} // namespace

TdmQuadro6::TdmQuadro6() : TdmRelatorio(moldura()) {
    // The main report's detail and groups iterate part C's rows; parts A and B only get their own
    // pipelines inside their subreports.
    Relatorio.setPipeline(&ppQ6C);
    const double w = Relatorio.bodyWidthMm();
    const LadoALado lados = SubRelatoriosLadoALado(Relatorio, QStringLiteral("ppSubReportQ6A"),
                                                   QStringLiteral("ppSubReportQ6B"));
    ppSubReportQ6A = lados.esquerda;
    ppSubReportQ6B = lados.direita;
    montaParteA(ppSubReportQ6A->report());
    montaParteB(ppSubReportQ6B->report());

    // The headings of the expense table, under part A and again on a page it continues on.
    rpt::Band &cab = CabecalhoColunasRepetido(Relatorio);
    // Vertical offset of the heading: the rule sits at y, the caption below it at y + 0.8 +
    // kLinha, the column titles from y + 0.8.
    const double y = 1;
    const ColunasAplicacao colunas(w);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaDespesas"), y, w, true);
    RotuloAplicacao(cab, QStringLiteral("ppLblDespesas"), colunas.titulo(y + 0.8 + kLinha, kLinha),
                    QStringLiteral("DESPESAS PRÓPRIAS EM EDUCAÇÃO"), Qt::AlignHCenter);
    // CabecalhoAplicacao returns the height its column titles take, so the lower rule and the band
    // height follow it rather than a fixed size.
    const double titulos = CabecalhoAplicacao(cab, colunas, y + 0.8);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaColunas"), y + 1 + titulos, w);
    cab.setHeight(y + 1.6 + titulos);

    // Part C's groups go on the main report after its repeated heading.
    montaParteC();
}

void TdmQuadro6::montaParteA(rpt::Report &r) {
    r.setPipeline(&ppQ6A);
    // Part A gets half the body width, and both value columns are packed against its right edge:
    // with w = 140, VALOR1 starts at 74 and VALOR2 at 107, and titles end at 73.
    const double w = MeiaLarguraAplicacao(Relatorio.bodyWidthMm());
    const double xValor1 = w - 2 * kColValor;
    const double xValor2 = w - kColValor;
    // Adds a sum of VALOR1 and VALOR2 to a band, named from the field and the suffix, e.g.
    // ppSomaVALOR1Subtotal.
    const auto valores = [&](rpt::Band &banda, const QString &sufixo, double y) {
        for (const auto &[campo, x] : {std::pair{QStringLiteral("VALOR1"), xValor1},
                                       std::pair{QStringLiteral("VALOR2"), xValor2}})
            SomaAplicacao(banda, QStringLiteral("ppSoma") + campo + sufixo,
                          QRectF(x, y, kColValor, kLinha), campo, formatoMoeda());
    };

    rpt::Group &grupo = r.addGroup(QStringLiteral("ppGroupGrupoQ6A"), QStringLiteral("GRUPO"));
    rpt::Band &cab = grupo.header();
    cab.setName(QStringLiteral("ppGroupHeaderBandQ6A"));
    cab.setHeight(3 * kLinha + 2.2);
    CampoAplicacao(cab, QStringLiteral("ppGRUPOQ6A"), QRectF(0, 0.5, w, kLinha),
                   QStringLiteral("GRUPO"), true, Qt::AlignHCenter);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaGrupoQ6A"), kLinha + 0.8, w, true);
    RotuloAplicacao(cab, QStringLiteral("ppLblPrevisao"),
                    QRectF(xValor1, kLinha + 1.5, kColValor, kLinha),
                    QStringLiteral("Previsão Atualizada"), Qt::AlignRight);
    RotuloAplicacao(cab, QStringLiteral("ppLblArrecadacao"),
                    QRectF(xValor2, kLinha + 1.5, kColValor, kLinha), QStringLiteral("Arrecadação"),
                    Qt::AlignRight);
    // Second line of the collection column's heading, one row below "Arrecadação".
    RotuloAplicacao(cab, QStringLiteral("ppLblAtePeriodo"),
                    QRectF(xValor2, 2 * kLinha + 1.5, kColValor, kLinha),
                    QStringLiteral("até o Período"), Qt::AlignRight);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaColunasQ6A"), 3 * kLinha + 1.7, w);

    // The SUBGRUPO group exists only for its footer, the subtotal, which
    // ppGroupFooterBand2BeforePrint shows for the revenue sub-block alone.
    rpt::Group &sub = r.addGroup(QStringLiteral("ppGroupSubgrupoQ6A"), QStringLiteral("SUBGRUPO"));
    rpt::Band &subtotal = sub.footer();
    subtotal.setName(QStringLiteral("ppGroupFooterBand2"));
    subtotal.setHeight(kLinha + 0.8);
    ReguaAplicacao(subtotal, QStringLiteral("ppLinhaSubtotalQ6A"), 0.2, w);
    RotuloAplicacao(subtotal, QStringLiteral("ppLblSubtotal"), QRectF(0, 0.6, xValor1 - 1, kLinha),
                    QStringLiteral("Subtotal"));
    valores(subtotal, QStringLiteral("Subtotal"), 0.6);
    subtotal.setBeforePrint([this](rpt::Band &b) { ppGroupFooterBand2BeforePrint(b); });

    // The retention is printed as Statement 1 gives it, without its sign.
    rpt::Band &det = r.detail();
    det.setName(QStringLiteral("ppDetailBandQ6A"));
    det.setHeight(kLinha);
    CampoAplicacao(det, QStringLiteral("ppTITULOQ6A"), QRectF(0, 0, xValor1 - 1, kLinha),
                   QStringLiteral("TITULO"), false);
    CampoAplicacao(det, QStringLiteral("ppVALOR1Q6A"), QRectF(xValor1, 0, kColValor, kLinha),
                   QStringLiteral("VALOR1"), false, Qt::AlignRight, formatoMoedaSemSinal());
    CampoAplicacao(det, QStringLiteral("ppVALOR2Q6A"), QRectF(xValor2, 0, kColValor, kLinha),
                   QStringLiteral("VALOR2"), false, Qt::AlignRight, formatoMoedaSemSinal());

    // The GRUPO footer totals every row of the block, subtotalled or not, as "Receitas Líquidas".
    rpt::Band &total = grupo.footer();
    total.setName(QStringLiteral("ppGroupFooterBandQ6A"));
    total.setHeight(kLinha + 0.8);
    ReguaAplicacao(total, QStringLiteral("ppLinhaTotalQ6A"), 0.2, w);
    RotuloAplicacao(total, QStringLiteral("ppLblReceitasLiquidas"),
                    QRectF(0, 0.6, xValor1 - 1, kLinha), QStringLiteral("Receitas Líquidas"));
    valores(total, QStringLiteral("Total"), 0.6);
}

void TdmQuadro6::montaParteB(rpt::Report &r) {
    r.setPipeline(&ppQ6B);
    const double w = MeiaLarguraAplicacao(Relatorio.bodyWidthMm());
    // BlocoApuracao builds the group and header of the 25% block; only its footer label is added
    // here.
    rpt::Group &grupo = BlocoApuracao(r, w, QStringLiteral("Q6B"),
                                      QStringLiteral("ppGroupHeaderBandQ6B"), 2 * kLinha + 0.5);
    rpt::Band &rodape = grupo.footer();
    rodape.setName(QStringLiteral("ppGroupFooterBandQ6B"));
    rodape.setHeight(kLinha + 0.5);
    RotuloAplicacao(rodape, QStringLiteral("ppLblTotal25"), QRectF(0, 0.3, w, kLinha),
                    QStringLiteral("TOTAL (25%)"), Qt::AlignHCenter);
}

void TdmQuadro6::montaParteC() {
    const double w = Relatorio.bodyWidthMm();
    const ColunasAplicacao colunas(w);

    rpt::Group &grupo = Relatorio.addGroup(QStringLiteral("ppGroupGrupo"), QStringLiteral("GRUPO"));
    // A whole block of part C is kept on one page when it fits.
    grupo.setKeepTogether(true);
    rpt::Band &cab = grupo.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand4"));
    cab.setHeight(2 * kLinha + 1.8);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaGrupo"), 0.3, w, true);
    CampoAplicacao(cab, QStringLiteral("ppGRUPO"), QRectF(0, 1.2, w, kLinha),
                   QStringLiteral("GRUPO"), true, Qt::AlignHCenter);
    RotuloAplicacao(cab, QStringLiteral("ppLblTotalGrupo"), colunas.titulo(kLinha + 1.5),
                    QStringLiteral("TOTAL"));
    // Each band's appropriation items are collected into m_dotacao, from the group header, the
    // sub-block header and the detail, so that one block's before-print can blank them all at
    // once.
    m_dotacao += ValoresAplicacaoNaBanda(cab, colunas, kLinha + 1.5, true, true).dotacao;
    cab.setBeforePrint([this](rpt::Band &b) { ppGroupHeaderBand4BeforePrint(b); });
    rpt::Band &rodape = grupo.footer();
    rodape.setName(QStringLiteral("ppGroupFooterBand4"));
    // The footer only gives the block a bottom edge; its handler always hides it.
    rodape.setHeight(1);
    rodape.setBeforePrint([this](rpt::Band &b) { ppGroupFooterBand4BeforePrint(b); });

    rpt::Group &sub =
        Relatorio.addGroup(QStringLiteral("ppGroupSubgrupo"), QStringLiteral("SUBGRUPO"));
    rpt::Band &cabSub = sub.header();
    cabSub.setName(QStringLiteral("ppGroupHeaderBand5"));
    cabSub.setHeight(kLinha + 0.5);
    CampoAplicacao(cabSub, QStringLiteral("ppSUBGRUPO"), colunas.titulo(0.3),
                   QStringLiteral("SUBGRUPO"), true);
    m_dotacao += ValoresAplicacaoNaBanda(cabSub, colunas, 0.3, true, true).dotacao;
    cabSub.setBeforePrint([this](rpt::Band &b) { ppGroupHeaderBand5BeforePrint(b); });

    rpt::Band &det = Relatorio.detail();
    det.setName(QStringLiteral("ppDetailBand1"));
    det.setHeight(kLinha);
    QRectF titulo = colunas.titulo(0);
    // Detail titles are indented to 4, under their sub-block's title.
    titulo.setLeft(4);
    CampoAplicacao(det, QStringLiteral("ppTITULO"), titulo, QStringLiteral("TITULO"), false);
    m_dotacao += ValoresAplicacaoNaBanda(det, colunas, 0, false, false).dotacao;
    det.setBeforePrint([this](rpt::Band &b) { ppDetailBand1BeforePrint(b); });
}

QList<DatasetImpresso> TdmQuadro6::datasetsImpressos() {
    return {{QStringLiteral("cdsQ6A"), &cdsQ6A},
            {QStringLiteral("cdsQ6B"), &cdsQ6B},
            {QStringLiteral("cdsQ6C"), &cdsQ6C}};
}

VariaveisPeriodo &TdmQuadro6::periodo() {
    return TEnsinoQ6::periodo;
}

// Both periods take the year, as part A reads Statement 1's rows through TEnsinoQ1.
void TdmQuadro6::defineExercicio(const QString &ano) {
    TEnsinoQ6::periodo.ano = ano;
    TEnsinoQ1::periodo.ano = ano;
}

QList<ConsultaAgrupada> TdmQuadro6::consultas(const VariaveisPeriodo &p) const {
    return TEnsinoQ6::consultas(p);
}

// Only open datasets are emptied; a closed one is left as it is.
void TdmQuadro6::gera(Impressao &impressao) {
    for (ds::ClientDataSet *cds : {&cdsQ6A, &cdsQ6B, &cdsQ6C}) {
        if (cds->isOpen())
            cds->emptyDataSet();
    }
    // The order matters: GeraQuadroA sets ReceitaImpostosPrevista, ReceitaImpostosArrecadada and
    // the base sources that B and C read.
    TEnsinoQ6::GeraQuadroA(impressao, cdsQ6A);
    TEnsinoQ6::GeraQuadroB(impressao, cdsQ6B);
    TEnsinoQ6::GeraQuadroC(impressao, cdsQ6C);
}

QString TdmQuadro6::campoC(const char *campo) const {
    return ppQ6C.value(QString::fromLatin1(campo)).toString().trimmed();
}

// The subtotal shows only when SUBGRUPO is exactly "RECEITAS", so the retention row of part A gets
// none and goes straight into the block total.
void TdmQuadro6::ppGroupFooterBand2BeforePrint(rpt::Band &band) {
    band.setVisible(ppQ6A.value(QStringLiteral("SUBGRUPO")).toString() ==
                    QStringLiteral("RECEITAS"));
}

void TdmQuadro6::ppGroupHeaderBand4BeforePrint(rpt::Band &) {
    // Deductions and net amounts have no appropriation: its columns stay blank for the rows
    // of the block, in the totals and the detail lines alike.
    const QString grupo = campoC("GRUPO");
    // For example, a block named "DESPESAS TOTAIS" shows its appropriation, while "DEDUÇÕES" hides
    // it.
    const bool dotacao =
        grupo != QStringLiteral("DEDUÇÕES") && grupo != QStringLiteral("DESPESAS LÍQUIDAS");
    for (rpt::Item *item : m_dotacao)
        item->setVisible(dotacao);
}

// Always hidden, whatever the row.
void TdmQuadro6::ppGroupFooterBand4BeforePrint(rpt::Band &band) {
    band.setVisible(false);
}

void TdmQuadro6::ppGroupHeaderBand5BeforePrint(rpt::Band &band) {
    // Sub-block headings appear only within the deductions, and only when the row has a sub-block;
    // under other blocks the group total and detail lines carry the values.
    band.setVisible(campoC("GRUPO") == QStringLiteral("DEDUÇÕES") && !campoC("SUBGRUPO").isEmpty());
}

void TdmQuadro6::ppDetailBand1BeforePrint(rpt::Band &band) {
    // That row's values already stand on its sub-block's heading.
    band.setVisible(campoC("SUBGRUPO") !=
                    QStringLiteral("FUNDEB RETIDO E NÃO APLICADO NO RETORNO"));
}
