/*
 * Lays out Statement 4's bank-movement report and feeds it from the dataset that TEnsinoQ4 fills.
 * The constructor nests groups from part down to title, each header carrying the group's sums of
 * the four money columns, over a detail line showing one bank account; the order in which groups
 * are added fixes the order of breaks. Parts 1 and 2 share this layout: the before-print handlers
 * read QUADRO from the current row to relabel the part heading and to hide the group headers that
 * belong to the other part. gera rebuilds the dataset before the print reads it.
 */
#include "statements/quadro4/dm_quadro4.h"

#include "platform/report/field_item.h"
#include "platform/report/line_item.h"
#include "platform/report/sum_item.h"
#include "statements/quadro4/ensino_q4.h"

namespace {

MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = QStringLiteral("Movimentação Financeira da Educação");
    m.anexo = QStringLiteral("Anexo IV");
    m.layout = QStringLiteral(
        "Movimentação Financeira da Educação -  (Layout de acordo com Quadro 4 - KORMAT)");
    return m;
}

// Height of every single text line in millimetres, and the font size passed with each text item.
const double kLinha = 4.3;
const double kPonto = 8;

// Columns of the detail line, in millimetres from the left margin.
struct Coluna {
    double x;
    double largura;
};
// Columns mostly abut, with small gaps: the name ends at 33+58 = 91 and the bank starts at 92, the
// account name ends at 163 and the earlier balance starts at 164, the outflows end at 249 and the
// balance starts at 251.
const Coluna cOrgao{0, 14};
const Coluna cVingrupo{14, 8};
const Coluna cVincodigo{22, 8};
const Coluna cTraco{30, 3};
const Coluna cVincodigoNome{33, 58};
const Coluna cBanco{92, 9};
const Coluna cAgencia{101, 12};
const Coluna cConta{113, 22};
const Coluna cContaNome{135, 28};
const Coluna cSaldoAnt{164, 26};
const Coluna cTipoAnt{190, 6};
const Coluna cEntradas{197, 26};
const Coluna cSaidas{223, 26};
const Coluna cSaldo{251, 26};
const Coluna cTipo{277, 6};

// With no y the item sits at the top of its band, one text line high.
QRectF rect(const Coluna &c, double y = 0, double altura = kLinha) {
    return QRectF(c.x, y, c.largura, altura);
}

// Spans from a's left edge to b's right edge: de(cSaldoAnt, cTipoAnt) gives x 164 and width 190 +
// 6 - 164 = 32.
Coluna de(const Coluna &a, const Coluna &b) {
    return {a.x, b.x + b.largura - a.x};
}

// Every text item gets the same font and size; the horizontal alignment passed in is always
// combined with vertical centring, and the item is returned for chaining.
template <class T> T &texto(T &item, bool negrito, Qt::Alignment al = Qt::AlignLeft) {
    item.setFont(QStringLiteral("Roman 20cpi"), kPonto);
    item.setBold(negrito);
    item.setAlignment(al | Qt::AlignVCenter);
    return item;
}

// Labels are always bold.
rpt::LabelItem &rotulo(rpt::Band &banda, const QString &nome, const QRectF &r,
                       const QString &legenda, Qt::Alignment al = Qt::AlignLeft) {
    return texto(banda.add<rpt::LabelItem>(nome, r, legenda), true, al);
}

// The item name joins "pp", the field and the band name, so the same field on two bands gets
// distinct names, as in "ppFONGRUPOppGroupHeaderBand3".
rpt::FieldItem &campo(rpt::Band &banda, const QString &campo, const QRectF &r, bool negrito,
                      Qt::Alignment al = Qt::AlignLeft, const QString &formato = {}) {
    return texto(
        banda.add<rpt::FieldItem>(QStringLiteral("pp") + campo + banda.name(), r, campo, formato),
        negrito, al);
}

// The four look-ahead sums of a group on its header (or footer) line.
void somas(rpt::Band &banda, double y = 0) {
    // Sum items are named the same way as fields, with "ppSoma" in front, and use the currency
    // format without sign, bold and right-aligned.
    const struct {
        const char *campo;
        Coluna coluna;
    } colunas[] = {
        {"SALDO_ANT", cSaldoAnt}, {"ENTRADAS", cEntradas}, {"SAIDAS", cSaidas}, {"SALDO", cSaldo}};
    for (const auto &c : colunas) {
        const QString nome = QString::fromLatin1(c.campo);
        texto(banda.add<rpt::SumItem>(QStringLiteral("ppSoma") + nome + banda.name(),
                                      rect(c.coluna, y), nome,
                                      TdmRelatorio::formatoMoedaSemSinal()),
              true, Qt::AlignRight);
    }
}

} // namespace

