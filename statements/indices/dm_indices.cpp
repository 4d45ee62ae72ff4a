/*
 * Lays out and fills the portrait report of the legal minimums. The constructor builds a heading
 * group reprinted on each new page, a group per indicator keyed on CODIGO, a detail line per
 * column, and a footer of notes. Band before-print handlers read the current row of m_dados, which
 * walks cdsIndices, to set captions, colours, visibility and heights. gera computes the indicators
 * from the print and rebuilds cdsIndices through PreencheIndices. RelatorioBeforePrint then writes
 * the unit into the headings and shows the partial-period note from m_periodo. calcula runs the
 * same print path to fill indices without handing anything on.
 */
#include "statements/indices/dm_indices.h"

#include "host/interacao.h"
#include "platform/report/display_format.h"
#include "platform/report/field_item.h"
#include "platform/report/label_item.h"
#include "platform/report/line_item.h"
#include "statements/indices/rotulo_indices.h"

namespace {

MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = TdmIndices::titulo();
    m.subtitulo = TdmIndices::subtitulo();
    m.anexo = QStringLiteral("Índices");
    // This report follows no layout of the court's spreadsheet: its footer names it alone.
    m.layout = TdmIndices::titulo() + QStringLiteral(" - ") + TdmIndices::subtitulo() +
               QStringLiteral(" (lidos dos Quadros 5, 8 e 9)");
    m.retrato = true;
    return m;
}

// Heights in millimetres, the unit of bodyWidthMm, shared by the bands' layout and the detail
// handler's height arithmetic.
constexpr double kAltura = 5;    // a line at 9 points
constexpr double kParcial = 3.6; // the partial mark under a verdict, at 7 points
constexpr double kNota = 3.6;    // a line of the notes under the table

// One column drawn both as a heading and as a detail item at the same x and width, so the two stay
// aligned. The formato is used only by field items; SITUACAO is drawn as a label and ignores it.
struct Coluna {
    const char *nome;
    const char *campo;
    const char *legenda; // "%1": the unit
    double x;
    double largura;
    Qt::Alignment alinhamento;
    const char *formato;
};

// One line per column of an indicator: which column, the base, the amount applied, the
// percentage, the verdict and what is missing.
const Coluna kColunas[] = {
    {"ppCOLUNA", "COLUNA", "Coluna", 4, 22, Qt::AlignLeft, ""},
    {"ppBASE", "BASE", "Base (%1)", 26, 36, Qt::AlignRight, "#,0.00;-#,0.00"},
    {"ppAPLICADO", "APLICADO", "Aplicado (%1)", 62, 36, Qt::AlignRight, "#,0.00;-#,0.00"},
    {"ppPERCENTUAL", "PERCENTUAL", "Aplicado (%)", 98, 22, Qt::AlignRight, "0.00 %"},
    {"ppSITUACAO", "SITUACAO", "Situação", 123, 38, Qt::AlignLeft, ""},
    {"ppFALTA", "FALTA", "Falta (%1)", 161, 36, Qt::AlignRight, "#,0.00;-#,0.00"},
};

} // namespace

// Only appends definitions, so a caller may define its own fields first; creating the dataset is
// left to the caller.
void DefineCamposIndice(ds::ClientDataSet &cds) {
    cds.addFieldDef(QStringLiteral("CODIGO"), ds::FieldType::String, 30);
    cds.addFieldDef(QStringLiteral("TITULO"), ds::FieldType::String, 80);
    cds.addFieldDef(QStringLiteral("MINIMO"), ds::FieldType::Float);
    cds.addFieldDef(QStringLiteral("QUADRO"), ds::FieldType::String, 3);
    cds.addFieldDef(QStringLiteral("COLUNA"), ds::FieldType::String, 20);
    cds.addFieldDef(QStringLiteral("BASE"), ds::FieldType::Float);
    cds.addFieldDef(QStringLiteral("APLICADO"), ds::FieldType::Float);
    cds.addFieldDef(QStringLiteral("PERCENTUAL"), ds::FieldType::Float);
    cds.addFieldDef(QStringLiteral("SITUACAO"), ds::FieldType::String, 20);
    cds.addFieldDef(QStringLiteral("PARCIAL"), ds::FieldType::Boolean);
    cds.addFieldDef(QStringLiteral("FALTA"), ds::FieldType::Float);
}

