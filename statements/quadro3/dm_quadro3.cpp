/*
 * Lays out statement 3's report in code and ties it to the statement's data. The constructor
 * builds the column headings, the group bands, the detail band and the summary, all placed from
 * the printable body width. Group headers and the summary each carry five sums, one per amount
 * column. A before-print toggle shades every other detail line, and RelatorioBeforePrint resets it
 * for each run. The data side shares the period variables with TEnsinoQ3, fills cdsQ3 through its
 * GeraQuadro and warns about postings the exclusion clause leaves out.
 */
#include "statements/quadro3/dm_quadro3.h"

#include "platform/report/field_item.h"
#include "platform/report/line_item.h"
#include "platform/report/rect_item.h"
#include "platform/report/sum_item.h"
#include "statements/quadro3/ensino_q3.h"

#include <QLocale>

#include <array>

namespace {

// The title, subtitle, appendix and layout texts passed to TdmRelatorio's constructor.
MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = QStringLiteral("Despesas com Educação");
    m.subtitulo = QStringLiteral(
        "Despesas Orçamentárias com Recursos Próprios, Vinculados, FUNDEF e FUNDEB do "
        "Exercício e de Exercícios Anteriores");
    m.anexo = QStringLiteral("Anexo III");
    m.layout = QStringLiteral("Despesas com Educação  -  (Layout de acordo com Quadro 3 - KORMAT)");
    return m;
}

// The five amount fields in print order; each name is both the dataset field and the suffix of the
// items that print or sum it.
const std::array<QString, 5> kValores = {QStringLiteral("INICIAL"), QStringLiteral("ATUALIZADO"),
                                         QStringLiteral("EMPENHADO"), QStringLiteral("LIQUIDADO"),
                                         QStringLiteral("PAGO")};

// Columns, in millimetres from the left margin; the five amounts fill the right end.
constexpr double kFuncao = 0;
constexpr double kSub = 10;
constexpr double kFonte = 20.5;
constexpr double kVinGrupo = 32;
constexpr double kVinCodigo = 39;
constexpr double kCatec = 46;
constexpr double kTraco = 66;
constexpr double kNome = 69;
constexpr double kColValor = 28;
constexpr double kLinha = 4.2;
constexpr double kPontos = 8;

// Left edge of the first amount column, so the five columns end at the body's right edge: a 277 mm
// body puts them at 137, 165, 193, 221 and 249 mm.
double xValores(double largura) {
    return largura - 5 * kColValor;
}

// The requested horizontal alignment is kept and vertical centring is added to it.
template <class T> T &texto(T &item, bool negrito, Qt::Alignment al = Qt::AlignLeft) {
    item.setFont(QStringLiteral("Roman 20cpi"), kPontos);
    item.setBold(negrito);
    item.setAlignment(al | Qt::AlignVCenter);
    return item;
}

rpt::FieldItem &campo(rpt::Band &b, const QString &nome, double x, double largura, bool negrito) {
    return texto(
        b.add<rpt::FieldItem>(QStringLiteral("pp") + nome, QRectF(x, 0, largura, kLinha), nome),
        negrito);
}

// The five sums of a group (or of the whole report, in the summary) on one line.
void somas(rpt::ItemContainer &onde, const QString &prefixo, double largura, double y = 0) {
    // Each sum is named by the prefix and the amount field, so the callers' distinct prefixes keep
    // the item names distinct.
    for (size_t i = 0; i < kValores.size(); ++i)
        texto(onde.add<rpt::SumItem>(
                  prefixo + kValores[i],
                  QRectF(xValores(largura) + double(i) * kColValor, y, kColValor, kLinha),
                  kValores[i], TdmRelatorio::formatoMoeda()),
              true, Qt::AlignRight);
}

} // namespace

TdmQuadro3::TdmQuadro3() : TdmRelatorio(moldura()) {
    // The report reads cdsQ3 through m_dados, which is built from cdsQ3 and so is declared after
    // it.
    Relatorio.setPipeline(&m_dados);
    if (auto *sub = Relatorio.item<rpt::LabelItem>(QStringLiteral("ppSubtitulo")))
        sub->setBold(false);
    // All bands are laid out from the body width read once here.
    const double w = Relatorio.bodyWidthMm();
    montaCabecalhoColunas(w);
    montaGrupos(w);
    montaDetalhe(w);
    montaTotal();
}

