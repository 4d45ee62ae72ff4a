/*
 * Builds and fills the Statement 7 report. The constructor adds four balance fields to cdsQ7, each
 * worked out from the row's stored amounts when it is read, and then lays out the bands. gera
 * empties cdsQ7 and has TEnsinoQ7::GeraQuadro append the rows. When cell origins are tracked, it
 * records how each calculated field is made. It then indexes the rows by source group, link group
 * and link code, the same order as the nested report groups, so each group's header and totals
 * break where the key changes.
 */
#include "statements/quadro7/dm_quadro7.h"

#include "engine/funcoes.h"
#include "engine/impressao.h"
#include "platform/report/field_item.h"
#include "platform/report/line_item.h"
#include "platform/report/sum_item.h"
#include "statements/quadro7/ensino_q7.h"

namespace {

// Title, annex and layout label of the page frame; retrato is left unset here, unlike Statement
// 8's portrait frame.
MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = QStringLiteral("Aplicações com Recursos Vinculados, Exceto FUNDEB e FUNDEF");
    m.anexo = QStringLiteral("Anexo VII");
    m.layout = QStringLiteral("Aplicações com Recursos Vinculados, Exceto FUNDEB e FUNDEF (Layout "
                              "de acordo com Quadro 7 - KORMAT)");
    return m;
}

// The ten amount columns, left to right.
const char *const kColunas[] = {"ARRECADADO", "SALDO_ANT", "SOMAF", "EMPENHADO", "SOMAH",
                                "LIQUIDADO",  "SOMAJ",     "PAGO",  "SOMAL",     "DISPONIVEL"};

// Columns, in millimetres from the left margin.
constexpr double kFonte = 0;      // source group
constexpr double kVinGrupo = 9;   // link group
constexpr double kVinCodigo = 17; // link code
constexpr double kTraco = 25;     // "-"
constexpr double kTitulo = 28;
// The ten amount columns take 10 × 21 = 210 mm at the right edge of the body; with a 280 mm body
// they start at 70 mm.
constexpr double kColValor = 21; // width of each amount column
constexpr double kLinha = 4;
constexpr double kPontos = 7.5;

// Money available to the resource: the earlier years' balance plus the year's collection, rounded
// to two places, e.g. 200.00 + 1000.00 = 1200.00. Each balance field calls this itself rather than
// reading the SOMAF field.
double somaF(const ds::ClientDataSet &c) {
    return ArredondaValor(2, c.asFloat(QStringLiteral("SALDO_ANT")) +
                                 c.asFloat(QStringLiteral("ARRECADADO")));
}

} // namespace

// The calculated fields are added before montaRelatorio, which binds report items to them by name.
TdmQuadro7::TdmQuadro7() : TdmRelatorio(moldura()) {
    // What is left of the money once committed, liquidated or paid from it.
    cdsQ7.addCalculatedField(QStringLiteral("SOMAF"), ds::FieldType::Float, 0,
                             [](const ds::ClientDataSet &c) { return QVariant(somaF(c)); });
    // Each balance field and the expense taken from the available money: with SALDO_ANT 200,
    // ARRECADADO 1000 and EMPENHADO 700, SOMAH is 1200 − 700 = 500.
    const struct {
        const char *campo;
        const char *gasto;
    } saldos[] = {{"SOMAH", "EMPENHADO"}, {"SOMAJ", "LIQUIDADO"}, {"SOMAL", "PAGO"}};
    for (const auto &s : saldos) {
        // The expense name is copied into a QString captured by value, because the lambda is
        // called on every row read, long after this loop and its array are gone.
        const QString gasto = QString::fromLatin1(s.gasto);
        cdsQ7.addCalculatedField(QString::fromLatin1(s.campo), ds::FieldType::Float, 0,
                                 [gasto](const ds::ClientDataSet &c) {
                                     return QVariant(
                                         ArredondaValor(2, somaF(c) - c.asFloat(gasto)));
                                 });
    }
    Relatorio.setPipeline(&ppDados);
    montaRelatorio();
}