// Writes into the row the caller has appended and must post. A missing percentage becomes NULL.
// The verdict is stored as TextoSituacao's text and read back by SituacaoDoTexto in the detail
// handler, so the two must agree.
void PreencheCamposIndice(ds::ClientDataSet &cds, const IndiceLegal &i, const ColunaIndice &c) {
    const ResultadoIndice &r = c.resultado;
    cds.setValue(QStringLiteral("CODIGO"), i.codigo);
    cds.setValue(QStringLiteral("TITULO"), i.titulo);
    cds.setValue(QStringLiteral("MINIMO"), i.minimo);
    cds.setValue(QStringLiteral("QUADRO"), i.quadro);
    cds.setValue(QStringLiteral("COLUNA"), RotuloColunaIndice(c.nome));
    cds.setValue(QStringLiteral("BASE"), r.base);
    cds.setValue(QStringLiteral("APLICADO"), r.aplicado);
    cds.setValue(QStringLiteral("PERCENTUAL"), r.percentual ? QVariant(*r.percentual) : QVariant());
    cds.setValue(QStringLiteral("SITUACAO"), TextoSituacao(r.situacao));
    cds.setValue(QStringLiteral("PARCIAL"), r.parcial);
    cds.setValue(QStringLiteral("FALTA"), r.falta);
}

// The layout is defined only on the first fill; later fills reuse it, and emptyDataSet drops the
// previous rows. Rows follow indicator order, so each CODIGO stays contiguous for its group. For
// example, three indicators of two columns each give six rows, and an indicator without columns
// adds no row and no heading. first() rewinds so the report starts at the first row.
void PreencheIndices(ds::ClientDataSet &cds, const QList<IndiceLegal> &indices) {
    cds.close();
    if (!cds.hasFieldDefs()) {
        DefineCamposIndice(cds);
        cds.createDataSet();
    }
    cds.open();
    cds.emptyDataSet();
    for (const IndiceLegal &i : indices) {
        for (const ColunaIndice &c : i.colunas) {
            cds.append();
            PreencheCamposIndice(cds, i, c);
            cds.post();
        }
    }
    cds.first();
}