void TdmQuadro3::montaCabecalhoColunas(double w) {
    rpt::Band &cab = Relatorio.pageHeader();
    const double topo = cab.height();
    // The headings take 10.5 mm below whatever the frame already put in the page header: two label
    // rows of 4.5 mm and a rule at 10 mm.
    cab.setHeight(topo + 10.5);
    const auto coluna = [&](const QString &nome, double x, double largura, const QString &l1,
                            const QString &l2, Qt::Alignment al) {
        // A heading with an empty first line gets only its second-row label.
        if (!l1.isEmpty())
            texto(cab.add<rpt::LabelItem>(nome + QStringLiteral("1"),
                                          QRectF(x, topo + 0.5, largura, 4.5), l1),
                  true, al);
        texto(cab.add<rpt::LabelItem>(nome + QStringLiteral("2"), QRectF(x, topo + 5, largura, 4.5),
                                      l2),
              true, al);
    };
    coluna(QStringLiteral("ppHFuncao"), kFuncao, kSub - kFuncao, {}, QStringLiteral("Função"),
           Qt::AlignLeft);
    coluna(QStringLiteral("ppHSub"), kSub, kFonte - kSub, QStringLiteral("Sub"),
           QStringLiteral("Função"), Qt::AlignLeft);
    coluna(QStringLiteral("ppHFonte"), kFonte, kVinGrupo - kFonte, QStringLiteral("Fonte"),
           QStringLiteral("Recurso"), Qt::AlignLeft);
    coluna(QStringLiteral("ppHAplic"), kVinGrupo, kCatec - kVinGrupo, QStringLiteral("Cód."),
           QStringLiteral("Aplic."), Qt::AlignLeft);
    // The classification heading spans from the category column to the first amount column, over
    // the dash and the name.
    coluna(QStringLiteral("ppHClassificacao"), kCatec, xValores(w) - kCatec, {},
           QStringLiteral("Classificação Econômica"), Qt::AlignLeft);
    const std::array<std::pair<QString, QString>, 5> valores = {{
        {QStringLiteral("Dotação"), QStringLiteral("Inicial")},
        {QStringLiteral("Dotação"), QStringLiteral("Atualizada")},
        {QStringLiteral("Despesa"), QStringLiteral("Empenhada")},
        {QStringLiteral("Despesa"), QStringLiteral("Liquidada")},
        {QStringLiteral("Despesa"), QStringLiteral("Paga")},
    }};
    for (size_t i = 0; i < valores.size(); ++i)
        coluna(QStringLiteral("ppH") + kValores[i], xValores(w) + double(i) * kColValor, kColValor,
               valores[i].first, valores[i].second, Qt::AlignRight);
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaColunas"), QRectF(0, topo + 10, w, 0.3), 0.2);
}

void TdmQuadro3::montaGrupos(double w) {
    const double xv = xValores(w);

    // Groups follow cdsQ3's index as GeraQuadro sets it (part, subfunction, fund group,
    // application group, application code); a break on a field needs the rows sorted by it.
    rpt::Group &quadro =
        Relatorio.addGroup(QStringLiteral("ppGroupQuadro"), QStringLiteral("QUADRO"));
    // Each part starts a new page, its header showing the part's title with the part's five sums.
    quadro.setStartsNewPage(true);
    rpt::Band &hq = quadro.header();
    hq.setHeight(kLinha + 1);
    texto(hq.add<rpt::FieldItem>(QStringLiteral("ppTITULO"), QRectF(0, 0.5, xv - 1, kLinha),
                                 QStringLiteral("TITULO")),
          true);
    somas(hq, QStringLiteral("ppSomaQuadro"), w, 0.5);

    rpt::Group &sub =
        Relatorio.addGroup(QStringLiteral("ppGroupSubfuncao"), QStringLiteral("SUBFUNCAO"));
    rpt::Band &hs = sub.header();
    hs.setHeight(kLinha);
    campo(hs, QStringLiteral("SUBFUNCAO"), kSub, kFonte - kSub, true);
    campo(hs, QStringLiteral("FUNCAONOME"), kFonte, xv - kFonte - 1, true);
    somas(hs, QStringLiteral("ppSomaSubfuncao"), w);

    rpt::Group &fonte =
        Relatorio.addGroup(QStringLiteral("ppGroupFongrupo"), QStringLiteral("FONGRUPO"));
    rpt::Band &hf = fonte.header();
    hf.setHeight(kLinha);
    campo(hf, QStringLiteral("FONGRUPO"), kFonte, kVinGrupo - kFonte, true);
    campo(hf, QStringLiteral("FONGRUPODESC"), kVinGrupo, xv - kVinGrupo - 1, true);
    somas(hf, QStringLiteral("ppSomaFongrupo"), w);

    // The application group only breaks: its codes print with the application code's header.
    Relatorio.addGroup(QStringLiteral("ppGroupVingrupo"), QStringLiteral("VINGRUPO"));

    rpt::Group &aplic =
        Relatorio.addGroup(QStringLiteral("ppGroupVincodigo"), QStringLiteral("VINCODIGO"));
    rpt::Band &ha = aplic.header();
    ha.setHeight(kLinha);
    campo(ha, QStringLiteral("VINGRUPO"), kVinGrupo, kVinCodigo - kVinGrupo, true);
    campo(ha, QStringLiteral("VINCODIGO"), kVinCodigo, kCatec - kVinCodigo, true);
    campo(ha, QStringLiteral("VINCODIGONOME"), kCatec, xv - kCatec - 1, true);
    somas(ha, QStringLiteral("ppSomaVincodigo"), w);
}

