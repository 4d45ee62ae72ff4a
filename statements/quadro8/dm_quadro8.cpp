/*
 * Lays out Statement 8 as a portrait page with one detail line per cdsQ8 row: the title at the
 * left and the value in a 50 mm column at the right, each line underlined. The page footer repeats
 * the statement title above the version label. gera empties cdsQ8 and refills it through
 * TEnsinoQ8::GeraQuadro.
 */
#include "statements/quadro8/dm_quadro8.h"

#include "platform/report/field_item.h"
#include "platform/report/line_item.h"
#include "statements/quadro8/ensino_q8.h"

namespace {

const QString kTitulo = QStringLiteral("Cálculo Estimado do Repasse Decendial no Trimestre");

MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = kTitulo;
    m.anexo = QStringLiteral("Anexo VIII");
    // The layout label shows only the version suffix the window appends; the statement's own
    // footer text stands on a line of its own above it.
    m.layout = QString();
    m.retrato = true;
    return m;
}

} // namespace

TdmQuadro8::TdmQuadro8() : TdmRelatorio(moldura()) {
    Relatorio.setPipeline(&m_dados);
    const double w = Relatorio.bodyWidthMm();
    const double colValor = 50;
    const double altura = 6;

    rpt::Band &det = Relatorio.detail();
    det.setHeight(altura + 0.5);
    auto &titulo =
        det.add<rpt::FieldItem>(QStringLiteral("ppTITULO"),
                                QRectF(1, 0.5, w - colValor - 3, altura), QStringLiteral("TITULO"));
    titulo.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The value box ends 1 mm from the right edge, and the title box ends 2 mm before it.
    auto &valor = det.add<rpt::FieldItem>(QStringLiteral("ppVALOR"),
                                          QRectF(w - colValor - 1, 0.5, colValor, altura),
                                          QStringLiteral("VALOR"));
    valor.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (rpt::FieldItem *f : {&titulo, &valor}) {
        f->setFont(fonteRoman(), 10);
        f->setBold(true);
    }
    // Drawn on the bottom edge of a box the size of the line, so each row sits above its own rule.
    det.add<rpt::LineItem>(QStringLiteral("ppLinhaDetalhe"), QRectF(0, 0.5, w, altura), 0.2,
                           rpt::LineItem::Edge::Bottom);

    rpt::Band &rod = Relatorio.pageFooter();
    rod.setHeight(11);
    // The title label takes the footer's first line, and the version label is moved to the line
    // below it at 6 mm.
    auto &rotulo = rod.add<rpt::LabelItem>(QStringLiteral("ppLabelRodape"),
                                           QRectF(0, 1.5, w - 50, 4.5), kTitulo + u' ');
    rotulo.setFont(fonteRoman(), 7);
    rotulo.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ppLabelVersao->setRect(QRectF(0, 6, w - 50, 4.5));
}

QList<DatasetImpresso> TdmQuadro8::datasetsImpressos() {
    return {{QStringLiteral("cdsQ8"), &cdsQ8}};
}

VariaveisPeriodo &TdmQuadro8::periodo() {
    return TEnsinoQ8::periodo;
}

QList<ConsultaAgrupada> TdmQuadro8::consultas(const VariaveisPeriodo &p) const {
    return TEnsinoQ8::consultas(p);
}

void TdmQuadro8::gera(Impressao &impressao) {
    // Rows from an earlier run are emptied before GeraQuadro appends.
    if (cdsQ8.isOpen())
        cdsQ8.emptyDataSet();
    TEnsinoQ8::GeraQuadro(impressao, cdsQ8);
}