void TdmQuadro7::montaRelatorio() {
    const double w = Relatorio.bodyWidthMm();
    // Left edge of the first amount column; everything to its left holds the identification and
    // names.
    const double xValores = w - 10 * kColValor;
    const QString fonte = fonteRoman();
    // Common text style: Roman font at kPontos, bold or not, the given horizontal alignment always
    // combined with vertical centring. It returns the item so callers can chain it.
    const auto estilo = [&](rpt::TextItem &item, bool negrito,
                            Qt::Alignment al) -> rpt::TextItem & {
        item.setFont(fonte, kPontos);
        item.setBold(negrito);
        item.setAlignment(al | Qt::AlignVCenter);
        return item;
    };
    // Headings are always bold; they are left-aligned unless an alignment is given.
    const auto rotulo = [&](rpt::Band &banda, const QString &nome, const QRectF &r,
                            const QString &caption, Qt::Alignment al = Qt::AlignLeft) {
        estilo(banda.add<rpt::LabelItem>(nome, r, caption), true, al);
    };
    const auto campo = [&](rpt::Band &banda, const QString &nome, const QRectF &r,
                           const QString &field, bool negrito) -> rpt::TextItem & {
        return estilo(banda.add<rpt::FieldItem>(nome, r, field), negrito, Qt::AlignLeft);
    };
    // A name longer than its column takes more lines, its line growing with it.
    const auto nome = [&](rpt::Band &banda, const QString &item, const QRectF &r,
                          const QString &field) {
        quebraLinhas(campo(banda, item, r, field, true));
    };
    // Rectangle of amount column i (0–9) at height y. Column 9 ends exactly at the body's right
    // edge.
    const auto coluna = [&](int i, double y) {
        return QRectF(xValores + i * kColValor, y, kColValor, kLinha);
    };
    // The ten amounts of a line: the row's fields on the detail line, the sums of the group
    // (known before it prints) elsewhere; no sign, whatever the balance.
    const auto valores = [&](rpt::Band &banda, const QString &prefixo, double y, bool soma) {
        for (int i = 0; i < 10; ++i) {
            const QString field = QString::fromLatin1(kColunas[i]);
            rpt::TextItem *item = nullptr;
            if (soma)
                item = &banda.add<rpt::SumItem>(prefixo + field, coluna(i, y), field,
                                                formatoMoedaSemSinal());
            else
                item = &banda.add<rpt::FieldItem>(prefixo + field, coluna(i, y), field,
                                                  formatoMoedaSemSinal());
            estilo(*item, soma, Qt::AlignRight);
        }
    };

    // The statement, on a new page: the column headings between two rules.
    rpt::Group &quadro =
        Relatorio.addGroup(QStringLiteral("ppGroupQuadro"), QStringLiteral("QUADRO"));
    // Each statement starts on its own page, and its column headings repeat on every page it runs
    // onto.
    quadro.setStartsNewPage(true);
    quadro.setReprintHeader(true);
    rpt::Band &cab = quadro.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand1"));
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaCabecalho1"), QRectF(0, 0.3, w, 0.3), 0.2);
    // Heading rows: y0 = 1 for the spanning titles, y1 = 5.5 and y2 = 9.5 for the two lines of
    // each column title.
    const double y0 = 1;
    const double y1 = y0 + kLinha + 0.5;
    const double y2 = y1 + kLinha;
    // A heading spanning columns de to ate inclusive. sobre(3, 8) covers six columns, 126 mm, over
    // the four expense columns and their balances.
    const auto sobre = [&](int de, int ate) {
        return QRectF(xValores + de * kColValor, y0, (ate - de + 1) * kColValor, kLinha);
    };
    // The identification heading stops 1 mm short of the amounts.
    rotulo(cab, QStringLiteral("ppLblVinculacao"), QRectF(0, y0, xValores - 1, kLinha),
           QStringLiteral("VINCULAÇÃO"), Qt::AlignHCenter);
    rotulo(cab, QStringLiteral("ppLblDisponibilidades"), sobre(0, 2),
           QStringLiteral("DISPONIBILIDADES"), Qt::AlignHCenter);
    rotulo(cab, QStringLiteral("ppLblExecucao"), sobre(3, 8),
           QStringLiteral("EXECUÇÃO DA DESPESA X RECURSOS FINANCEIROS VINCULADOS"),
           Qt::AlignHCenter);
    rotulo(cab, QStringLiteral("ppLblDispon"), sobre(9, 9), QStringLiteral("DISPON."),
           Qt::AlignHCenter);
    // Source code sits in 0–9 mm. "Cód." and "Aplic." are stacked in 9–25 mm over the link group
    // and link code.
    rotulo(cab, QStringLiteral("ppLblFonte"), QRectF(kFonte, y1, kVinGrupo - kFonte, kLinha),
           QStringLiteral("Fonte"));
    rotulo(cab, QStringLiteral("ppLblCod"), QRectF(kVinGrupo, y1, kTraco - kVinGrupo, kLinha),
           QStringLiteral("Cód."));
    rotulo(cab, QStringLiteral("ppLblAplic"), QRectF(kVinGrupo, y2, kTraco - kVinGrupo, kLinha),
           QStringLiteral("Aplic."));
    rotulo(cab, QStringLiteral("ppLblRecurso"), QRectF(kTitulo, y1, xValores - kTitulo - 1, kLinha),
           QStringLiteral("Recurso"));
    // Two-line column titles, in the same order as kColunas; an empty second line leaves a blank
    // label.
    const struct {
        const char *linha1;
        const char *linha2;
    } titulos[] = {{"Arrecadação", "no Exercício"},
                   {"Saldo de Exerc.", "Anteriores"},
                   {"Total", ""},
                   {"Despesa", "Empenhada"},
                   {"Rec.Vinc. A", "Empenhar"},
                   {"Despesa", "Liquidada"},
                   {"Rec.Vinc. A", "Liquidar"},
                   {"Despesa Paga", ""},
                   {"Rec.Vinc. a ", "Pagar"},
                   {"Disponibilidade", ""}};
    for (int i = 0; i < 10; ++i) {
        const QString sufixo = QString::fromLatin1(kColunas[i]);
        rotulo(cab, QStringLiteral("ppLbl1") + sufixo, coluna(i, y1),
               QString::fromUtf8(titulos[i].linha1), Qt::AlignRight);
        rotulo(cab, QStringLiteral("ppLbl2") + sufixo, coluna(i, y2),
               QString::fromUtf8(titulos[i].linha2), Qt::AlignRight);
    }
    // The closing rule sits at 9.5 + 4 + 0.3 = 13.8 mm, and the band is 14.5 mm so the rule fits
    // inside it.
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaCabecalho2"),
                           QRectF(0, y2 + kLinha + 0.3, w, 0.3), 0.2);
    cab.setHeight(y2 + kLinha + 1);

    // The rows are one block, kept on one page when they fit.
    rpt::Group &titulo =
        Relatorio.addGroup(QStringLiteral("ppGroupTitulo"), QStringLiteral("TITULO"));
    titulo.setKeepTogether(true);

    // Source-group header: the code, its description spread over extra lines when long, and the
    // group's ten totals. The 0.8 mm top offset separates groups.
    rpt::Group &grupoFonte =
        Relatorio.addGroup(QStringLiteral("ppGroupFonte"), QStringLiteral("FONGRUPO"));
    rpt::Band &cabFonte = grupoFonte.header();
    cabFonte.setName(QStringLiteral("ppGroupHeaderBandFonte"));
    cabFonte.setHeight(kLinha + 0.8);
    campo(cabFonte, QStringLiteral("ppFONGRUPO"), QRectF(kFonte, 0.8, kVinGrupo - kFonte, kLinha),
          QStringLiteral("FONGRUPO"), true);
    nome(cabFonte, QStringLiteral("ppFONGRUPODESC"),
         QRectF(kVinGrupo, 0.8, xValores - kVinGrupo - 1, kLinha), QStringLiteral("FONGRUPODESC"));
    valores(cabFonte, QStringLiteral("ppFonte"), 0.8, true);

    // The link-group group gets no band setup here.
    Relatorio.addGroup(QStringLiteral("ppGroupVinGrupo"), QStringLiteral("VINGRUPO"));

    // Link-code header: link group, code, name and the totals of the code's rows. A code with
    // several rows prints them on detail lines below this header.
    rpt::Group &aplicacao =
        Relatorio.addGroup(QStringLiteral("ppGroupVinCodigo"), QStringLiteral("VINCODIGO"));
    rpt::Band &cabAplic = aplicacao.header();
    cabAplic.setName(QStringLiteral("ppGroupHeaderBandAplicacao"));
    cabAplic.setHeight(kLinha + 0.3);
    campo(cabAplic, QStringLiteral("ppVINGRUPO"),
          QRectF(kVinGrupo, 0.3, kVinCodigo - kVinGrupo, kLinha), QStringLiteral("VINGRUPO"), true);
    campo(cabAplic, QStringLiteral("ppVINCODIGO"),
          QRectF(kVinCodigo, 0.3, kTraco - kVinCodigo, kLinha), QStringLiteral("VINCODIGO"), true);
    nome(cabAplic, QStringLiteral("ppVINCODIGONOME"),
         QRectF(kTraco, 0.3, xValores - kTraco - 1, kLinha), QStringLiteral("VINCODIGONOME"));
    valores(cabAplic, QStringLiteral("ppAplic"), 0.3, true);

    // One plain line per row, with the same identification columns as the headers. The dash
    // separates the code from the title.
    rpt::Band &det = Relatorio.detail();
    det.setName(QStringLiteral("ppDetailBand1"));
    det.setHeight(kLinha);
    campo(det, QStringLiteral("ppDetFONGRUPO"), QRectF(kFonte, 0, kVinGrupo - kFonte, kLinha),
          QStringLiteral("FONGRUPO"), false);
    campo(det, QStringLiteral("ppDetVINGRUPO"),
          QRectF(kVinGrupo, 0, kVinCodigo - kVinGrupo, kLinha), QStringLiteral("VINGRUPO"), false);
    campo(det, QStringLiteral("ppDetVINCODIGO"), QRectF(kVinCodigo, 0, kTraco - kVinCodigo, kLinha),
          QStringLiteral("VINCODIGO"), false);
    estilo(det.add<rpt::LabelItem>(QStringLiteral("ppTraco"), QRectF(kTraco, 0, 3, kLinha),
                                   QStringLiteral("-")),
           false, Qt::AlignLeft);
    campo(det, QStringLiteral("ppTITULO"), QRectF(kTitulo, 0, xValores - kTitulo - 1, kLinha),
          QStringLiteral("TITULO"), false);
    // The "pp" prefix gives item names such as ppARRECADADO.
    valores(det, QStringLiteral("pp"), 0, false);

    // The grand totals above the signatures.
    rpt::Band &sumario = Relatorio.summary();
    sumario.add<rpt::LineItem>(QStringLiteral("ppLinhaTotal"), QRectF(0, 0.8, w, 0.3), 0.2);
    rotulo(sumario, QStringLiteral("ppLblTotal"), QRectF(0, 1.5, xValores - 2, kLinha),
           QStringLiteral("TOTAL:"));
    valores(sumario, QStringLiteral("ppTotal"), 1.5, true);
}

