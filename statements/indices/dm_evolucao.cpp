/*
 * Builds and fills the month-by-month report of the legal minimums. A title band holds a chart and
 * a subreport projecting each indicator to 31 December, followed by a table with one row per
 * month, where each indicator column shows its cumulative percentage coloured by its verdict.
 * calcula reads the year once, through a single print up to the chosen end capped at the month of
 * the last posting, and keeps one evolution per unit divisor. apresenta or gera then picks the
 * evolution for the chosen unit, and preenche pushes it into the two datasets, the months
 * pipeline, the header captions and the chart. Captions that depend on the unit or the end date
 * are set in RelatorioBeforePrint.
 */
#include "statements/indices/dm_evolucao.h"

#include "engine/impressao.h"
#include "host/interacao.h"
#include "platform/report/field_item.h"
#include "platform/report/label_item.h"
#include "platform/report/line_item.h"
#include "platform/report/subreport_item.h"
#include "statements/indices/dm_indices.h"
#include "statements/indices/rotulo_indices.h"

#include <QLocale>

namespace {

// The frame the base report prints around the body: title, subtitle, annex and the layout text of
// its footer.
MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = TdmEvolucao::titulo();
    m.subtitulo = QStringLiteral("Aplicações mínimas mês a mês e o que falta até 31 de dezembro");
    m.anexo = QStringLiteral("Evolução");
    // This report follows no layout of the court's spreadsheet: its footer names it alone.
    m.layout = TdmEvolucao::titulo() +
               QStringLiteral(" da Educação - mês a mês, lidos dos Quadros 5, 6, 8 e 9");
    return m;
}

constexpr double kLinha = 4.6;  // a line of the tables, at 8 points
constexpr double kNota = 3.4;   // a line of the notes, at 7 points
constexpr double kGrafico = 88; // the chart's height
// Widths of the month-name and end-date columns; the ten figure columns share what is left.
constexpr double kMesLargura = 24;
constexpr double kAteLargura = 20;

// Indexed by month − 1; the names are UTF-8 and are read with fromUtf8.
const char *const kNomesMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                   "Maio",     "Junho",     "Julho",    "Agosto",
                                   "Setembro", "Outubro",   "Novembro", "Dezembro"};

// A data field in the 8-point table font, right-aligned unless told otherwise, using `formato` as
// its display format.
rpt::FieldItem &campo(rpt::ItemContainer &onde, const QString &nome, const QRectF &r,
                      const QString &campo, const QString &formato,
                      Qt::Alignment alinhamento = Qt::AlignRight) {
    auto &f = onde.add<rpt::FieldItem>(nome, r, campo, formato);
    f.setFont(QStringLiteral("Roman 20cpi"), 8);
    f.setAlignment(alinhamento | Qt::AlignVCenter);
    return f;
}

// A 7-point note that wraps and grows with its text, so the band it sits in must fit its items.
rpt::LabelItem &nota(rpt::ItemContainer &onde, const QString &nome, double y, double largura,
                     const QString &legenda) {
    rpt::LabelItem &n = RotuloIndices(onde, nome, QRectF(0, y, largura, kNota), legenda, 7, false);
    n.setWordWrap(true);
    n.setAutoSize(true);
    return n;
}

// The projection's columns: what each holds and where.
struct ColunaProjecao {
    // The m_projecao field printed in this column, and its x position and width.
    const char *campo;
    double x;
    double largura;
};
// Each column starts where the previous one ends (42 + 22 = 64, …, 212 + 22 = 234), matching the
// caption positions in montaProjecao. The appropriation's verdict follows at kSituacaoDotacao, 2
// after the last column ends.
const ColunaProjecao kProjecao[] = {
    {"BASE_PREVISTA", 42, 22},    {"MINIMO_ANUAL", 64, 22},        {"EMPENHADO_APLICADO", 86, 21},
    {"EMPENHADO_FALTA", 107, 21}, {"LIQUIDADO_APLICADO", 128, 21}, {"LIQUIDADO_FALTA", 149, 21},
    {"PAGO_APLICADO", 170, 21},   {"PAGO_FALTA", 191, 21},         {"DOTACAO", 212, 22},
};
constexpr double kSituacaoDotacao = 236;