void TdmQuadro3::montaDetalhe(double w) {
    const double xv = xValores(w);
    rpt::Band &det = Relatorio.detail();
    det.setHeight(kLinha);
    // A full-width grey bar behind the line, hidden until the before-print toggle shows it.
    m_faixa = &det.add<rpt::RectItem>(QStringLiteral("ppFaixa"), QRectF(0, 0, w, kLinha),
                                      QColor(233, 233, 233));
    m_faixa->setVisible(false);
    // Each field spans from its column's left edge to the next column's; the name stops 1 mm short
    // of the amounts.
    const struct {
        const char *nome;
        double x;
        double fim;
    } colunas[] = {
        {"FUNCAO", kFuncao, kSub},         {"SUBFUNCAO", kSub, kFonte},
        {"FONGRUPO", kFonte, kVinGrupo},   {"VINGRUPO", kVinGrupo, kVinCodigo},
        {"VINCODIGO", kVinCodigo, kCatec}, {"CATEC", kCatec, kTraco},
        {"NOME", kNome, xv - 1},
    };
    for (const auto &c : colunas) {
        const QString nome = QString::fromLatin1(c.nome);
        texto(det.add<rpt::FieldItem>(QStringLiteral("ppD") + nome,
                                      QRectF(c.x, 0, c.fim - c.x, kLinha), nome),
              false);
    }
    texto(det.add<rpt::LabelItem>(QStringLiteral("ppTraco"),
                                  QRectF(kTraco, 0, kNome - kTraco, kLinha), QStringLiteral("-")),
          false);
    for (size_t i = 0; i < kValores.size(); ++i)
        texto(det.add<rpt::FieldItem>(QStringLiteral("ppD") + kValores[i],
                                      QRectF(xv + double(i) * kColValor, 0, kColValor, kLinha),
                                      kValores[i], TdmRelatorio::formatoMoeda()),
              false, Qt::AlignRight);
    det.setBeforePrint([this](rpt::Band &) { ppDetailBand1BeforePrint(); });
}

void TdmQuadro3::montaTotal() {
    rpt::Band &sumario = Relatorio.summary();
    const double w = Relatorio.bodyWidthMm();
    sumario.add<rpt::LineItem>(QStringLiteral("ppLinhaTotal"), QRectF(0, 0.5, w, 0.3), 0.2);
    texto(sumario.add<rpt::LabelItem>(QStringLiteral("ppLabelTotal"), QRectF(0, 1, 30, kLinha),
                                      QStringLiteral("TOTAL:")),
          true);
    somas(sumario, QStringLiteral("ppTotal"), w, 1);
}

void TdmQuadro3::ppDetailBand1BeforePrint() {
    // Flips the bar on each detail line: hidden after the reset, so the first line shows it, the
    // second hides it, and so on.
    m_faixa->setVisible(!m_faixa->isVisible());
}

void TdmQuadro3::RelatorioBeforePrint() {
    TdmRelatorio::RelatorioBeforePrint();
    // Every run starts unshaded, so the first line of the statement is always shaded.
    m_faixa->setVisible(false);
}

QList<DatasetImpresso> TdmQuadro3::datasetsImpressos() {
    return {{QStringLiteral("cdsQ3"), &cdsQ3}};
}

// TEnsinoQ3's static period variables, so the period set here is the one GeraQuadro and
// DespesaSemModalidade read.
VariaveisPeriodo &TdmQuadro3::periodo() {
    return TEnsinoQ3::periodo;
}

QList<ConsultaAgrupada> TdmQuadro3::consultas(const VariaveisPeriodo &p) const {
    // The statement's queries under origin "3", which carry the exclusion clause, followed by the
    // two count-and-sum queries behind the warning.
    return TEnsinoQ3::consultas(p, QStringLiteral("3")) + TEnsinoQ3::consultasSemModalidade(p);
}

void TdmQuadro3::gera(Impressao &impressao) {
    // Rows of an earlier run are emptied first; GeraQuadro then adds both parts with the exclusion
    // of origin "3".
    if (cdsQ3.isOpen())
        cdsQ3.emptyDataSet();
    TEnsinoQ3::GeraQuadro(impressao, cdsQ3, QStringLiteral("3"));
}

QStringList TdmQuadro3::avisosDoQuadro(Impressao *impressao) {
    const TEnsinoQ3::DespesaDeixada d = TEnsinoQ3::DespesaSemModalidade(impressao);
    // No warning when no posting falls outside the exclusion clause.
    if (d.lancamentos == 0)
        return {};
    // The count and value use the default locale, the value with two decimals, and the end date
    // prints as day/month/year.
    const QLocale local;
    return {QStringLiteral("Há lançamentos de despesa da educação sem modalidade de aplicação na "
                           "ficha de despesa (DESDIS) ou sem categoria econômica: ") +
            local.toString(d.lancamentos) + QStringLiteral(", R$ ") +
            local.toString(d.valor, 'f', 2) + QStringLiteral(" empenhados até ") +
            TEnsinoQ3::periodo.dataFinal.toString(QStringLiteral("dd/MM/yyyy")) +
            QStringLiteral(". A exclusão das modalidades 71, 73 e 74 deixa-os fora deste quadro, "
                           "e os QUADROS 5, 5.1, 6 e 7 contam-nos. Corrija as fichas de despesa "
                           "no sistema.")};
}
