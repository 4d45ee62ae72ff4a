/*
 * Builds the detail rows of the expenditure statement. ConsultaDespesa assembles one grouped query
 * per value column over the postings and their lookup tables. IncluiLinhasDespesas runs up to five
 * of these queries through the print, one for each non-empty filter, in the order initial,
 * updated, committed, liquidated, paid. The initial column appends one row per result group; each
 * later column finds the row with the same part and key columns and sets only its own field, or
 * appends a row with zeros elsewhere. Each written cell is registered with the print's cell
 * origins when the print keeps them.
 */
#include "statements/quadro3/linhas_q3.h"

#include "engine/expressoes_despesa.h"
#include "engine/funcoes.h"
#include "engine/impressao.h"
#include "engine/mescla_linha.h"
#include "engine/origem_celulas.h"
#include "platform/db/numeric.h"

#include <array>

namespace {

const QString kQuadro = QStringLiteral("QUADRO");
const QString kSeq = QStringLiteral("SEQ");
const QString kTitulo = QStringLiteral("TITULO");

// The group columns of a result row, copied as they come, in the query's order.
const std::array<QString, 10> kGrupo = {
    QStringLiteral("FUNCAO"),    QStringLiteral("SUBFUNCAO"),     QStringLiteral("FUNCAONOME"),
    QStringLiteral("FONGRUPO"),  QStringLiteral("FONGRUPODESC"),  QStringLiteral("VINGRUPO"),
    QStringLiteral("VINCODIGO"), QStringLiteral("VINCODIGONOME"), QStringLiteral("CATEC"),
    QStringLiteral("NOME")};

// The group columns a row is found by, after QUADRO: function, subfunction, fund group,
// application group and code, economic category (positions in kGrupo).
constexpr std::array<int, 6> kChave = {0, 1, 3, 5, 6, 8};

// Paired by position with the five filters in IncluiLinhasDespesas, so the initial appropriation
// always runs first and the later columns merge into the rows it appended.
const std::array<ColunaDespesa, 5> kColunas = {ColunaDespesa::Inicial, ColunaDespesa::Atualizado,
                                               ColunaDespesa::Empenhado, ColunaDespesa::Liquidado,
                                               ColunaDespesa::Pago};

} // namespace

// The select aliases match kGrupo. The economic category falls back from the posting to the
// commitment, then the budget line, then the commitment's earlier category, and the category name
// is joined on that same expression so name and code agree.
ConsultaAgrupada ConsultaDespesa(ColunaDespesa coluna, const FiltroConsulta &filtro) {
    ConsultaAgrupada c;
    c.selecao =
        kExpressaoFuncao + QStringLiteral(" AS FUNCAO, ") + kExpressaoSubfuncao +
        QStringLiteral(
            " AS SUBFUNCAO, "
            "S.NOME AS FUNCAONOME, P.FONGRUPO, F.FONGRUPODESC, "
            "COALESCE(P.VINGRUPO,'000') AS VINGRUPO, COALESCE(P.VINCODIGO,'000') AS VINCODIGO, "
            "V.VINCODIGONOME, COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) AS CATEC, T.NOME");
    // Appropriation columns sum debits minus credits, executed columns credits minus debits; a
    // NULL difference comes back as 0.
    const bool dotacao = coluna == ColunaDespesa::Inicial || coluna == ColunaDespesa::Atualizado;
    c.valor = dotacao ? QStringLiteral("COALESCE(SUM(P.DEBIT)-SUM(P.CREDI),0)")
                      : QStringLiteral("COALESCE(SUM(P.CREDI)-SUM(P.DEBIT),0)");
    // The alias is also the dataset field name, and executa finds the value column of the result
    // by it.
    c.alias = CampoDespesa(coluna);
    c.origem =
        QStringLiteral(
            " FROM CONDIA_TCE P"
            " LEFT JOIN FONGRUPO F ON F.FONGRUPO = P.FONGRUPO"
            " LEFT JOIN VINCODIGO V ON V.VINGRUPO = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO"
            " LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES"
            " LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP"
            " LEFT JOIN TABCATEC T ON T.CATEC = COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT)"
            " LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = ") +
        kExpressaoSubfuncao + QStringLiteral(" ");
    c.defineFiltro(filtro,
                   {.colunas = {QStringLiteral("CDFUNCAO"), QStringLiteral("CDSUBFUNCAO"),
                                QStringLiteral("FONGRUPO"), QStringLiteral("VINGRUPO"),
                                QStringLiteral("VINCODIGO"), QStringLiteral("CDCATEC"),
                                QStringLiteral("FICHA_DES"), QStringLiteral("PKEMP")},
                    .cadastros = {QStringLiteral("FONGRUPO"), QStringLiteral("VINCODIGO"),
                                  QStringLiteral("DESDIS"), QStringLiteral("DESPES"),
                                  QStringLiteral("TABCATEC"), QStringLiteral("TABSUBFUNCAO")}});
    // Positions refer to the ten selected group columns, so changing the selection's order or
    // count means changing these numbers too.
    c.agrupamento = QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10 ORDER BY 1,2,3,5,6,8");
    return c;
}