// The table of months: an indicator's columns side by side.
const char *const kColunas[] = {"empenhado", "liquidado", "pago"};

// Key of a month figure: ("MDE", "pago") gives "MDE_PAGO". Its verdict is stored under the same
// key plus "_SIT".
QString chaveMes(const QString &codigo, const QString &coluna) {
    return codigo + QLatin1Char('_') + coluna.toUpper();
}

// The rows of the table of months, one per month: its name and end, and per indicator column
// the percentage (NULL without a base) and the verdict.
QList<QVariantHash> linhasDosMeses(const EvolucaoIndices &evolucao) {
    QList<QVariantHash> linhas;
    for (const MesEvolucao &mes : evolucao.meses) {
        QVariantHash linha;
        // MES here is the month's name as text, while cdsEvolucao keeps the month's number.
        linha.insert(QStringLiteral("MES"), QString::fromUtf8(kNomesMeses[mes.ate.month() - 1]));
        linha.insert(QStringLiteral("ATE"), mes.ate.toString(QStringLiteral("dd/MM/yyyy")));
        for (const IndiceLegal &i : mes.indices) {
            for (const ColunaIndice &c : i.colunas) {
                const QString chave = chaveMes(i.codigo, c.nome);
                // A null percentage prints blank.
                linha.insert(chave, c.resultado.percentual ? QVariant(*c.resultado.percentual)
                                                           : QVariant());
                linha.insert(chave + QStringLiteral("_SIT"), TextoSituacao(c.resultado.situacao));
            }
        }
        linhas.append(linha);
    }
    return linhas;
}

// A missing figure becomes a null field value.
QVariant opcional(const std::optional<double> &v) {
    return v ? QVariant(*v) : QVariant();
}

} // namespace

