/*
 * Builds the rows of the revenue layout in a client dataset and works out its total rows.
 * CriaLayoutReceitas makes the dataset empty. Each IncluiLinhas call then adds one group. It
 * writes either a bare title row or one grouped query per non-empty filter, all asked together
 * through the print's executaConjunto. The answers are merged into rows keyed by QUADRO and
 * RECEITA. CalculaFormula runs after the detail rows exist: it combines filtered rows into a
 * target row. When the print records origins, each written cell and each summed total is linked to
 * the query group or rows it came from.
 */
#include "engine/inclui_linhas.h"

#include "engine/funcoes.h"
#include "engine/impressao.h"
#include "engine/mescla_linha.h"
#include "engine/origem_celulas.h"
#include "platform/db/numeric.h"

#include <array>

namespace {

const QString kQuadro = QStringLiteral("QUADRO");
const QString kSeq = QStringLiteral("SEQ");
const QString kReceita = QStringLiteral("RECEITA");
const QString kTitulo = QStringLiteral("TITULO");
const QString kPrevInicial = QStringLiteral("PREV_INICIAL");
const QString kPrevAtual = QStringLiteral("PREV_ATUAL");
const QString kAcumulado = QStringLiteral("ACUMULADO");

using Passo = PassoReceita;

// Appends and posts a full row; the cursor stays on it, which registraOrigem relies on to find the
// cell just written.
void appendDetalhe(ds::ClientDataSet &cds, int quadro, int seq, const QString &codigo,
                   const QString &titulo, double previsao, double atualizado, double acumulado) {
    cds.append();
    cds.setValue(kQuadro, quadro);
    cds.setValue(kSeq, seq);
    cds.setValue(kReceita, codigo);
    cds.setValue(kTitulo, titulo);
    cds.setValue(kPrevInicial, previsao);
    cds.setValue(kPrevAtual, atualizado);
    cds.setValue(kAcumulado, acumulado);
    cds.post();
}

// The row of the cell just written: the cell's amount came from that result row's group.
const QString kLinhaOrigem = QStringLiteral("QUADRO;SEQ;RECEITA");

// Does nothing when the print records no origins; otherwise ties the field of the current row to
// the query and the result row's group, with its sign, either replacing the cell's earlier sources
// or adding to them.
void registraOrigem(Impressao &impressao, const ds::ClientDataSet &cds, const QString &campo,
                    const ConsultaAgrupada &consulta, const QList<QVariant> &linha, int colValor,
                    int sinal, bool substitui) {
    if (OrigensDasCelulas *origens = impressao.origens())
        origens->registra(cds, kLinhaOrigem, campo, consulta, GrupoDaLinha(linha, colValor), sinal,
                          substitui);
}

void aplicaPasso(Impressao &impressao, Passo passo, const ConsultaAgrupada &consulta,
                 const db::QueryResult &r, int quadro, int seq, const QString &prefixo,
                 ds::ClientDataSet &cds, int divisor) {
    const int colCodigo = r.columnIndex(QStringLiteral("CODRE"));
    const int colNome = r.columnIndex(QStringLiteral("NOMRE"));
    // The amount column is found by the alias DefineValorDoPasso gave the query, so the two must
    // stay the same.
    const int colValor = r.columnIndex(consulta.alias);
    for (const auto &linha : r.rows) {
        const double v = ArredondaValor(2, db::toDouble(linha[colValor]) / divisor);
        const QString codigo = linha[colCodigo].toString();
        const QString titulo = prefixo + codigo + QStringLiteral(" - ") + linha[colNome].toString();
        if (passo == Passo::Previsao) {
            appendDetalhe(cds, quadro, seq, codigo, titulo, v, 0, 0);
            registraOrigem(impressao, cds, kPrevInicial, consulta, linha, colValor, 1, true);
            continue;
        }
        MesclaLinha(
            cds, QStringLiteral("QUADRO;RECEITA"), {quadro, codigo},
            [&] {
                if (passo == Passo::Atualizado)
                    cds.setValue(kPrevAtual, v);
                else if (passo == Passo::Realizado)
                    cds.setValue(kAcumulado, v);
                else
                    cds.setValue(kAcumulado, cds.asFloat(kAcumulado) - v);
            },
            [&] {
                if (passo == Passo::Atualizado)
                    appendDetalhe(cds, quadro, seq, codigo, titulo, 0, v, 0);
                else
                    appendDetalhe(cds, quadro, seq, codigo, titulo, 0, 0,
                                  passo == Passo::Realizado ? v : -v);
            });
        // The merge leaves the cursor on the row it edited or appended.
        registraOrigem(impressao, cds, passo == Passo::Atualizado ? kPrevAtual : kAcumulado,
                       consulta, linha, colValor, passo == Passo::Deducao ? -1 : 1,
                       passo != Passo::Deducao);
    }
}

} // namespace