// Groups are added outermost first: part, administration kind, section, entity, fund group, group
// text, title; the detail band prints inside all of them.
TdmQuadro4::TdmQuadro4() : TdmRelatorio(moldura()) {
    Relatorio.setPipeline(&m_dados);
    // Full-width rules use the body width.
    const double w = Relatorio.bodyWidthMm();

    // Part: heading, column headings; the part's total closes it.
    rpt::Group &quadro =
        Relatorio.addGroup(QStringLiteral("ppGroupQuadro"), QStringLiteral("QUADRO"));
    // Each part begins on a new page.
    quadro.setStartsNewPage(true);
    // A part that continues on a new page shows its heading and column headings again.
    quadro.setReprintHeader(true);
    rpt::Band &cab = quadro.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand6"));
    cab.setHeight(17.5);
    // Its caption, like those of ppOrgao and ppNome, is left empty here and set per part by
    // ppGroupHeaderBand6BeforePrint.
    ppLblQuadro = &rotulo(cab, QStringLiteral("ppLblQuadro"), QRectF(0, 0.5, w, 5), {});
    ppLblQuadro->setPointSize(10);
    // Two heading rows in the 17.5 mm band: the span titles at 6.5 mm, underlined at 6.5 + 4.3 =
    // 10.8 mm, and the column titles at 11.5 mm.
    const double l1 = 6.5;
    const double l2 = 11.5;
    const auto titulo = [&](const QString &nome, const Coluna &c, const QString &legenda) {
        rotulo(cab, nome, rect(c, l1), legenda, Qt::AlignHCenter);
        // The underline is inset 1 mm on each side, so neighbouring spans show separate rules.
        cab.add<rpt::LineItem>(nome + QStringLiteral("Linha"),
                               QRectF(c.x + 1, l1 + kLinha, c.largura - 2, 0.3), 0.15);
    };
    titulo(QStringLiteral("ppClassificacao"), de(cOrgao, cVincodigoNome),
           QStringLiteral("Classificação Contábil"));
    titulo(QStringLiteral("ppDomicilio"), de(cBanco, cContaNome),
           QStringLiteral("Domicílio Bancário"));
    titulo(QStringLiteral("ppSaldoExAnterior"), de(cSaldoAnt, cTipoAnt),
           QStringLiteral("Saldo Ex. Anterior"));
    titulo(QStringLiteral("ppMovimento"), de(cEntradas, cSaidas),
           QStringLiteral("Movimento até o Trimestre"));
    titulo(QStringLiteral("ppSaldoAtual"), de(cSaldo, cTipo), QStringLiteral("Saldo Atual"));
    ppOrgao = &rotulo(cab, QStringLiteral("ppOrgao"), rect(cOrgao, l2), {});
    rotulo(cab, QStringLiteral("ppCodigo"), rect(de(cVingrupo, cTraco), l2),
           QStringLiteral("Código"));
    ppNome = &rotulo(cab, QStringLiteral("ppNome"), rect(cVincodigoNome, l2), {});
    rotulo(cab, QStringLiteral("ppBanco"), rect(cBanco, l2), QStringLiteral("Banco"));
    rotulo(cab, QStringLiteral("ppAgencia"), rect(cAgencia, l2), QStringLiteral("Agência"));
    rotulo(cab, QStringLiteral("ppConta"), rect(cConta, l2), QStringLiteral("Conta"));
    rotulo(cab, QStringLiteral("ppContaNome"), rect(cContaNome, l2), QStringLiteral("Nome"));
    rotulo(cab, QStringLiteral("ppSaldoD"), rect(de(cSaldoAnt, cTipoAnt), l2),
           QStringLiteral("Saldo D/"), Qt::AlignRight);
    rotulo(cab, QStringLiteral("ppEntradas"), rect(cEntradas, l2), QStringLiteral("Entradas"),
           Qt::AlignRight);
    rotulo(cab, QStringLiteral("ppSaidas"), rect(cSaidas, l2), QStringLiteral("Saídas"),
           Qt::AlignRight);
    rotulo(cab, QStringLiteral("ppValorD"), rect(de(cSaldo, cTipo), l2), QStringLiteral("Valor D/"),
           Qt::AlignRight);
    // Full-width rule under the column titles, just above the band's 17.5 mm bottom.
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaColunas"), QRectF(0, 16.5, w, 0.3), 0.2);
    cab.setBeforePrint([this](rpt::Band &b) { ppGroupHeaderBand6BeforePrint(b); });

    rpt::Band &total = quadro.footer();
    total.setName(QStringLiteral("ppGroupFooterBand6"));
    total.setHeight(6);
    // The rule sits above the "TOTAL:" line, which starts at 1.2 mm along with the sums.
    total.add<rpt::LineItem>(QStringLiteral("ppLinhaTotal"), QRectF(0, 0.5, w, 0.3), 0.2);
    rotulo(total, QStringLiteral("ppTotal"), QRectF(0, 1.2, 40, kLinha), QStringLiteral("TOTAL:"));
    somas(total, 1.2);

    // Administration kind (part 1).
    rpt::Group &adm = Relatorio.addGroup(QStringLiteral("ppGroupAdm"), QStringLiteral("ADM"));
    rpt::Band &cabAdm = adm.header();
    cabAdm.setName(QStringLiteral("ppGroupHeaderBand1"));
    cabAdm.setHeight(kLinha + 0.7);
    // Caption chosen per row by ppGroupHeaderBand1BeforePrint from the ADM value.
    ppAdm = &rotulo(cabAdm, QStringLiteral("ppAdm"), QRectF(0, 0.5, 120, kLinha), {});
    somas(cabAdm, 0.5);
    cabAdm.setBeforePrint([this](rpt::Band &b) { ppGroupHeaderBand1BeforePrint(b); });

    // Section: its group text (part 2).
    rpt::Group &seq = Relatorio.addGroup(QStringLiteral("ppGroupSeq"), QStringLiteral("SEQ"));
    rpt::Band &cabSeq = seq.header();
    cabSeq.setName(QStringLiteral("ppGroupHeaderBand7"));
    cabSeq.setHeight(kLinha + 0.7);
    // The group breaks on SEQ, but the header shows the GRUPO text of its first row.
    texto(cabSeq.add<rpt::FieldItem>(QStringLiteral("ppSEQ"), QRectF(0, 0.5, 120, kLinha),
                                     QStringLiteral("GRUPO")),
          true);
    somas(cabSeq, 0.5);
    cabSeq.setBeforePrint([this](rpt::Band &b) { ppGroupHeaderBand7BeforePrint(b); });

    // Entity (both parts).
    rpt::Group &ug = Relatorio.addGroup(QStringLiteral("ppGroupUg"), QStringLiteral("UG"));
    rpt::Band &cabUg = ug.header();
    cabUg.setName(QStringLiteral("ppGroupHeaderBand2"));
    cabUg.setHeight(kLinha);
    rotulo(cabUg, QStringLiteral("ppLblOrgao"), QRectF(2, 0, 12, kLinha), QStringLiteral("Órgão:"));
    // The number under "Código", the name under the column that names the entity.
    campo(cabUg, QStringLiteral("UG"), rect(de(cVingrupo, cTraco)), true);
    quebraLinhas(
        campo(cabUg, QStringLiteral("NOMEEMPRESA"), rect(de(cVincodigoNome, cContaNome)), true));
    somas(cabUg);

    // Fund group (part 2).
    rpt::Group &fonte =
        Relatorio.addGroup(QStringLiteral("ppGroupFongrupo"), QStringLiteral("FONGRUPO"));
    rpt::Band &cabFonte = fonte.header();
    cabFonte.setName(QStringLiteral("ppGroupHeaderBand3"));
    cabFonte.setHeight(kLinha);
    campo(cabFonte, QStringLiteral("FONGRUPO"), QRectF(4, 0, 10, kLinha), true);
    // Runs from 14 mm to the account name's right edge, 135 + 28 = 163, giving a width of 149 mm.
    quebraLinhas(campo(cabFonte, QStringLiteral("FONGRUPODESC"),
                       QRectF(14, 0, cContaNome.x + cContaNome.largura - 14, kLinha), true));
    somas(cabFonte);
    cabFonte.setBeforePrint([this](rpt::Band &b) { ppGroupHeaderBand3BeforePrint(b); });

    // Group and title texts of the section (part 1).
    rpt::Group &grupo = Relatorio.addGroup(QStringLiteral("ppGroupGrupo"), QStringLiteral("GRUPO"));
    rpt::Band &cabGrupo = grupo.header();
    cabGrupo.setName(QStringLiteral("ppGroupHeaderBand4"));
    cabGrupo.setHeight(kLinha);
    campo(cabGrupo, QStringLiteral("GRUPO"), QRectF(4, 0, 120, kLinha), true);
    somas(cabGrupo);
    cabGrupo.setBeforePrint([this](rpt::Band &b) { ppGroupHeaderBand4BeforePrint(b); });

    rpt::Group &tit = Relatorio.addGroup(QStringLiteral("ppGroupTitulo"), QStringLiteral("TITULO"));
    rpt::Band &cabTit = tit.header();
    cabTit.setName(QStringLiteral("ppGroupHeaderBand5"));
    cabTit.setHeight(kLinha);
    campo(cabTit, QStringLiteral("TITULO"), QRectF(8, 0, 120, kLinha), true);
    somas(cabTit);
    cabTit.setBeforePrint([this](rpt::Band &b) { ppGroupHeaderBand5BeforePrint(b); });

    // One bank account of one application code.
    rpt::Band &det = Relatorio.detail();
    det.setName(QStringLiteral("Detail"));
    det.setHeight(kLinha);
    campo(det, QStringLiteral("VINGRUPO"), rect(cVingrupo), false);
    campo(det, QStringLiteral("VINCODIGO"), rect(cVincodigo), false);
    texto(det.add<rpt::LabelItem>(QStringLiteral("ppTraco"), rect(cTraco), QStringLiteral("-")),
          false, Qt::AlignHCenter);
    quebraLinhas(campo(det, QStringLiteral("VINCODIGONOME"), rect(cVincodigoNome), false));
    campo(det, QStringLiteral("BANCO"), rect(cBanco), false);
    campo(det, QStringLiteral("AGENCIA"), rect(cAgencia), false);
    campo(det, QStringLiteral("CONTA"), rect(cConta), false);
    campo(det, QStringLiteral("CONTANOME"), rect(cContaNome), false);
    campo(det, QStringLiteral("SALDO_ANT"), rect(cSaldoAnt), false, Qt::AlignRight,
          TdmRelatorio::formatoMoeda());
    campo(det, QStringLiteral("TIPOANT"), rect(cTipoAnt), false, Qt::AlignHCenter);
    campo(det, QStringLiteral("ENTRADAS"), rect(cEntradas), false, Qt::AlignRight,
          TdmRelatorio::formatoMoeda());
    campo(det, QStringLiteral("SAIDAS"), rect(cSaidas), false, Qt::AlignRight,
          TdmRelatorio::formatoMoeda());
    campo(det, QStringLiteral("SALDO"), rect(cSaldo), false, Qt::AlignRight,
          TdmRelatorio::formatoMoeda());
    campo(det, QStringLiteral("TIPO"), rect(cTipo), false, Qt::AlignHCenter);
}