namespace {

// A code column as text: the function and subfunction may come from a numeric column.
QVariant texto(const QVariant &v) {
    // NULL stays a null variant; any other value becomes its string form, so a numeric 12 is
    // stored as "12".
    return v.isNull() ? QVariant() : QVariant(v.toString());
}

// Appends and posts one row: part, section, title, the ten group values in kGrupo order, the
// amount in its own column and 0.0 in the other four, so a row first created by a later column
// still reads zero in the rest.
void acrescenta(ds::ClientDataSet &cds, int quadro, int seq, const QString &titulo,
                const QList<QVariant> &grupo, ColunaDespesa coluna, double valor) {
    cds.append();
    cds.setValue(kQuadro, quadro);
    cds.setValue(kSeq, seq);
    cds.setValue(kTitulo, titulo);
    for (size_t i = 0; i < kGrupo.size(); ++i)
        cds.setValue(kGrupo[i], grupo[qsizetype(i)]);
    for (const ColunaDespesa c : kColunas)
        cds.setValue(CampoDespesa(c), c == coluna ? valor : 0.0);
    cds.post();
}

// Column positions are looked up by name once per query, then every result row is converted,
// scaled and written.
void executa(Impressao &impressao, ColunaDespesa coluna, int quadro, int seq, const QString &titulo,
             const FiltroConsulta &filtro, ds::ClientDataSet &cds, int divisor) {
    const ConsultaAgrupada c = ConsultaDespesa(coluna, filtro);
    const db::QueryResult r = impressao.executa(c);
    std::array<int, kGrupo.size()> indice{};
    for (size_t i = 0; i < kGrupo.size(); ++i)
        indice[i] = r.columnIndex(kGrupo[i]);
    const int colValor = r.columnIndex(c.alias);
    // Gives "QUADRO;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC"; SEQ and TITULO are not
    // part of the lookup, so a later column can land on a row of another section of the same part.
    QString campoChave = kQuadro;
    for (const int i : kChave)
        campoChave += QLatin1Char(';') + kGrupo[size_t(i)];

    for (const auto &linha : r.rows) {
        QList<QVariant> grupo;
        for (size_t i = 0; i < kGrupo.size(); ++i)
            grupo.append(texto(linha[indice[i]]));
        // Divides by the unit divisor, then rounds to cents: 1234567.891 with divisor 1000 gives
        // 1234.567891, stored as 1234.57.
        const double v = ArredondaValor(2, db::toDouble(linha[colValor]) / divisor);
        // The initial column appends without any lookup, so running it again for the same part
        // adds duplicate groups rather than updating them.
        if (coluna == ColunaDespesa::Inicial) {
            acrescenta(cds, quadro, seq, titulo, grupo, coluna, v);
        } else {
            // Key values in campoChave's order: the part, then the six key group values.
            QVariantList chave{quadro};
            for (const int i : kChave)
                chave.append(grupo[i]);
            MesclaLinha(
                cds, campoChave, chave, [&] { cds.setValue(CampoDespesa(coluna), v); },
                [&] { acrescenta(cds, quadro, seq, titulo, grupo, coluna, v); });
        }
        // The cursor stays on the row just written.
        if (OrigensDasCelulas *origens = impressao.origens())
            origens->registra(cds,
                              QStringLiteral("QUADRO;SEQ;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;"
                                             "VINCODIGO;CATEC"),
                              CampoDespesa(coluna), c, GrupoDaLinha(linha, colValor), 1, true);
    }
}

} // namespace