// The deduction pass asks the same credit-minus-debit amount as the collected pass; its sign is
// applied only when aplicaPasso merges it.
void DefineValorDoPasso(ConsultaAgrupada &c, PassoReceita passo) {
    switch (passo) {
    case Passo::Previsao:
        c.valor = QStringLiteral("SUM(P.DEBIT)-SUM(P.CREDI)");
        c.alias = QStringLiteral("PREVISAO");
        break;
    case Passo::Atualizado:
        c.valor = QStringLiteral("SUM(P.DEBIT)-SUM(P.CREDI)");
        c.alias = QStringLiteral("ATUALIZAD0");
        break;
    case Passo::Realizado:
    case Passo::Deducao:
        c.valor = QStringLiteral("SUM(P.CREDI)-SUM(P.DEBIT)");
        c.alias = QStringLiteral("ACUMULADO");
        break;
    }
}

ConsultaAgrupada ConsultaReceitas(PassoReceita passo, const FiltroConsulta &filtro) {
    ConsultaAgrupada c;
    c.selecao = QStringLiteral("P.CODRE, R.NOMRE");
    // The revenue table is joined on the posting's code with "00" appended. The LEFT JOIN keeps
    // codes that have no entry there, with a null name.
    c.origem =
        QStringLiteral(" FROM CONDIA_TCE P LEFT JOIN RECTAB R ON R.CODRENUMERO = (P.CODRE||'00') ");
    c.defineFiltro(filtro,
                   {.colunas = {QStringLiteral("CODRE")}, .cadastros = {QStringLiteral("RECTAB")}});
    c.agrupamento = QStringLiteral(" GROUP BY P.CODRE, R.NOMRE ");
    DefineValorDoPasso(c, passo);
    return c;
}

// Field definitions are added only on the first call; later calls keep them and recreate the
// dataset empty.
void CriaLayoutReceitas(ds::ClientDataSet &cds) {
    cds.close();
    if (!cds.hasFieldDefs()) {
        cds.addFieldDef(kQuadro, ds::FieldType::Integer);
        cds.addFieldDef(kSeq, ds::FieldType::Integer);
        cds.addFieldDef(kReceita, ds::FieldType::String, 13);
        cds.addFieldDef(kTitulo, ds::FieldType::String, 255);
        cds.addFieldDef(kPrevInicial, ds::FieldType::Float);
        cds.addFieldDef(kPrevAtual, ds::FieldType::Float);
        cds.addFieldDef(kAcumulado, ds::FieldType::Float);
    }
    cds.createDataSet();
}