void PreencheEvolucao(ds::ClientDataSet &cdsEvolucao, ds::ClientDataSet &cdsProjecao,
                      const EvolucaoIndices &evolucao) {
    cdsEvolucao.close();
    // The datasets' columns are fixed, so they are defined only on the first call; each call then
    // empties the rows and refills them.
    if (!cdsEvolucao.hasFieldDefs()) {
        cdsEvolucao.addFieldDef(QStringLiteral("MES"), ds::FieldType::Integer);
        cdsEvolucao.addFieldDef(QStringLiteral("DE"), ds::FieldType::Date);
        cdsEvolucao.addFieldDef(QStringLiteral("ATE"), ds::FieldType::Date);
        DefineCamposIndice(cdsEvolucao);
        cdsEvolucao.createDataSet();
    }
    cdsEvolucao.open();
    cdsEvolucao.emptyDataSet();
    // One row per month, indicator and indicator column, each carrying the month's number, start
    // and end.
    for (const MesEvolucao &mes : evolucao.meses) {
        for (const IndiceLegal &i : mes.indices) {
            for (const ColunaIndice &c : i.colunas) {
                cdsEvolucao.append();
                cdsEvolucao.setValue(QStringLiteral("MES"), mes.ate.month());
                cdsEvolucao.setValue(QStringLiteral("DE"), mes.de);
                cdsEvolucao.setValue(QStringLiteral("ATE"), mes.ate);
                PreencheCamposIndice(cdsEvolucao, i, c);
                cdsEvolucao.post();
            }
        }
    }
    cdsEvolucao.first();

    cdsProjecao.close();
    if (!cdsProjecao.hasFieldDefs()) {
        cdsProjecao.addFieldDef(QStringLiteral("CODIGO"), ds::FieldType::String, 30);
        cdsProjecao.addFieldDef(QStringLiteral("TITULO"), ds::FieldType::String, 80);
        cdsProjecao.addFieldDef(QStringLiteral("MINIMO"), ds::FieldType::Float);
        cdsProjecao.addFieldDef(QStringLiteral("BASE_PREVISTA"), ds::FieldType::Float);
        cdsProjecao.addFieldDef(QStringLiteral("MINIMO_ANUAL"), ds::FieldType::Float);
        // Defines EMPENHADO, LIQUIDADO and PAGO, each with _APLICADO and _FALTA. The fill below
        // builds names from each projected column's nome, so those names must match these three,
        // case aside, for their values to land.
        for (const char *coluna : kColunas) {
            const QString nome = QString::fromLatin1(coluna).toUpper();
            cdsProjecao.addFieldDef(nome + QStringLiteral("_APLICADO"), ds::FieldType::Float);
            cdsProjecao.addFieldDef(nome + QStringLiteral("_FALTA"), ds::FieldType::Float);
        }
        cdsProjecao.addFieldDef(QStringLiteral("DOTACAO"), ds::FieldType::Float);
        cdsProjecao.addFieldDef(QStringLiteral("DOTACAO_SUFICIENTE"), ds::FieldType::Boolean);
        cdsProjecao.addFieldDef(QStringLiteral("DOTACAO_FALTA"), ds::FieldType::Float);
        cdsProjecao.createDataSet();
    }
    cdsProjecao.open();
    cdsProjecao.emptyDataSet();
    for (const ProjecaoIndice &p : evolucao.projecao) {
        cdsProjecao.append();
        cdsProjecao.setValue(QStringLiteral("CODIGO"), p.codigo);
        cdsProjecao.setValue(QStringLiteral("TITULO"), p.titulo);
        cdsProjecao.setValue(QStringLiteral("MINIMO"), p.minimo);
        cdsProjecao.setValue(QStringLiteral("BASE_PREVISTA"), p.basePrevista);
        cdsProjecao.setValue(QStringLiteral("MINIMO_ANUAL"), opcional(p.minimoAnual));
        for (const ColunaProjetada &c : p.colunas) {
            const QString nome = c.nome.toUpper();
            cdsProjecao.setValue(nome + QStringLiteral("_APLICADO"), c.aplicado);
            cdsProjecao.setValue(nome + QStringLiteral("_FALTA"), opcional(c.falta));
        }
        cdsProjecao.setValue(QStringLiteral("DOTACAO"), p.dotacao);
        cdsProjecao.setValue(QStringLiteral("DOTACAO_SUFICIENTE"),
                             p.dotacaoSuficiente ? QVariant(*p.dotacaoSuficiente) : QVariant());
        // The shortfall is null when there is no annual minimum.
        cdsProjecao.setValue(QStringLiteral("DOTACAO_FALTA"),
                             p.minimoAnual ? QVariant(p.faltaDotacao) : QVariant());
        cdsProjecao.post();
    }
    cdsProjecao.first();
}

// The base report receives the frame before the bands are built.
TdmEvolucao::TdmEvolucao() : TdmRelatorio(moldura()) {
    const double w = Relatorio.bodyWidthMm();

    // The chart, then the projection, on the first page.
    rpt::Band &titulo = Relatorio.title();
    titulo.setName(QStringLiteral("ppTitleBandEvolucao"));
    // Room for the caption, the 88-high chart at 6, the rule at 96, the projection's caption at 97
    // and the subreport at 103.
    titulo.setHeight(kGrafico + 20);
    RotuloIndices(
        titulo, QStringLiteral("ppLblGrafico"), QRectF(0, 0.5, w, 5),
        QStringLiteral("EVOLUÇÃO MENSAL: PERCENTUAL APLICADO, ACUMULADO DESDE 01/01, E OS "
                       "MÍNIMOS"),
        9, true, Qt::AlignHCenter);
    m_grafico = &titulo.add<rpt::ChartItem>(QStringLiteral("ppGrafico"), QRectF(0, 6, w, kGrafico));
    titulo.add<rpt::LineItem>(QStringLiteral("ppLinhaProjecao"), QRectF(0, kGrafico + 8, w, 0.4),
                              0.3);
    // Its caption names the unit, so RelatorioBeforePrint sets it.
    m_tituloProjecao = &RotuloIndices(titulo, QStringLiteral("ppLblProjecao"),
                                      QRectF(0, kGrafico + 9, w, 5), {}, 9, true, Qt::AlignHCenter);
    // Prints m_projecao, one row per indicator, inside the title band.
    auto &projecao = titulo.add<rpt::SubReportItem>(QStringLiteral("ppSubReportProjecao"),
                                                    QRectF(0, kGrafico + 15, w, 4));
    montaProjecao(projecao.report());

    // The main body reads m_meses, one record per month, which preenche fills.
    Relatorio.setPipeline(&m_meses);
    montaMeses();
}

