/*
 * Lays out statement 2's printed report over cdsQ2 and hands the filling of the data to TEnsinoQ2.
 * The constructor attaches the pipeline and builds nested groups in break order: part (QUADRO),
 * section (TITULO), fund group, application group and application code. These are followed by the
 * detail line and a summary total. The part footer, fund-group header and application header each
 * carry sums of the three amounts. Before a part header prints, its title is set from the record's
 * QUADRO. gera empties the dataset and refills it, so the groups print only the rows of the latest
 * run.
 */
#include "statements/quadro2/dm_quadro2.h"

#include "platform/report/field_item.h"
#include "platform/report/line_item.h"
#include "platform/report/sum_item.h"
#include "statements/quadro2/ensino_q2.h"

namespace {

// Titles passed to the TdmRelatorio constructor.
MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = QStringLiteral("Relatório das Receitas Vinculadas de Educação");
    m.anexo = QStringLiteral("Anexo II");
    m.layout = QStringLiteral(
        "Receitas Vinculadas de Educação  -  (Layout de acordo com Quadro 2 - KORMAT)");
    return m;
}

// Amount fields in left-to-right column order, matching the three amount headings.
const char *const kValores[] = {"PREV_INICIAL", "PREV_ATUAL", "ACUMULADO"};

// Columns, in millimetres from the left margin.
constexpr double kFonte = 0;      // fund group
constexpr double kVinGrupo = 12;  // application group
constexpr double kVinCodigo = 21; // application code
constexpr double kReceita = 31;   // revenue code, "-", name
constexpr double kColValor = 42;  // width of each amount column
// Height in millimetres of one printed line, shared by the detail line and the group header rows.
constexpr double kLinha = 4.3;

// Gives every item the report font at 9 points, bold as requested, and left alignment. Amount and
// heading items set their alignment afterwards, so they call this first and then override it.
template <class T> T &estilo(T &item, const QString &fonte, bool negrito) {
    item.setFont(fonte, 9);
    item.setBold(negrito);
    item.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

} // namespace

TdmQuadro2::TdmQuadro2() : TdmRelatorio(moldura()) {
    Relatorio.setPipeline(&m_dados);
    montaGrupos();
}