QString CampoDespesa(ColunaDespesa coluna) {
    switch (coluna) {
    case ColunaDespesa::Inicial:
        return QStringLiteral("INICIAL");
    case ColunaDespesa::Atualizado:
        return QStringLiteral("ATUALIZADO");
    case ColunaDespesa::Empenhado:
        return QStringLiteral("EMPENHADO");
    case ColunaDespesa::Liquidado:
        return QStringLiteral("LIQUIDADO");
    case ColunaDespesa::Pago:
        return QStringLiteral("PAGO");
    }
    // Reached only for a value outside the five enumerators; the caller then gets an empty field
    // name.
    return {};
}

// Leaves an existing definition alone, so a dataset that already has fields keeps them and its
// rows. Sizes are string lengths, 0 for integer and float fields.
void CriaLayoutDespesas(ds::ClientDataSet &cds) {
    if (cds.hasFieldDefs())
        return;
    const struct {
        const char *nome;
        ds::FieldType tipo;
        int tamanho;
    } campos[] = {
        {"QUADRO", ds::FieldType::Integer, 0},        {"SEQ", ds::FieldType::Integer, 0},
        {"FUNCAO", ds::FieldType::String, 3},         {"SUBFUNCAO", ds::FieldType::String, 3},
        {"FUNCAONOME", ds::FieldType::String, 70},    {"TITULO", ds::FieldType::String, 255},
        {"FONGRUPO", ds::FieldType::String, 3},       {"FONGRUPODESC", ds::FieldType::String, 70},
        {"VINGRUPO", ds::FieldType::String, 3},       {"VINCODIGO", ds::FieldType::String, 3},
        {"VINCODIGONOME", ds::FieldType::String, 70}, {"CATEC", ds::FieldType::String, 13},
        {"NOME", ds::FieldType::String, 60},          {"INICIAL", ds::FieldType::Float, 0},
        {"ATUALIZADO", ds::FieldType::Float, 0},      {"EMPENHADO", ds::FieldType::Float, 0},
        {"LIQUIDADO", ds::FieldType::Float, 0},       {"PAGO", ds::FieldType::Float, 0},
    };
    for (const auto &c : campos)
        cds.addFieldDef(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
}

void IncluiLinhasDespesas(Impressao &impressao, int QUADRO, int SEQ, const QString &titulo,
                          const FiltroConsulta &filtroInicial,
                          const FiltroConsulta &filtroAtualizado,
                          const FiltroConsulta &filtroEmpenhado,
                          const FiltroConsulta &filtroLiquidado, const FiltroConsulta &filtroPago,
                          ds::ClientDataSet &cds, int divisorUnidade) {
    // Parts outside 1 to 4 return before the dataset is even opened.
    if (QUADRO < 1 || QUADRO > 4)
        return;
    if (!cds.isOpen())
        cds.open();
    // Same order as kColunas, so index i pairs each filter with its column.
    const std::array<const FiltroConsulta *, 5> filtros = {
        &filtroInicial, &filtroAtualizado, &filtroEmpenhado, &filtroLiquidado, &filtroPago};
    // An empty filter would add up every posting: that column is left out.
    for (size_t i = 0; i < kColunas.size(); ++i)
        if (!filtros[i]->isEmpty())
            executa(impressao, kColunas[i], QUADRO, SEQ, titulo, *filtros[i], cds, divisorUnidade);
}