void TdmEvolucao::montaProjecao(rpt::Report &r) {
    const double w = Relatorio.bodyWidthMm();
    // The subreport has its own pipeline, separate from the main report's months.
    r.setPipeline(&m_projecao);

    // Captions on two lines: what rests on the forecast carries an asterisk.
    rpt::Band &cab = r.title();
    cab.setName(QStringLiteral("ppTitleBandProjecao"));
    cab.setHeight(2 * kLinha + 1.5);
    const struct {
        const char *legenda;
        double x;
        double largura;
        int linha;
    } legendas[] = {
        {"Indicador", 0, 42, 1},
        {"Receita", 42, 22, 0},
        {"prevista*", 42, 22, 1},
        {"Mínimo", 64, 22, 0},
        {"anual*", 64, 22, 1},
        {"Empenhado", 86, 42, 0},
        {"Aplicado", 86, 21, 1},
        {"Falta até 31/12*", 107, 21, 1},
        {"Liquidado", 128, 42, 0},
        {"Aplicado", 128, 21, 1},
        {"Falta até 31/12*", 149, 21, 1},
        {"Pago", 170, 42, 0},
        {"Aplicado", 170, 21, 1},
        {"Falta até 31/12*", 191, 21, 1},
        {"Dotação", 212, 22, 0},
        {"atualizada", 212, 22, 1},
        {"Dotação x mínimo anual*", kSituacaoDotacao, w - kSituacaoDotacao, 1},
    };
    // Captions are numbered ppCabProjecao1 to ppCabProjecao17 in list order.
    int n = 0;
    for (const auto &l : legendas) {
        // A 42-wide caption on the top line heads a pair of columns and is centred. Captions over
        // figures (x between 0 and 236) are right-aligned like the figures, so "Receita" at 42
        // goes right, while "Indicador" at 0 and the verdict caption at 236 go left.
        const bool grupo = l.largura > 30 && l.linha == 0;
        RotuloIndices(cab, QStringLiteral("ppCabProjecao") + QString::number(++n),
                      QRectF(l.x, l.linha * kLinha, l.largura, kLinha),
                      QString::fromUtf8(l.legenda), 8, true,
                      grupo                               ? Qt::AlignHCenter
                      : l.x > 0 && l.x < kSituacaoDotacao ? Qt::AlignRight
                                                          : Qt::AlignLeft);
    }
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaCabProjecao"),
                           QRectF(0, 2 * kLinha + 0.6, w, 0.4), 0.3);

    rpt::Band &det = r.detail();
    det.setName(QStringLiteral("ppDetailProjecao"));
    det.setHeight(kLinha + 0.8);
    // The indicator by its short name and minimum; the files keep its title.
    rpt::LabelItem &indicador = RotuloIndices(det, QStringLiteral("ppProjIndicador"),
                                              QRectF(0, 0.2, 42, kLinha), {}, 8, false);
    // Every projection column is a money field at the position given in kProjecao.
    for (const ColunaProjecao &c : kProjecao)
        campo(det, QStringLiteral("ppProj") + QString::fromLatin1(c.campo),
              QRectF(c.x, 0.2, c.largura, kLinha), QString::fromLatin1(c.campo), formatoMoeda());
    // Starts 1 past kSituacaoDotacao and takes the rest of the body's width.
    rpt::LabelItem &situacao = RotuloIndices(
        det, QStringLiteral("ppProjSituacaoDotacao"),
        QRectF(kSituacaoDotacao + 1, 0.2, w - kSituacaoDotacao - 1, kLinha), {}, 8, true);
    situacao.setWordWrap(true);
    situacao.setAutoSize(true);
    det.add<rpt::LineItem>(QStringLiteral("ppLinhaProjecaoDet"), QRectF(0, 0, w, kLinha + 0.8), 0.1,
                           rpt::LineItem::Edge::Bottom);
    // Before each indicator prints, its label gets the short name followed by its minimum in the
    // current locale, in parentheses. The verdict then reads "sem receita prevista" in grey when
    // sufficiency is null, "suficiente" in the met colour when true, and the shortfall with two
    // decimals in the unmet colour when false. The hook holds references to the two labels, which
    // belong to the subreport.
    det.setBeforePrint([this, &situacao, &indicador](rpt::Band &) {
        indicador.setCaption(
            NomeCurtoIndice(m_projecao.value(QStringLiteral("CODIGO")).toString()) +
            QStringLiteral(" (mínimo ") +
            QLocale().toString(m_projecao.value(QStringLiteral("MINIMO")).toDouble()) +
            QStringLiteral(" %)"));
        const QVariant suficiente = m_projecao.value(QStringLiteral("DOTACAO_SUFICIENTE"));
        if (suficiente.isNull()) {
            situacao.setCaption(QStringLiteral("sem receita prevista"));
            situacao.setColor(Qt::darkGray);
        } else if (suficiente.toBool()) {
            situacao.setCaption(QStringLiteral("suficiente"));
            situacao.setColor(TdmIndices::corCumprido());
        } else {
            situacao.setCaption(
                QStringLiteral("insuficiente: faltam ") +
                QLocale().toString(m_projecao.value(QStringLiteral("DOTACAO_FALTA")).toDouble(),
                                   'f', 2));
            situacao.setColor(TdmIndices::corNaoCumprido());
        }
    });

    // What rests on the forecast, and what the appropriation is compared with.
    rpt::Band &notas = r.summary();
    notas.setName(QStringLiteral("ppSummaryProjecao"));
    notas.setFitsItems(true);
    // Its text holds the end date, so RelatorioBeforePrint fills it.
    m_notaPrevisao = &nota(notas, QStringLiteral("ppNotaPrevisao"), 1.5, w, {});
    // Placed one note line below the first; both grow with their text.
    nota(notas, QStringLiteral("ppNotaDotacao"), 1.5 + kNota, w,
         QStringLiteral(
             "Dotação: a dotação atualizada das despesas que contam para o mínimo "
             "(Quadro 6, despesas totais; Quadro 5, total e magistério), comparada com "
             "o mínimo anual; as deduções (inativos, ganhos de aplicações, FUNDEB retido "
             "e não aplicado) não contam no aplicado. O repasse decendial não tem receita "
             "prevista nos quadros e não é projetado."));
}