void TdmQuadro2::montaGrupos() {
    // Amounts fill the right edge, where three 42 mm columns end at the body width. For a body 190
    // mm wide, xValores is 64 and the columns start at 64, 106 and 148 mm; text items stop 2 mm
    // short of xValores.
    const double w = Relatorio.bodyWidthMm();
    const double xValores = w - 3 * kColValor;

    const QString fonte = fonteRoman();
    const auto rotulo = [&](rpt::Band &banda, const QString &nome, const QRectF &r,
                            const QString &caption, bool negrito = true) -> rpt::LabelItem & {
        return estilo(banda.add<rpt::LabelItem>(nome, r, caption), fonte, negrito);
    };
    const auto campo = [&](rpt::Band &banda, const QString &nome, const QRectF &r,
                           const QString &field, bool negrito) -> rpt::FieldItem & {
        return estilo(banda.add<rpt::FieldItem>(nome, r, field), fonte, negrito);
    };
    // The three amounts of a band: a field on the detail line, look-ahead sums elsewhere.
    const auto valores = [&](rpt::Band &banda, const QString &prefixo, double y, bool soma,
                             bool negrito) {
        // Items are named prefix plus field, for example "ppFontePREV_ATUAL", and column i sits at
        // xValores + i × 42 mm. With soma set a SumItem of the field is added, otherwise a
        // FieldItem with the current record's value; both use the currency format and right
        // alignment.
        for (int i = 0; i < 3; ++i) {
            const QString field = QString::fromLatin1(kValores[i]);
            const QRectF r(xValores + i * kColValor, y, kColValor, kLinha);
            rpt::TextItem *item = nullptr;
            if (soma)
                item = &banda.add<rpt::SumItem>(prefixo + field, r, field,
                                                TdmRelatorio::formatoMoeda());
            else
                item = &banda.add<rpt::FieldItem>(prefixo + field, r, field,
                                                  TdmRelatorio::formatoMoeda());
            estilo(*item, fonte, negrito).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    };

    // 1. The part, each on a new page: column headings and the part heading.
    rpt::Group &quadro =
        Relatorio.addGroup(QStringLiteral("ppGroupQuadro"), QStringLiteral("QUADRO"));
    // Each part starts on a new page and repeats its header on every page it spans.
    quadro.setStartsNewPage(true);
    quadro.setReprintHeader(true);
    rpt::Band &cab = quadro.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand1"));
    cab.setHeight(17);
    // Each heading is two stacked labels 4.5 mm tall, placed at 0.5 and 5 mm. The rule at 10 mm
    // and the part title at 11 mm, 5 mm tall, fit inside the 17 mm band.
    const auto cabecalho = [&](const QString &nome, double x, double largura, const QString &l1,
                               const QString &l2, Qt::Alignment al) {
        rotulo(cab, nome + QStringLiteral("1"), QRectF(x, 0.5, largura, 4.5), l1)
            .setAlignment(al | Qt::AlignVCenter);
        rotulo(cab, nome + QStringLiteral("2"), QRectF(x, 5, largura, 4.5), l2)
            .setAlignment(al | Qt::AlignVCenter);
    };
    cabecalho(QStringLiteral("ppLblFonte"), kFonte, kVinGrupo - kFonte, QStringLiteral("Fonte"),
              QStringLiteral("Recurso"), Qt::AlignLeft);
    cabecalho(QStringLiteral("ppLblAplic"), kVinGrupo, kReceita - kVinGrupo, QStringLiteral("Cód."),
              QStringLiteral("Aplic."), Qt::AlignLeft);
    cabecalho(QStringLiteral("ppLblClassificacao"), kReceita, xValores - kReceita,
              QStringLiteral("Classificação Econômica da Receita"), QString(), Qt::AlignLeft);
    cabecalho(QStringLiteral("ppLblPrevInicial"), xValores, kColValor,
              QStringLiteral("Previsão Inicial"), QStringLiteral("do Exercício"), Qt::AlignRight);
    cabecalho(QStringLiteral("ppLblPrevAtual"), xValores + kColValor, kColValor,
              QStringLiteral("Previsão Atualizada"), QStringLiteral("do Exercício"),
              Qt::AlignRight);
    cabecalho(QStringLiteral("ppLblArrecadacao"), xValores + 2 * kColValor, kColValor,
              QStringLiteral("Arrecadação"), QStringLiteral("até o Período"), Qt::AlignRight);
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaColunas"), QRectF(0, 10, w, 0.3), 0.2);
    // Kept in a member so the before-print handler can change its caption for each part.
    ppLblTitulo = &rotulo(cab, QStringLiteral("ppLblTitulo"), QRectF(0, 11, w, 5), QString());
    ppLblTitulo->setPointSize(10);
    cab.setBeforePrint([this](rpt::Band &) { ppGroupHeaderBand1BeforePrint(); });

    // Part footer: a rule, then the part's subtotal of the three amounts.
    rpt::Band &rodQuadro = quadro.footer();
    rodQuadro.setHeight(7);
    rodQuadro.add<rpt::LineItem>(QStringLiteral("ppLinhaSubtotal"), QRectF(0, 0.8, w, 0.3), 0.2);
    rotulo(rodQuadro, QStringLiteral("ppLblSubtotal"), QRectF(0, 1.5, xValores - 2, 5),
           QStringLiteral("SUBTOTAL DAS RECEITAS"));
    valores(rodQuadro, QStringLiteral("ppSubtotal"), 1.5, true, true);

    // 2. The section, kept together: its title.
    rpt::Group &secao =
        Relatorio.addGroup(QStringLiteral("ppGroupTitulo"), QStringLiteral("TITULO"));
    // A section's rows are kept together on one page.
    secao.setKeepTogether(true);
    rpt::Band &cabSecao = secao.header();
    cabSecao.setHeight(6);
    campo(cabSecao, QStringLiteral("ppTITULO"), QRectF(2, 1, xValores - 4, 5),
          QStringLiteral("TITULO"), true)
        .setPointSize(10);

    // 3. The fund group, with its sums on its header line.
    rpt::Group &grupoFonte =
        Relatorio.addGroup(QStringLiteral("ppGroupFonte"), QStringLiteral("FONGRUPO"));
    // The band is half a millimetre taller than a line because the fund row and its sums are
    // placed 0.5 mm down.
    rpt::Band &cabFonte = grupoFonte.header();
    cabFonte.setHeight(kLinha + 0.5);
    campo(cabFonte, QStringLiteral("ppFONGRUPO"), QRectF(kFonte, 0.5, kVinGrupo - kFonte, kLinha),
          QStringLiteral("FONGRUPO"), true);
    campo(cabFonte, QStringLiteral("ppFONGRUPODESC"),
          QRectF(kVinGrupo, 0.5, xValores - kVinGrupo - 2, kLinha), QStringLiteral("FONGRUPODESC"),
          true);
    valores(cabFonte, QStringLiteral("ppFonte"), 0.5, true, true);

    // 4. The application group: a break only.
    Relatorio.addGroup(QStringLiteral("ppGroupVinGrupo"), QStringLiteral("VINGRUPO"));

    // 5. The application code, with its sums on its header line.
    rpt::Group &aplicacao =
        Relatorio.addGroup(QStringLiteral("ppGroupVinCodigo"), QStringLiteral("VINCODIGO"));
    // The application header prints group, code and name at the same x positions as the detail
    // line's group, code and revenue code, in bold, with the sums on the same line.
    rpt::Band &cabAplic = aplicacao.header();
    cabAplic.setHeight(kLinha);
    campo(cabAplic, QStringLiteral("ppVINGRUPO"),
          QRectF(kVinGrupo, 0, kVinCodigo - kVinGrupo, kLinha), QStringLiteral("VINGRUPO"), true);
    campo(cabAplic, QStringLiteral("ppVINCODIGO"),
          QRectF(kVinCodigo, 0, kReceita - kVinCodigo, kLinha), QStringLiteral("VINCODIGO"), true);
    campo(cabAplic, QStringLiteral("ppVINCODIGONOME"),
          QRectF(kReceita, 0, xValores - kReceita - 2, kLinha), QStringLiteral("VINCODIGONOME"),
          true);
    valores(cabAplic, QStringLiteral("ppAplic"), 0, true, true);

    // Detail line.
    rpt::Band &det = Relatorio.detail();
    det.setHeight(kLinha);
    campo(det, QStringLiteral("ppDetFONGRUPO"), QRectF(kFonte, 0, kVinGrupo - kFonte, kLinha),
          QStringLiteral("FONGRUPO"), false);
    campo(det, QStringLiteral("ppDetVINGRUPO"),
          QRectF(kVinGrupo, 0, kVinCodigo - kVinGrupo, kLinha), QStringLiteral("VINGRUPO"), false);
    campo(det, QStringLiteral("ppDetVINCODIGO"),
          QRectF(kVinCodigo, 0, kReceita - kVinCodigo, kLinha), QStringLiteral("VINCODIGO"), false);
    // Revenue code 17 mm wide, then a 3 mm dash, then the name from 20 mm past kReceita to 2 mm
    // short of the amounts.
    campo(det, QStringLiteral("ppCODRE"), QRectF(kReceita, 0, 17, kLinha), QStringLiteral("CODRE"),
          false);
    rotulo(det, QStringLiteral("ppTraco"), QRectF(kReceita + 17, 0, 3, kLinha), QStringLiteral("-"),
           false);
    campo(det, QStringLiteral("ppNOMRE"),
          QRectF(kReceita + 20, 0, xValores - kReceita - 22, kLinha), QStringLiteral("NOMRE"),
          false);
    // The prefix "pp" gives plain item names such as "ppACUMULADO".
    valores(det, QStringLiteral("pp"), 0, false, false);

    // Summary: the report's total above the signatures.
    rpt::Band &sumario = Relatorio.summary();
    // Report total, drawn like the part subtotal.
    sumario.add<rpt::LineItem>(QStringLiteral("ppLinhaTotal"), QRectF(0, 0.8, w, 0.3), 0.2);
    rotulo(sumario, QStringLiteral("ppLblTotal"), QRectF(0, 1.5, xValores - 2, 5),
           QStringLiteral("TOTAL:"));
    valores(sumario, QStringLiteral("ppTotal"), 1.5, true, true);
}

// Compares QUADRO as text with "1", using the pipeline's current record. Any other value, empty
// included, titles the part FUNDEB.
void TdmQuadro2::ppGroupHeaderBand1BeforePrint() {
    ppLblTitulo->setCaption(m_dados.value(QStringLiteral("QUADRO")).toString() ==
                                    QStringLiteral("1")
                                ? QStringLiteral("RECEITAS VINCULADAS (EXCETO FUNDEB)")
                                : QStringLiteral("FUNDEB"));
}

// The one dataset this report prints, listed under the name cdsQ2.
QList<DatasetImpresso> TdmQuadro2::datasetsImpressos() {
    return {{QStringLiteral("cdsQ2"), &cdsQ2}};
}

// Returns the generator's static period, so variables set through this reference are the ones
// GeraQuadro reads.
VariaveisPeriodo &TdmQuadro2::periodo() {
    return TEnsinoQ2::periodo;
}

QList<ConsultaAgrupada> TdmQuadro2::consultas(const VariaveisPeriodo &p) const {
    return TEnsinoQ2::consultas(p);
}

// Emptying first keeps rows of an earlier run out of this one; a closed dataset is passed on as it
// is. baseCalculo is forwarded, but GeraQuadro ignores it.
void TdmQuadro2::gera(Impressao &impressao) {
    if (cdsQ2.isOpen())
        cdsQ2.emptyDataSet();
    TEnsinoQ2::GeraQuadro(impressao, cdsQ2, baseCalculo);
}