TdmIndices::TdmIndices() : TdmRelatorio(moldura()) {
    Relatorio.setPipeline(&m_dados);
    const double w = Relatorio.bodyWidthMm();

    // The column headings over the whole table, in the chosen unit, again on a new page.
    rpt::Group &todos = Relatorio.addGroup(QStringLiteral("ppGroupIndices"), QString());
    // With the header reprinted, the column headings appear again on every page the table crosses.
    todos.setReprintHeader(true);
    rpt::Band &cab = todos.header();
    cab.setName(QStringLiteral("ppGroupHeaderIndices"));
    cab.setHeight(kAltura + 1.5);
    // Headings whose legend holds "%1" are kept with that template, so RelatorioBeforePrint can
    // fill in the unit on each print.
    for (const Coluna &c : kColunas) {
        rpt::LabelItem &l = RotuloIndices(cab, QString::fromLatin1(c.nome) + QStringLiteral("Cab"),
                                          QRectF(c.x, 0.5, c.largura, kAltura),
                                          QString::fromUtf8(c.legenda), 9, true, c.alinhamento);
        if (QString::fromUtf8(c.legenda).contains(QStringLiteral("%1")))
            m_cabecalhosEmMoeda.append({&l, QString::fromUtf8(c.legenda)});
    }
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaCab"), QRectF(0, kAltura + 1, w, 0.4), 0.3);

    // Each indicator: its name, minimum and statement, then a line per column.
    rpt::Group &indice =
        Relatorio.addGroup(QStringLiteral("ppGroupIndice"), QStringLiteral("CODIGO"));
    // Keeps an indicator's title together with its column lines.
    indice.setKeepTogether(true);
    rpt::Band &cabIndice = indice.header();
    cabIndice.setName(QStringLiteral("ppGroupHeaderIndice"));
    cabIndice.setHeight(kAltura + 1.5);
    // The width w - 62 leaves a 2 mm gap before the minimum label at w - 60. Word wrap and auto
    // size let a long title take more lines.
    auto &titulo = cabIndice.add<rpt::FieldItem>(
        QStringLiteral("ppTITULO"), QRectF(0, 1, w - 62, kAltura), QStringLiteral("TITULO"));
    titulo.setFont(fonteRoman(), 9);
    titulo.setBold(true);
    titulo.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titulo.setWordWrap(true);
    titulo.setAutoSize(true);
    rpt::LabelItem &minimo =
        RotuloIndices(cabIndice, QStringLiteral("ppMINIMO"), QRectF(w - 60, 1, 60, kAltura), {}, 9,
                      false, Qt::AlignRight);
    // Built per indicator from the current row; the handler holds a reference to the label, which
    // lives as long as the band.
    cabIndice.setBeforePrint([this, &minimo](rpt::Band &) {
        minimo.setCaption(QStringLiteral("mínimo ") +
                          rpt::DisplayFormat(QStringLiteral("0.00 %"))
                              .format(m_dados.value(QStringLiteral("MINIMO"))) +
                          QStringLiteral(" - QUADRO ") +
                          m_dados.value(QStringLiteral("QUADRO")).toString());
    });

    rpt::Band &det = Relatorio.detail();
    det.setHeight(kAltura + 1);
    rpt::LabelItem *situacao = nullptr;
    rpt::FieldItem *falta = nullptr;
    for (const Coluna &c : kColunas) {
        const QRectF lugar(c.x, 0.3, c.largura, kAltura);
        const QString campo = QString::fromLatin1(c.campo);
        rpt::TextItem *item = nullptr;
        // The verdict prints in words, not as the files' code.
        if (campo == QStringLiteral("SITUACAO")) {
            // A label rather than a field, because the handler replaces the stored code with its
            // wording for each row.
            situacao = &det.add<rpt::LabelItem>(QString::fromLatin1(c.nome), lugar, QString());
            item = situacao;
        } else {
            auto &f = det.add<rpt::FieldItem>(QString::fromLatin1(c.nome), lugar, campo,
                                              QString::fromLatin1(c.formato));
            // Kept so the handler can show the amount missing only beside an unmet verdict.
            if (campo == QStringLiteral("FALTA"))
                falta = &f;
            item = &f;
        }
        item->setFont(fonteRoman(), 9);
        item->setAlignment(c.alinhamento | Qt::AlignVCenter);
    }
    // Before 31 December the verdict says, under itself, that the minimum is annual.
    rpt::LabelItem &parcial =
        RotuloIndices(det, QStringLiteral("ppPARCIAL"),
                      QRectF(kColunas[4].x, 0.3 + kAltura - 0.6, kColunas[4].largura, kParcial),
                      RotuloParcial(), 7, false);
    parcial.setItalic(true);
    parcial.setColor(QColor(Qt::darkGray));
    // A bottom-edge rule from x 4 that the handler resizes with the band, so it always sits under
    // the last thing printed.
    auto &regua =
        det.add<rpt::LineItem>(QStringLiteral("ppLinhaDetalhe"), QRectF(4, 0, w - 4, kAltura + 1),
                               0.1, rpt::LineItem::Edge::Bottom);
    // Met in green, not met in red with what is missing beside it.
    det.setBeforePrint([this, w, situacao, falta, &parcial, &regua](rpt::Band &band) {
        const QString s = m_dados.value(QStringLiteral("SITUACAO")).toString();
        const SituacaoIndice si = SituacaoDoTexto(s);
        situacao->setCaption(RotuloSituacao(si));
        situacao->setColor(corDaSituacao(si));
        situacao->setBold(si != SituacaoIndice::SemBase);
        falta->setColor(corNaoCumprido());
        falta->setVisible(si == SituacaoIndice::NaoCumprido);
        const bool marca =
            si != SituacaoIndice::SemBase && m_dados.value(QStringLiteral("PARCIAL")).toBool();
        parcial.setVisible(marca);
        const double altura = kAltura + 1 + (marca ? kParcial - 0.6 : 0);
        band.setHeight(altura);
        regua.setRect(QRectF(4, 0, w - 4, altura));
    });

    // Under the table: how each figure is reached, what is an estimate, and, before the end
    // of the year, that the verdicts are partial.
    rpt::Band &notas = todos.footer();
    notas.setName(QStringLiteral("ppGroupFooterIndices"));
    // The footer grows to fit its word-wrapped notes.
    notas.setFitsItems(true);
    const QString linhas[] = {
        QStringLiteral("Base: a receita sobre a qual o mínimo incide, até o fim do período; "
                       "Aplicado: o valor da coluna do quadro; Falta: mínimo x base - aplicado, "
                       "quando não cumprido."),
        QStringLiteral("Repasse decendial: estimativa do Quadro 8 (Cálculo Estimado do Repasse "
                       "Decendial no Trimestre), não o valor apurado."),
    };
    double y = 2;
    // The notes stack at y 2 and 5.6, which puts the partial note at 9.2.
    for (int i = 0; i < 2; ++i) {
        rpt::LabelItem &n = RotuloIndices(notas, QStringLiteral("ppNota") + QString::number(i + 1),
                                          QRectF(0, y, w, kNota), linhas[i], 7, false);
        n.setWordWrap(true);
        n.setAutoSize(true);
        y += kNota;
    }
    // Left without a caption here; RelatorioBeforePrint writes it with the period's end date and
    // decides whether it shows.
    m_notaParcial =
        &RotuloIndices(notas, QStringLiteral("ppNotaParcial"), QRectF(0, y, w, kNota), {}, 7, true);
    m_notaParcial->setWordWrap(true);
    m_notaParcial->setAutoSize(true);
}