void TdmEvolucao::montaMeses() {
    const double w = Relatorio.bodyWidthMm();
    // Ten figure columns share the width left after month and date: three indicators of three
    // columns each, plus the transfer estimate.
    const double largura = (w - kMesLargura - kAteLargura) / 10;

    // The whole table on one page, its captions again on a page it continues on.
    rpt::Group &tabela = Relatorio.addGroup(QStringLiteral("ppGroupMeses"), QString());
    tabela.setKeepTogether(true);
    tabela.setReprintHeader(true);
    rpt::Band &cab = tabela.header();
    cab.setName(QStringLiteral("ppGroupHeaderMeses"));
    // A rule at 1, the title at 1.5, group captions at y1, column captions at y2, and a rule at 3
    // × 4.6 + 2.6 = 16.4, within a band 17.8 high.
    cab.setHeight(3 * kLinha + 4);
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaMeses"), QRectF(0, 1, w, 0.4), 0.3);
    RotuloIndices(cab, QStringLiteral("ppLblMeses"), QRectF(0, 1.5, w, kLinha),
                  QStringLiteral("MÊS A MÊS: PERCENTUAL APLICADO DE 01/01 ATÉ O FIM DE CADA MÊS"),
                  9, true, Qt::AlignHCenter);
    const double y1 = kLinha + 2;
    const double y2 = 2 * kLinha + 2;
    RotuloIndices(cab, QStringLiteral("ppCabMes"), QRectF(0, y2, kMesLargura, kLinha),
                  QStringLiteral("Mês"), 8, true);
    RotuloIndices(cab, QStringLiteral("ppCabAte"), QRectF(kMesLargura, y2, kAteLargura, kLinha),
                  QStringLiteral("Até"), 8, true);
    double x = kMesLargura + kAteLargura;
    // Each indicator takes three columns, and its caption spans all three, over empenhado,
    // liquidado and pago.
    for (const char *codigo : {"MDE", "FUNDEB_MAGISTERIO", "FUNDEB_TOTAL"}) {
        const QString c = QString::fromLatin1(codigo);
        // Named with its minimum when the evolution is known.
        m_cabecalhosIndices.append({&RotuloIndices(cab, QStringLiteral("ppCabGrupo") + c,
                                                   QRectF(x, y1, 3 * largura, kLinha),
                                                   NomeCurtoIndice(c), 8, true, Qt::AlignHCenter),
                                    c});
        for (const char *coluna : kColunas) {
            RotuloIndices(cab, QStringLiteral("ppCab") + chaveMes(c, QString::fromLatin1(coluna)),
                          QRectF(x, y2, largura, kLinha),
                          RotuloColunaIndice(QString::fromLatin1(coluna)), 8, true, Qt::AlignRight);
            x += largura;
        }
    }
    // The transfer column follows the nine indicator columns, at x = 24 + 20 + 9 × largura.
    RotuloIndices(cab, QStringLiteral("ppCabGrupoRepasse"), QRectF(x, y1, largura, kLinha),
                  QStringLiteral("Repasse (25 %)"), 8, true, Qt::AlignRight);
    RotuloIndices(cab, QStringLiteral("ppCabRepasse"), QRectF(x, y2, largura, kLinha),
                  QStringLiteral("Estimativa"), 8, true, Qt::AlignRight);
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaCabMeses"), QRectF(0, 3 * kLinha + 2.6, w, 0.4),
                           0.3);

    rpt::Band &det = Relatorio.detail();
    det.setName(QStringLiteral("ppDetailMeses"));
    det.setHeight(kLinha + 0.6);
    campo(det, QStringLiteral("ppMES"), QRectF(0, 0.3, kMesLargura, kLinha), QStringLiteral("MES"),
          {}, Qt::AlignLeft);
    campo(det, QStringLiteral("ppATE"), QRectF(kMesLargura, 0.3, kAteLargura, kLinha),
          QStringLiteral("ATE"), {}, Qt::AlignLeft);
    // Each percentage in the colour of its verdict.
    QList<std::pair<rpt::FieldItem *, QString>> percentuais;
    x = kMesLargura + kAteLargura;
    // Each evolution line takes the next column, so the order in which LinhasDaEvolucao returns
    // them decides which header caption sits over each figure.
    for (const LinhaEvolucao &linha : LinhasDaEvolucao()) {
        const QString chave = chaveMes(linha.codigo, linha.coluna);
        percentuais.append(
            {&campo(det, QStringLiteral("pp") + chave, QRectF(x, 0.3, largura, kLinha), chave,
                    QStringLiteral("0.00 %")),
             chave + QStringLiteral("_SIT")});
        x += largura;
    }
    det.add<rpt::LineItem>(QStringLiteral("ppLinhaMes"), QRectF(0, 0, w, kLinha + 0.6), 0.1,
                           rpt::LineItem::Edge::Bottom);
    // percentuais is local, so it is copied into the hook. Before each month prints, every
    // percentage takes the colour of its verdict text.
    det.setBeforePrint([this, percentuais](rpt::Band &) {
        for (const auto &[item, situacao] : percentuais) {
            const QString s = m_meses.value(situacao).toString();
            item->setColor(TdmIndices::corDaSituacao(SituacaoDoTexto(s)));
        }
    });

    // The notes print once, after the table, in the group's footer.
    rpt::Band &notas = tabela.footer();
    notas.setName(QStringLiteral("ppGroupFooterMeses"));
    notas.setFitsItems(true);
    nota(notas, QStringLiteral("ppNotaMeses"), 1.5, w,
         QStringLiteral("Cada mês: os Índices Legais de 01/01 até o fim do mês, como o relatório "
                        "do período os dá. Em verde, cumprido; em vermelho, não cumprido; em "
                        "branco, sem base. Os mínimos são anuais: antes de 31/12 a situação é "
                        "parcial. O repasse decendial é a estimativa do Quadro 8."));
}