// The print exposes one dataset, under the name "cdsQ4".
QList<DatasetImpresso> TdmQuadro4::datasetsImpressos() {
    return {{QStringLiteral("cdsQ4"), &cdsQ4}};
}

VariaveisPeriodo &TdmQuadro4::periodo() {
    return TEnsinoQ4::periodo;
}

QList<ConsultaAgrupada> TdmQuadro4::consultas(const VariaveisPeriodo &p) const {
    return TEnsinoQ4::consultas(p);
}

// An open dataset is emptied first so the rows of an earlier run are not printed a second time.
void TdmQuadro4::gera(Impressao &impressao) {
    if (cdsQ4.isOpen())
        cdsQ4.emptyDataSet();
    TEnsinoQ4::GeraQuadro(impressao, cdsQ4);
}

// Any part other than 1 is treated by the handlers as part 2.
bool TdmQuadro4::parte1() const {
    return m_dados.value(QStringLiteral("QUADRO")).toInt() == 1;
}

// Part 1 labels its column titles by entity, part 2 by fund source, with the entity moving to the
// name column.
void TdmQuadro4::ppGroupHeaderBand6BeforePrint(rpt::Band &) {
    if (parte1()) {
        ppLblQuadro->setCaption(QStringLiteral("A) MOVIMENTAÇÃO BANCÁRIA"));
        ppOrgao->setCaption(QStringLiteral("Órgão"));
        ppNome->setCaption(QStringLiteral("Nome"));
    } else {
        ppLblQuadro->setCaption(QStringLiteral("B) MOVIMENTAÇÃO POR FONTE DE RECURSOS"));
        ppOrgao->setCaption(QStringLiteral("Fonte"));
        ppNome->setCaption(QStringLiteral("Órgão"));
    }
}

void TdmQuadro4::ppGroupHeaderBand1BeforePrint(rpt::Band &band) {
    band.setVisible(parte1());
    // Only "D" gives the direct-administration caption; any other value, empty included, gives the
    // indirect one.
    ppAdm->setCaption(m_dados.value(QStringLiteral("ADM")).toString() == QStringLiteral("D")
                          ? QStringLiteral("ÓRGÃOS DA ADMINISTRAÇÃO DIRETA")
                          : QStringLiteral("ÓRGÃOS DA ADMINISTRAÇÃO INDIRETA"));
}

// Section and fund-group headers show only in part 2, administration, group and title headers only
// in part 1; the entity header and the part footer print in both.
void TdmQuadro4::ppGroupHeaderBand7BeforePrint(rpt::Band &band) {
    band.setVisible(!parte1());
}

void TdmQuadro4::ppGroupHeaderBand3BeforePrint(rpt::Band &band) {
    band.setVisible(!parte1());
}

void TdmQuadro4::ppGroupHeaderBand4BeforePrint(rpt::Band &band) {
    band.setVisible(parte1());
}

void TdmQuadro4::ppGroupHeaderBand5BeforePrint(rpt::Band &band) {
    band.setVisible(parte1());
}