void IncluiLinhas(Impressao &impressao, int QUADRO, int SEQ, const QString &titulo,
                  const FiltroConsulta &filtroPrevisao, const FiltroConsulta &filtroAtualizado,
                  const FiltroConsulta &filtroRealizado, const FiltroConsulta &filtroDeducao,
                  ds::ClientDataSet &cds, int divisorUnidade) {
    // Parts other than 1 and 2 leave the dataset untouched.
    if (QUADRO != 1 && QUADRO != 2)
        return;
    if (!cds.isOpen())
        cds.open();
    // With no forecast filter the group is a title row with no amounts, even when the other
    // filters are set.
    if (filtroPrevisao.isEmpty()) {
        cds.append();
        cds.setValue(kQuadro, QUADRO);
        cds.setValue(kSeq, SEQ);
        cds.setValue(kTitulo, titulo);
        cds.post();
        return;
    }
    // The passes of one group are answered together, in the order they merge.
    QList<Passo> passos = {Passo::Previsao};
    // passos and consultas grow together, so answer i belongs to pass i. Forecast first matters
    // because its appended rows are the ones the later passes merge into.
    QList<ConsultaAgrupada> consultas = {ConsultaReceitas(Passo::Previsao, filtroPrevisao)};
    const std::pair<Passo, const FiltroConsulta *> outros[] = {
        {Passo::Atualizado, &filtroAtualizado},
        {Passo::Realizado, &filtroRealizado},
        {Passo::Deducao, &filtroDeducao}};
    for (const auto &[passo, filtro] : outros) {
        if (filtro->isEmpty())
            continue;
        passos.append(passo);
        consultas.append(ConsultaReceitas(passo, *filtro));
    }
    const QList<db::QueryResult> respostas = impressao.executaConjunto(consultas);
    for (int i = 0; i < passos.size(); ++i)
        aplicaPasso(impressao, passos[i], consultas[i], respostas[i], QUADRO, SEQ, titulo, cds,
                    divisorUnidade);
}

// The operator after each number applies that number's rows. "3+10-20+" gives rows 3 minus rows 10
// plus rows 20, and a number with no operator after it is ignored. The total starts at 0, so a
// leading "*" or "/" term yields 0: "3+10/" gives rows 3 divided by rows 10.
void CalculaFormula(Impressao &impressao, const QString &campo, int alvo, ds::ClientDataSet &cds,
                    const QString &formula) {
    static const std::array<QString, 3> campos = {kPrevInicial, kPrevAtual, kAcumulado};
    std::array<double, 3> acumulado = {0, 0, 0};
    // A total of rows keeps them as its sources (a product or a quotient is not made of them).
    const bool soma = !formula.contains(QLatin1Char('*')) && !formula.contains(QLatin1Char('/'));
    ColetaDeFontes coleta(impressao);
    QString token;
    for (const QChar c : formula) {
        if (c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('*') &&
            c != QLatin1Char('/')) {
            token += c;
            continue;
        }
        // The filter keeps every row whose `campo` equals the number, and each column is summed
        // over those rows.
        cds.setFilter(campo + QStringLiteral(" = ") + token);
        cds.setFiltered(true);
        // Sources are collected only for sums and only while a collection is under way; rows after
        // a "-" count negatively in the total.
        if (soma && ColetaDeFontes::coletando(impressao)) {
            // Each field of a row counts in the same field of the total, with its operator.
            const LeiturasContamEm sinal(impressao, c == QLatin1Char('-') ? -1 : 1);
            for (cds.first(); !cds.eof(); cds.next()) {
                for (const QString &f : campos)
                    ColetaDeFontes::leu(impressao, cds, f);
            }
        }
        std::array<double, 3> parcela{};
        for (size_t i = 0; i < campos.size(); ++i)
            parcela[i] = cds.sum(campos[i]);
        // When the first column's divisor is zero, all three columns of the total become 0.
        if (c == QLatin1Char('/') && parcela[0] == 0) {
            acumulado = {0, 0, 0};
        } else {
            for (size_t i = 0; i < campos.size(); ++i) {
                if (c == QLatin1Char('+'))
                    acumulado[i] += parcela[i];
                else if (c == QLatin1Char('-'))
                    acumulado[i] -= parcela[i];
                else if (c == QLatin1Char('*'))
                    acumulado[i] *= parcela[i];
                else
                    // A zero divisor in one column gives 0 there: the statement goes on.
                    acumulado[i] = parcela[i] == 0 ? 0 : acumulado[i] / parcela[i];
            }
        }
        token.clear();
    }
    // The filter is cleared first so that locate searches every row.
    cds.setFiltered(false);
    cds.setFilter(QString());
    // When no row has `campo` equal to `alvo`, nothing is written and no sources are assigned.
    if (cds.locate(campo, {alvo})) {
        cds.edit();
        for (size_t i = 0; i < campos.size(); ++i)
            cds.setValue(campos[i], ArredondaValor(2, acumulado[i]));
        cds.post();
        if (soma)
            coleta.atribui(cds, kLinhaOrigem);
    }
}