bool TdmEvolucao::calcula(const QDate &ate, const QList<int> &divisores) {
    // Clears earlier messages and evolutions, so a failed call leaves nothing from a previous one.
    LimparMsgs();
    m_evolucoes.clear();
    const int ano = m_periodo.ano.toInt();
    // Without an end date, the whole year is taken.
    const QDate fim = ate.isValid() ? ate : QDate(ano, 12, 31);
    // The end date must fall in the database's year; otherwise focus goes to the end-date control.
    if (fim.year() != ano) {
        FMsgErro = QStringLiteral("A evolução dos índices é do exercício ") + m_periodo.ano +
                   QStringLiteral(" do banco de dados: a data final (") +
                   fim.toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral(") deve estar nesse exercício.");
        FComponenteFocus = QStringLiteral("evDataFim");
        return false;
    }
    bool calculado = false;
    OrigensDasCelulas origens;
    // One print for the year: its reading of the postings, cut at every month's end, answers
    // every month, and the check of the last posting's date too.
    const std::unique_ptr<Impressao> impressao = novaImpressao(QDate(ano, 1, 1), fim);
    // calculado is set only at the end of the waited work, so an early return inside leaves it
    // false, and calcula then returns false with FMsgErro set.
    interacao().aguarda(QStringLiteral("Calculando a evolução dos índices"), [&] {
        // Each month is a period the host's check lets a print reach: none after the month of
        // the last posting.
        const QVariant ultimo = impressao->ultimoLancamento();
        if (ultimo.isNull()) {
            FMsgErro = mensagemUltimoLancamento();
            FComponenteFocus = QStringLiteral("evDataFim");
            return;
        }
        // Caps the end at the last day of the last posting's month. A last posting in May gives 1
        // May + 1 month − 1 day = 31 May, so an end of 31/12 becomes 31/05, while an end of 15/03
        // stays as it is.
        const int mesUltimo = ultimo.toDateTime().date().month();
        const QDate ultimoDia = QDate(ano, mesUltimo, 1).addMonths(1).addDays(-1);
        // Computes an evolution for every divisor asked, all from the same print. origens is
        // filled during the calculation and then passed to avisaDadosDuvidosos together with the
        // print.
        m_evolucoes =
            CalculaEvolucao(*impressao, ano, std::min(fim, ultimoDia), divisores, &origens);
        calculado = true;
    });
    if (!calculado)
        return false;
    avisaDadosDuvidosos(origens, impressao.get());
    return true;
}