// Ignores the suffix, so the footer keeps the layout text set in moldura.
void TdmIndices::acrescentaVersao(const QString &) {}

void TdmIndices::RelatorioBeforePrint() {
    TdmRelatorio::RelatorioBeforePrint();
    // Index 0 gives "R$" and any other index "R$ 1000". Each print replaces "%1" in a copy of the
    // stored legend, so "Falta (%1)" becomes "Falta (R$ 1000)" and the template survives for the
    // next print.
    const QString unidade = grUnidIndex == 0 ? QStringLiteral("R$") : QStringLiteral("R$ 1000");
    for (const auto &[rotulo, legenda] : m_cabecalhosEmMoeda)
        rotulo->setCaption(QString(legenda).replace(QStringLiteral("%1"), unidade));
    const bool parcial = PeriodoParcial(m_periodo.dataFinal);
    m_notaParcial->setVisible(parcial);
    m_notaParcial->setCaption(QStringLiteral("Período encerrado em ") +
                              m_periodo.dataFinal.toString(QStringLiteral("dd/MM/yyyy")) +
                              QStringLiteral(", antes do fim do exercício: os mínimos são anuais; "
                                             "a situação e a falta referem-se ao período."));
}

bool TdmIndices::calcula(const QDate &dataIniDate, const QDate &dataFimDate) {
    // Cleared first so that a refused run leaves no indicators from an earlier one.
    indices.clear();
    // The same print as the report's: one reading of the postings for the three statements,
    // the last-posting check included.
    const std::unique_ptr<Impressao> impressao = novaImpressao(dataIniDate, dataFimDate);
    // The print object is freed on return; the result is whatever geraNaImpressao reports,
    // refusals included.
    return geraNaImpressao(*impressao, dataIniDate, dataFimDate);
}

QColor TdmIndices::corDaSituacao(SituacaoIndice situacao) {
    switch (situacao) {
    case SituacaoIndice::Cumprido:
        return corCumprido();
    case SituacaoIndice::NaoCumprido:
        return corNaoCumprido();
    // Falls through to the grey returned below, as does any value the switch does not name.
    case SituacaoIndice::SemBase:
        break;
    }
    return QColor(Qt::darkGray);
}

QString TdmIndices::textoUltimoLancamento() const {
    return QStringLiteral("A data final informada para calculo dos índices é maior que a ultima "
                          "data encontrada nos \rlançamentos do Diário KORMAT, os índices só "
                          "poderão ser calculados no período informado após \refetuar os "
                          "lançamentos de rotina para o mesmo período!");
}

// cdsIndices is the only dataset offered as printed data.
QList<DatasetImpresso> TdmIndices::datasetsImpressos() {
    return {{QStringLiteral("cdsIndices"), &cdsIndices}};
}

VariaveisPeriodo &TdmIndices::periodo() {
    return m_periodo;
}

QList<ConsultaAgrupada> TdmIndices::consultas(const VariaveisPeriodo &p) const {
    return ConsultasIndicesLegais(p);
}

void TdmIndices::gera(Impressao &impressao) {
    // The indicators are kept in the public list before the dataset is rebuilt from them, so both
    // describe the same print.
    indices = CalculaIndicesLegais(impressao, m_periodo);
    PreencheIndices(cdsIndices, indices);
}