QList<DatasetImpresso> TdmQuadro7::datasetsImpressos() {
    return {{QStringLiteral("cdsQ7"), &cdsQ7}};
}

// Returns TEnsinoQ7's static period, so the period set through this module is the one GeraQuadro
// reads.
VariaveisPeriodo &TdmQuadro7::periodo() {
    return TEnsinoQ7::periodo;
}

QList<ConsultaAgrupada> TdmQuadro7::consultas(const VariaveisPeriodo &p) const {
    return TEnsinoQ7::consultas(p);
}

void TdmQuadro7::gera(Impressao &impressao) {
    // Rows from an earlier run are emptied before GeraQuadro appends the new ones.
    if (cdsQ7.isOpen())
        cdsQ7.emptyDataSet();
    TEnsinoQ7::GeraQuadro(impressao, cdsQ7);
    // The money of the year and what is left of it are made of the row's own columns.
    if (OrigensDasCelulas *origens = impressao.origens()) {
        // SOMAF = 1 × SALDO_ANT + 1 × ARRECADADO, matching somaF.
        origens->registraCampoCalculado(
            cdsQ7, QStringLiteral("SOMAF"),
            {{QStringLiteral("SALDO_ANT"), 1}, {QStringLiteral("ARRECADADO"), 1}});
        // Each balance is 1 × SOMAF − 1 × its expense, the same formula as the constructor's
        // fields.
        const std::pair<const char *, const char *> saldos[] = {
            {"SOMAH", "EMPENHADO"}, {"SOMAJ", "LIQUIDADO"}, {"SOMAL", "PAGO"}};
        for (const auto &[campo, gasto] : saldos)
            origens->registraCampoCalculado(
                cdsQ7, QString::fromLatin1(campo),
                {{QStringLiteral("SOMAF"), 1}, {QString::fromLatin1(gasto), -1}});
    }
    // GeraQuadro leaves the rows in append order. This index puts them in group order, and without
    // it a key could break into several groups.
    cdsQ7.setIndexFieldNames(QStringLiteral("FONGRUPO;VINGRUPO;VINCODIGO"));
    cdsQ7.first();
}