// A linear search that returns null when no evolution was computed for that divisor, for example
// when calcula ran for R$ 1000 and R$ is asked for.
const EvolucaoIndices *TdmEvolucao::evolucao(int divisor) const {
    for (const EvolucaoIndices &e : m_evolucoes) {
        if (e.divisor == divisor)
            return &e;
    }
    return nullptr;
}

bool TdmEvolucao::apresenta() {
    // grUnidIndex 0 is R$ (divisor 1); any other index is R$ 1000.
    const EvolucaoIndices *e = evolucao(grUnidIndex == 0 ? 1 : 1000);
    if (!e) {
        FMsgErro = QStringLiteral("Calcule a evolução dos índices nesta unidade antes de "
                                  "imprimi-la.");
        FComponenteFocus = QStringLiteral("grUnid");
        return false;
    }
    // The period comes from the stored evolution, so the printed dates and unit match what was
    // computed. DivisorUnidade must be set before preenche, which looks the evolution up by it.
    m_periodo.dataInicial = QDate(e->exercicio, 1, 1);
    m_periodo.dataFinal = e->fim();
    m_periodo.DivisorUnidade = e->divisor;
    preenche();
    const QString formato = QStringLiteral("dd/MM/yyyy");
    TdmRelatorio::apresenta(m_periodo.dataInicial.toString(formato),
                            m_periodo.dataFinal.toString(formato));
    return true;
}

