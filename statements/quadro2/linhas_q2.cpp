/*
 * Builds the rows of the earmarked-revenue statement from grouped posting queries.
 * IncluiLinhasQuadro2 runs up to four passes over one section. Each pass asks ConsultaQuadro2's
 * query in the print through executaPasso, and each result row either becomes a new dataset row or
 * updates one already there. The forecast pass always appends; the other passes look up a row by
 * part and the five key columns and append only when none matches. CriaLayoutQuadro2 must have
 * given the dataset its fields first.
 */
#include "statements/quadro2/linhas_q2.h"

#include "engine/funcoes.h"
#include "engine/impressao.h"
#include "engine/inclui_linhas.h"
#include "engine/mescla_linha.h"
#include "engine/origem_celulas.h"
#include "platform/db/numeric.h"

#include <array>

namespace {

const QString kQuadro = QStringLiteral("QUADRO");
const QString kSeq = QStringLiteral("SEQ");
const QString kTitulo = QStringLiteral("TITULO");
const QString kPrevInicial = QStringLiteral("PREV_INICIAL");
const QString kPrevAtual = QStringLiteral("PREV_ATUAL");
const QString kAcumulado = QStringLiteral("ACUMULADO");

// The group columns a result row carries into the dataset, by the names both use.
const std::array<QString, 8> kGrupo = {
    QStringLiteral("FONGRUPO"),  QStringLiteral("FONGRUPODESC"),  QStringLiteral("VINGRUPO"),
    QStringLiteral("VINCODIGO"), QStringLiteral("VINCODIGONOME"), QStringLiteral("CODRE"),
    QStringLiteral("CATEC"),     QStringLiteral("NOMRE")};

// The merge key: the part and these five; neither the section nor the names take part.
const QString kChave = QStringLiteral("QUADRO;FONGRUPO;VINGRUPO;VINCODIGO;CODRE;CATEC");
const std::array<QString, 5> kChaveResultado = {
    QStringLiteral("FONGRUPO"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"),
    QStringLiteral("CODRE"), QStringLiteral("CATEC")};

// Appends one posted row: part, section and title from the caller, the eight group values taken
// from the result row by the indexes in `colunas`, and the three amounts, of which each pass fills
// one and leaves the others at zero.
void appendLinha(ds::ClientDataSet &cds, int quadro, int seq, const QString &titulo,
                 const QList<QVariant> &linha, const std::array<int, 8> &colunas, double previsao,
                 double atualizado, double acumulado) {
    cds.append();
    cds.setValue(kQuadro, quadro);
    cds.setValue(kSeq, seq);
    cds.setValue(kTitulo, titulo);
    for (size_t i = 0; i < kGrupo.size(); ++i)
        cds.setValue(kGrupo[i], linha[colunas[i]]);
    cds.setValue(kPrevInicial, previsao);
    cds.setValue(kPrevAtual, atualizado);
    cds.setValue(kAcumulado, acumulado);
    cds.post();
}

// The row of a cell just written, and where its amount came from.
void registraOrigem(Impressao &impressao, const ds::ClientDataSet &cds, const QString &campo,
                    const ConsultaAgrupada &consulta, const QList<QVariant> &linha, int colValor,
                    int sinal, bool substitui) {
    // Nothing is recorded when the print keeps no origin registry; the key used here includes SEQ,
    // unlike kChave, so the origin names the row by its section too.
    if (OrigensDasCelulas *origens = impressao.origens())
        origens->registra(cds, QStringLiteral("QUADRO;SEQ;FONGRUPO;VINGRUPO;VINCODIGO;CODRE;CATEC"),
                          campo, consulta, GrupoDaLinha(linha, colValor), sinal, substitui);
}

void executaPasso(Impressao &impressao, PassoReceita passo, int quadro, int seq,
                  const QString &titulo, const FiltroConsulta &filtro, ds::ClientDataSet &cds,
                  int divisor) {
    // The query is asked through the print rather than straight on the database, and its value
    // column is later found by the alias the pass gave it.
    const ConsultaAgrupada consulta = ConsultaQuadro2(passo, filtro);
    const db::QueryResult r = impressao.executa(consulta);
    std::array<int, 8> colunas{};
    for (size_t i = 0; i < kGrupo.size(); ++i)
        colunas[i] = r.columnIndex(kGrupo[i]);
    std::array<int, 5> colunasChave{};
    for (size_t i = 0; i < kChaveResultado.size(); ++i)
        colunasChave[i] = r.columnIndex(kChaveResultado[i]);
    const int colValor = r.columnIndex(consulta.alias);

    for (const auto &linha : r.rows) {
        // Each amount is divided by the unit divisor and rounded to two places: 1234567.891 with a
        // divisor of 1000 gives 1234.57.
        const double v = ArredondaValor(2, db::toDouble(linha[colValor]) / divisor);
        // Forecast rows are appended without searching, so two forecast result rows with the same
        // key stay two dataset rows.
        if (passo == PassoReceita::Previsao) {
            appendLinha(cds, quadro, seq, titulo, linha, colunas, v, 0, 0);
            registraOrigem(impressao, cds, kPrevInicial, consulta, linha, colValor, 1, true);
            continue;
        }
        QVariantList chave{quadro};
        for (const int c : colunasChave)
            chave.append(linha[c]);
        MesclaLinha(
            cds, kChave, chave,
            [&] {
                // On a matching row the updated and collected passes replace their column, while
                // the deduction subtracts from what the collected pass left: 1234.57 less 200.10
                // gives 1034.47. A deduction run before the collection would be overwritten by it.
                if (passo == PassoReceita::Atualizado)
                    cds.setValue(kPrevAtual, v);
                else if (passo == PassoReceita::Realizado)
                    cds.setValue(kAcumulado, v);
                else
                    cds.setValue(kAcumulado, cds.asFloat(kAcumulado) - v);
            },
            [&] {
                // With no matching row a new one is appended; a deduction then starts the
                // collected column at the negative amount, so 200.10 deducted with nothing
                // collected shows -200.10.
                if (passo == PassoReceita::Atualizado)
                    appendLinha(cds, quadro, seq, titulo, linha, colunas, 0, v, 0);
                else
                    appendLinha(cds, quadro, seq, titulo, linha, colunas, 0, 0,
                                passo == PassoReceita::Realizado ? v : 0 - v);
            });
        // A deduction is recorded with sign -1 and added to the cell's existing origin instead of
        // replacing it, matching the subtraction above.
        registraOrigem(impressao, cds, passo == PassoReceita::Atualizado ? kPrevAtual : kAcumulado,
                       consulta, linha, colValor, passo == PassoReceita::Deducao ? -1 : 1,
                       passo != PassoReceita::Deducao);
    }
}

} // namespace

// A dataset that already has field definitions is just reopened with its rows kept; otherwise the
// fourteen fields are defined and the dataset created.
void CriaLayoutQuadro2(ds::ClientDataSet &cds) {
    cds.close();
    if (cds.hasFieldDefs()) {
        cds.open();
        return;
    }
    cds.addFieldDef(kQuadro, ds::FieldType::Integer);
    cds.addFieldDef(kSeq, ds::FieldType::Integer);
    cds.addFieldDef(kTitulo, ds::FieldType::String, 255);
    cds.addFieldDef(QStringLiteral("FONGRUPO"), ds::FieldType::String, 3);
    cds.addFieldDef(QStringLiteral("FONGRUPODESC"), ds::FieldType::String, 70);
    cds.addFieldDef(QStringLiteral("VINGRUPO"), ds::FieldType::String, 3);
    cds.addFieldDef(QStringLiteral("VINCODIGO"), ds::FieldType::String, 3);
    cds.addFieldDef(QStringLiteral("VINCODIGONOME"), ds::FieldType::String, 70);
    cds.addFieldDef(QStringLiteral("CODRE"), ds::FieldType::String, 13);
    cds.addFieldDef(QStringLiteral("CATEC"), ds::FieldType::String, 13);
    cds.addFieldDef(QStringLiteral("NOMRE"), ds::FieldType::String, 60);
    cds.addFieldDef(kPrevInicial, ds::FieldType::Float);
    cds.addFieldDef(kPrevAtual, ds::FieldType::Float);
    cds.addFieldDef(kAcumulado, ds::FieldType::Float);
    cds.createDataSet();
}

// The revenue name is found by appending '00' to the posting's revenue code; the category is the
// first non-null of the posting's, the commitment's, the expense record's and the commitment's
// previous one.
ConsultaAgrupada ConsultaQuadro2(PassoReceita passo, const FiltroConsulta &filtro) {
    ConsultaAgrupada c;
    c.selecao = QStringLiteral("P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, "
                               "V.VINCODIGONOME, P.CODRE, R.NOMRE, T.CATEC");
    c.origem = QStringLiteral(
        " FROM CONDIA_TCE P"
        " LEFT JOIN FONGRUPO F ON F.FONGRUPO = P.FONGRUPO"
        " LEFT JOIN VINCODIGO V ON V.VINGRUPO = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO"
        " LEFT JOIN RECTAB R ON R.CODRENUMERO = (P.CODRE||'00')"
        " LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES"
        " LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP"
        " LEFT JOIN TABCATEC T ON T.CATEC     = COALESCE(P.CDCATEC, E.CATEC, D.CATEC, "
        "E.CATEC_ANT) ");
    c.defineFiltro(filtro, {.colunas = {QStringLiteral("FONGRUPO"), QStringLiteral("VINGRUPO"),
                                        QStringLiteral("VINCODIGO"), QStringLiteral("CODRE"),
                                        QStringLiteral("FICHA_DES"), QStringLiteral("PKEMP"),
                                        QStringLiteral("CDCATEC")},
                            .cadastros = {QStringLiteral("FONGRUPO"), QStringLiteral("VINCODIGO"),
                                          QStringLiteral("RECTAB"), QStringLiteral("DESDIS"),
                                          QStringLiteral("DESPES"), QStringLiteral("TABCATEC")}});
    c.agrupamento = QStringLiteral(
        " GROUP BY P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, "
        "P.CODRE, R.NOMRE, T.CATEC "
        "ORDER BY P.FONGRUPO, F.FONGRUPODESC, P.VINGRUPO, P.VINCODIGO, V.VINCODIGONOME, "
        "P.CODRE, R.NOMRE, T.CATEC");
    // Adds the summed value of the pass under the alias executaPasso reads each amount from.
    DefineValorDoPasso(c, passo);
    return c;
}

void IncluiLinhasQuadro2(Impressao &impressao, int QUADRO, int SEQ, const QString &titulo,
                         const FiltroConsulta &filtroPrevisao,
                         const FiltroConsulta &filtroAtualizado,
                         const FiltroConsulta &filtroRealizado, const FiltroConsulta &filtroDeducao,
                         ds::ClientDataSet &cds, int divisorUnidade) {
    if (!cds.isOpen())
        cds.open();
    // Fixed order: the forecast appends first so later passes find its rows, and the deduction
    // follows the collection it subtracts from.
    const std::array<std::pair<PassoReceita, const FiltroConsulta *>, 4> passos = {
        std::pair{PassoReceita::Previsao, &filtroPrevisao},
        std::pair{PassoReceita::Atualizado, &filtroAtualizado},
        std::pair{PassoReceita::Realizado, &filtroRealizado},
        std::pair{PassoReceita::Deducao, &filtroDeducao}};
    for (const auto &[passo, filtro] : passos) {
        // An empty filter skips its pass, leaving that column as earlier passes or sections wrote
        // it.
        if (!filtro->isEmpty())
            executaPasso(impressao, passo, QUADRO, SEQ, titulo, *filtro, cds, divisorUnidade);
    }
}