bool TdmEvolucao::imprime(const QString &, const QString &, const QDate &,
                          const QDate &dataFimDate) {
    // Only the end date is used: calcula runs for the chosen unit alone, then apresenta follows.
    if (!calcula(dataFimDate, {grUnidIndex == 0 ? 1 : 1000}))
        return false;
    return apresenta();
}

QList<DatasetImpresso> TdmEvolucao::datasetsImpressos() {
    return {{QStringLiteral("cdsEvolucao"), &cdsEvolucao},
            {QStringLiteral("cdsProjecao"), &cdsProjecao}};
}

VariaveisPeriodo &TdmEvolucao::periodo() {
    return m_periodo;
}

void TdmEvolucao::acrescentaVersao(const QString &) {}

// The base runs first. Then the unit in the projection's caption and the end date in the forecast
// note are set from grUnidIndex and m_periodo.
void TdmEvolucao::RelatorioBeforePrint() {
    TdmRelatorio::RelatorioBeforePrint();
    const QString unidade = grUnidIndex == 0 ? QStringLiteral("R$") : QStringLiteral("R$ 1000");
    m_tituloProjecao->setCaption(
        QStringLiteral("PROJEÇÃO ATÉ 31/12 SOBRE A RECEITA PREVISTA (valores em ") + unidade +
        QStringLiteral(")"));
    m_notaPrevisao->setCaption(
        QStringLiteral("* Previsão: a receita prevista é a previsão atualizada da receita de "
                       "impostos (Quadro 6) e do FUNDEB (Quadro 5) até ") +
        m_periodo.dataFinal.toString(QStringLiteral("dd/MM/yyyy")) +
        QStringLiteral("; o mínimo anual é o percentual mínimo dessa previsão, e a falta até 31/12 "
                       "é o mínimo anual menos o aplicado até agora (nunca abaixo de zero). Se a "
                       "arrecadação diferir da previsão, o mínimo e a falta mudam."));
}

QList<ConsultaAgrupada> TdmEvolucao::consultas(const VariaveisPeriodo &p) const {
    // Asks for the queries of the final date's year up to that date; the period's start date is
    // not used.
    return ConsultasDaEvolucao(p.dataFinal.year(), p.dataFinal);
}

// The print passed in is not used; the datasets are filled from the evolution already computed.
void TdmEvolucao::gera(Impressao &) {
    preenche();
}

void TdmEvolucao::preenche() {
    // Looked up by the period's divisor. If none was computed, nothing is filled and the report
    // keeps what it had.
    const EvolucaoIndices *e = evolucao(m_periodo.DivisorUnidade);
    if (!e)
        return;
    PreencheEvolucao(cdsEvolucao, cdsProjecao, *e);
    m_meses.setRows(linhasDosMeses(*e));
    for (const auto &[rotulo, codigo] : m_cabecalhosIndices) {
        // The minimum comes from the first month's indicators. With no months, value(0) gives an
        // empty month, and the captions keep their short names.
        for (const IndiceLegal &i : e->meses.value(0).indices) {
            if (i.codigo == codigo)
                rotulo->setCaption(NomeCurtoIndice(codigo) + QStringLiteral(" (mínimo ") +
                                   QLocale().toString(i.minimo) + QStringLiteral(" %)"));
        }
    }
    // The chart is rebuilt from the evolution on every fill.
    m_grafico->setChart(GraficoDaEvolucao(*e, linhasDoGrafico));
}
