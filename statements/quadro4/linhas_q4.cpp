/*
 * Builds statement 4's rows one section at a time. consulta composes the grouped SQL for the
 * opening balance, the inflows and the outflows; by part, it varies which side's application codes
 * win, whether the fund group is selected and which side of a posting counts as positive. abertura
 * appends a row per opening result. movimento then looks each inflow or outflow result up by key
 * through MesclaLinha, filling that row or appending one. saldos finally works out SALDO and TIPO
 * for every row. When the Impressao keeps cell origins, each amount written is recorded with the
 * query row it came from.
 */
#include "statements/quadro4/linhas_q4.h"

#include "engine/funcoes.h"
#include "engine/impressao.h"
#include "engine/mescla_linha.h"
#include "engine/origem_celulas.h"
#include "platform/db/numeric.h"

#include <QHash>

namespace {

// These field names are shared by the layout, the appended rows and the merge keys, so a rename
// must hold across all three.
const QString kQuadro = QStringLiteral("QUADRO");
const QString kSeq = QStringLiteral("SEQ");
const QString kAdm = QStringLiteral("ADM");
const QString kFongrupo = QStringLiteral("FONGRUPO");
const QString kFongrupoDesc = QStringLiteral("FONGRUPODESC");
const QString kUg = QStringLiteral("UG");
const QString kNomeEmpresa = QStringLiteral("NOMEEMPRESA");
const QString kGrupo = QStringLiteral("GRUPO");
const QString kTitulo = QStringLiteral("TITULO");
const QString kVingrupo = QStringLiteral("VINGRUPO");
const QString kVincodigo = QStringLiteral("VINCODIGO");
const QString kVincodigoNome = QStringLiteral("VINCODIGONOME");
const QString kBanco = QStringLiteral("BANCO");
const QString kAgencia = QStringLiteral("AGENCIA");
const QString kConta = QStringLiteral("CONTA");
const QString kContaNome = QStringLiteral("CONTANOME");
const QString kSaldoAnt = QStringLiteral("SALDO_ANT");
const QString kEntradas = QStringLiteral("ENTRADAS");
const QString kSaidas = QStringLiteral("SAIDAS");
const QString kSaldo = QStringLiteral("SALDO");
const QString kTipo = QStringLiteral("TIPO");
const QString kTipoAnt = QStringLiteral("TIPOANT");

// Says which of the three amounts a query yields, and through that its value expression, its alias
// and the dataset field it fills.
enum class Passo { Saldo, Entradas, Saidas };

// The fields that tell the rows apart, for the record of where their amounts came from.
const QString kLinhaOrigem = QStringLiteral("QUADRO;SEQ;UG;ADM;FONGRUPO;VINGRUPO;VINCODIGO;CONTA");

// Does nothing when the Impressao keeps no origins. It is called right after each row is written,
// passing the dataset together with the query row the amount came from.
void registraOrigem(Impressao &impressao, const ds::ClientDataSet &cds, const QString &campo,
                    const ConsultaAgrupada &consulta, const db::QueryResult &r, int linha) {
    if (OrigensDasCelulas *origens = impressao.origens())
        origens->registra(cds, kLinhaOrigem, campo, consulta,
                          GrupoDaLinha(r.rows[linha], r.columnIndex(consulta.alias)), 1, true);
}

// Zero counts as credit: 12.5 gives "D", while 0 and -3 give "C".
QString marca(double valor) {
    return valor > 0 ? QStringLiteral("D") : QStringLiteral("C");
}

// Part 1 reads asset accounts (balance = debits - credits, inflows = debits); part 2 control
// accounts of credit nature, so every sign turns round.
ConsultaAgrupada consulta(int parte, Passo passo, const FiltroConsulta &filtro) {
    // Part 1 takes the account's application group and code before the posting's, and part 2 takes
    // the posting's first. When both sides are missing, the value reads '000'.
    const bool p1 = parte == 1;
    const QString grupo = p1 ? QStringLiteral("COALESCE(C.VINGRUPO, P.VINGRUPO,'000')")
                             : QStringLiteral("COALESCE(P.VINGRUPO, C.VINGRUPO,'000')");
    const QString codigo = p1 ? QStringLiteral("COALESCE(C.VINCODIGO, P.VINCODIGO,'000')")
                              : QStringLiteral("COALESCE(P.VINCODIGO, C.VINCODIGO,'000')");
    ConsultaAgrupada c;
    // Part 1 selects ten columns and part 2 twelve, with FONGRUPO and FONGRUPODESC fourth and
    // fifth. The GROUP BY ordinals below count exactly these, so adding or moving a selected
    // column means renumbering them.
    c.selecao = QStringLiteral("P.UG, E.NOME, E.ADM, ") +
                (p1 ? QString() : QStringLiteral("P.FONGRUPO, F.FONGRUPODESC, ")) + grupo +
                QStringLiteral(" AS VINGRUPO, ") + codigo +
                QStringLiteral(" AS VINCODIGO, V.VINCODIGONOME, C.BANCO, C.AGENCIA, P.CONTA, "
                               "C.RECUR");
    // The fund-group join is left out only for part 1's opening balance. The cadastros list below
    // follows the same rule, so the two must change together.
    c.origem = QStringLiteral(" FROM CONDIA_TCE P LEFT JOIN DESCON C ON C.CONTA = P.CONTA ") +
               (p1 && passo == Passo::Saldo
                    ? QString()
                    : QStringLiteral("LEFT JOIN FONGRUPO F ON F.FONGRUPO = P.FONGRUPO ")) +
               QStringLiteral("LEFT JOIN VINCODIGO V ON V.VINGRUPO = ") + grupo +
               QStringLiteral(" AND V.VINCODIGO = ") + codigo +
               QStringLiteral(" LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.UG ");
    SomasDaConsulta proprias{.colunas = {QStringLiteral("UG"), QStringLiteral("VINGRUPO"),
                                         QStringLiteral("VINCODIGO"), QStringLiteral("CONTA")},
                             .cadastros = {QStringLiteral("DESCON"), QStringLiteral("VINCODIGO"),
                                           QStringLiteral("TABEMPRESA")}};
    if (!p1 || passo != Passo::Saldo)
        proprias.cadastros.append(QStringLiteral("FONGRUPO"));
    if (!p1)
        proprias.colunas.append(QStringLiteral("FONGRUPO"));
    c.defineFiltro(filtro, proprias);
    // Part 1 sorts by UG, ADM, VINGRUPO, VINCODIGO and BANCO; part 2 sorts by UG, ADM, FONGRUPO,
    // FONGRUPODESC and VINGRUPO.
    c.agrupamento = p1 ? QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10 ORDER BY 1,3,4,5,7")
                       : QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12 ORDER BY 1,3,4,5,6");
    const QString debito = QStringLiteral("SUM(P.DEBIT)");
    const QString credito = QStringLiteral("SUM(P.CREDI)");
    // Part 1 takes debits as positive and part 2 takes credits. For part 2 with credits 500 and
    // debits 200, this gives SALDO 300, ENTRADAS 500 and SAIDAS 200. A NULL sum reads 0 through
    // COALESCE.
    switch (passo) {
    case Passo::Saldo:
        c.valor = QStringLiteral("COALESCE(") + (p1 ? debito : credito) + QLatin1Char('-') +
                  (p1 ? credito : debito) + QStringLiteral(",0)");
        c.alias = QStringLiteral("SALDO");
        break;
    case Passo::Entradas:
        c.valor = QStringLiteral("COALESCE(") + (p1 ? debito : credito) + QStringLiteral(",0)");
        c.alias = QStringLiteral("ENTRADAS");
        break;
    case Passo::Saidas:
        c.valor = QStringLiteral("COALESCE(") + (p1 ? credito : debito) + QStringLiteral(",0)");
        c.alias = QStringLiteral("SAIDAS");
        break;
    }
    return c;
}

// One result row of a section's query, by column.
class Resultado {
public:
    // Looks every column index up once by name. It keeps a reference to the result, so the result
    // must outlive it, as the local results in abertura and movimento do.
    Resultado(const db::QueryResult &r, const QString &alias) : m_r(r) {
        for (const QString &nome :
             {QStringLiteral("UG"), QStringLiteral("NOME"), QStringLiteral("ADM"),
              QStringLiteral("FONGRUPO"), QStringLiteral("FONGRUPODESC"),
              QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"),
              QStringLiteral("VINCODIGONOME"), QStringLiteral("BANCO"), QStringLiteral("AGENCIA"),
              QStringLiteral("CONTA"), QStringLiteral("RECUR")})
            m_colunas.insert(nome, r.columnIndex(nome));
        m_valor = r.columnIndex(alias);
    }
    int size() const { return m_r.size(); }
    // NULL when the query has no such column (part 1 selects no fund group).
    QVariant campo(int linha, const QString &nome) const {
        const int c = m_colunas.value(nome, -1);
        return c < 0 ? QVariant() : m_r.rows[linha][c];
    }
    // Returns the amount in the query's alias column: SALDO, ENTRADAS or SAIDAS.
    double valor(int linha) const { return db::toDouble(m_r.rows[linha][m_valor]); }

private:
    const db::QueryResult &m_r;
    QHash<QString, int> m_colunas;
    int m_valor = -1;
};

// The section being merged. Its grupo and titulo are copied into each of its rows and take part in
// the merge key.
struct Secao {
    int parte;
    int secao;
    QString grupo;
    QString titulo;
};

// SALDO starts at 0 and TIPO starts empty until saldos fills them. Part 1 rows get an empty fund
// group, and CONTANOME takes the query's RECUR column.
void appendLinha(ds::ClientDataSet &cds, const Secao &s, const Resultado &r, int linha,
                 double saldoAnt, double entradas, double saidas, const QString &tipoAnt) {
    cds.append();
    cds.setValue(kQuadro, s.parte);
    cds.setValue(kSeq, s.secao);
    cds.setValue(kAdm, r.campo(linha, QStringLiteral("ADM")));
    const bool p2 = s.parte == 2;
    cds.setValue(kFongrupo, p2 ? r.campo(linha, QStringLiteral("FONGRUPO")) : QString());
    cds.setValue(kFongrupoDesc, p2 ? r.campo(linha, QStringLiteral("FONGRUPODESC")) : QString());
    cds.setValue(kUg, r.campo(linha, QStringLiteral("UG")));
    cds.setValue(kNomeEmpresa, r.campo(linha, QStringLiteral("NOME")));
    cds.setValue(kGrupo, s.grupo);
    cds.setValue(kTitulo, s.titulo);
    cds.setValue(kVingrupo, r.campo(linha, QStringLiteral("VINGRUPO")));
    cds.setValue(kVincodigo, r.campo(linha, QStringLiteral("VINCODIGO")));
    cds.setValue(kVincodigoNome, r.campo(linha, QStringLiteral("VINCODIGONOME")));
    cds.setValue(kBanco, r.campo(linha, QStringLiteral("BANCO")));
    cds.setValue(kAgencia, r.campo(linha, QStringLiteral("AGENCIA")));
    cds.setValue(kConta, r.campo(linha, QStringLiteral("CONTA")));
    cds.setValue(kContaNome, r.campo(linha, QStringLiteral("RECUR")));
    cds.setValue(kSaldoAnt, saldoAnt);
    cds.setValue(kEntradas, entradas);
    cds.setValue(kSaidas, saidas);
    cds.setValue(kSaldo, 0.0);
    cds.setValue(kTipo, QString());
    cds.setValue(kTipoAnt, tipoAnt);
    cds.post();
}

// Appends without looking for an existing row, so each opening result becomes a new row. For
// example, -1500 queried with divisor 1000 stores SALDO_ANT -1.5 and TIPOANT "C".
void abertura(Impressao &impressao, ds::ClientDataSet &cds, const Secao &s,
              const FiltroConsulta &filtro, int divisor) {
    const ConsultaAgrupada c = consulta(s.parte, Passo::Saldo, filtro);
    const db::QueryResult resultado = impressao.executa(c);
    const Resultado r(resultado, c.alias);
    for (int i = 0; i < r.size(); ++i) {
        const double queried = r.valor(i);
        // The mark reads the amount as queried, before the unit divides it.
        appendLinha(cds, s, r, i, ArredondaValor(2, queried / divisor), 0, 0, marca(queried));
        registraOrigem(impressao, cds, kSaldoAnt, c, resultado, i);
    }
}

void movimento(Impressao &impressao, ds::ClientDataSet &cds, const Secao &s, Passo passo,
               const FiltroConsulta &filtro, int divisor) {
    const ConsultaAgrupada c = consulta(s.parte, passo, filtro);
    const db::QueryResult resultado = impressao.executa(c);
    const Resultado r(resultado, c.alias);
    const bool p2 = s.parte == 2;
    // The key leaves SEQ out. Rows of different sections stay apart through GRUPO and TITULO,
    // whose pairs differ across all seven sections. The part 1 key also omits FONGRUPO, which its
    // rows hold empty.
    const QString chave =
        p2 ? QStringLiteral("QUADRO;GRUPO;TITULO;UG;ADM;FONGRUPO;VINGRUPO;VINCODIGO;CONTA")
           : QStringLiteral("QUADRO;GRUPO;TITULO;UG;ADM;VINGRUPO;VINCODIGO;CONTA");
    const QString &campo = passo == Passo::Entradas ? kEntradas : kSaidas;
    for (int i = 0; i < r.size(); ++i) {
        const double v = ArredondaValor(2, r.valor(i) / divisor);
        // The values follow the key's field order one for one. Part 1's query selects no fund
        // group, so part 1 adds no value for it.
        QVariantList valores = {s.parte, s.grupo, s.titulo, r.campo(i, QStringLiteral("UG")),
                                r.campo(i, QStringLiteral("ADM"))};
        if (p2)
            valores.append(r.campo(i, QStringLiteral("FONGRUPO")));
        valores.append({r.campo(i, QStringLiteral("VINGRUPO")),
                        r.campo(i, QStringLiteral("VINCODIGO")),
                        r.campo(i, QStringLiteral("CONTA"))});
        // A row with the same key takes the amount. Otherwise a new row is appended with a zero
        // opening balance and TIPOANT "C".
        MesclaLinha(
            cds, chave, valores, [&] { cds.setValue(campo, v); },
            [&] {
                if (passo == Passo::Entradas)
                    appendLinha(cds, s, r, i, 0, v, 0, QStringLiteral("C"));
                else
                    appendLinha(cds, s, r, i, 0, 0, v, QStringLiteral("C"));
            });
        registraOrigem(impressao, cds, campo, c, resultado, i);
    }
}

// Runs over every row in the dataset, earlier sections included. SALDO derives only from the three
// amounts, so working it out again leaves those rows unchanged. For example, 10 + 5 - 20 gives
// SALDO -5 and TIPO "C".
void saldos(Impressao &impressao, ds::ClientDataSet &cds) {
    for (cds.first(); !cds.eof(); cds.next()) {
        const double saldo = ArredondaValor(2, cds.asFloat(kSaldoAnt) + cds.asFloat(kEntradas) -
                                                   cds.asFloat(kSaidas));
        cds.edit();
        cds.setValue(kSaldo, saldo);
        cds.setValue(kTipo, marca(saldo));
        cds.post();
        if (OrigensDasCelulas *origens = impressao.origens())
            origens->combina(cds, kLinhaOrigem, kSaldo,
                             {{kSaldoAnt, 1}, {kEntradas, 1}, {kSaidas, -1}});
    }
}

// Every section of part 1 produces rows; of part 2, only sections 6 and 7 do, and any other part
// produces none.
bool produzLinhas(int parte, int secao) {
    return parte == 1 || (parte == 2 && (secao == 6 || secao == 7));
}

} // namespace

void CriaLayoutQ4(ds::ClientDataSet &cds) {
    cds.close();
    // The definitions are added only when the dataset has none, so a dataset laid out before keeps
    // its fields.
    if (!cds.hasFieldDefs()) {
        using T = ds::FieldType;
        cds.addFieldDef(kQuadro, T::Integer);
        cds.addFieldDef(kSeq, T::Integer);
        cds.addFieldDef(kAdm, T::String, 3);
        cds.addFieldDef(kFongrupo, T::String, 3);
        cds.addFieldDef(kFongrupoDesc, T::String, 70);
        cds.addFieldDef(kUg, T::Integer);
        cds.addFieldDef(kNomeEmpresa, T::String, 80);
        cds.addFieldDef(kGrupo, T::String, 60);
        cds.addFieldDef(kTitulo, T::String, 255);
        cds.addFieldDef(kVingrupo, T::String, 3);
        cds.addFieldDef(kVincodigo, T::String, 3);
        cds.addFieldDef(kVincodigoNome, T::String, 70);
        cds.addFieldDef(kBanco, T::String, 3);
        cds.addFieldDef(kAgencia, T::String, 6);
        cds.addFieldDef(kConta, T::String, 12);
        cds.addFieldDef(kContaNome, T::String, 16);
        cds.addFieldDef(kSaldoAnt, T::Float);
        cds.addFieldDef(kEntradas, T::Float);
        cds.addFieldDef(kSaidas, T::Float);
        cds.addFieldDef(kSaldo, T::Float);
        cds.addFieldDef(kTipo, T::String, 3);
        cds.addFieldDef(kTipoAnt, T::String, 3);
    }
    cds.open();
}

QList<ConsultaAgrupada> ConsultasQ4(int parte, int secao, const FiltroConsulta &filtroSaldo,
                                    const FiltroConsulta &filtroMovimento) {
    if (!produzLinhas(parte, secao))
        return {};
    return {consulta(parte, Passo::Saldo, filtroSaldo),
            consulta(parte, Passo::Entradas, filtroMovimento),
            consulta(parte, Passo::Saidas, filtroMovimento)};
}

void IncluiLinhasQ4(Impressao &impressao, int parte, int secao, const QString &grupo,
                    const QString &titulo, const FiltroConsulta &filtroSaldo,
                    const FiltroConsulta &filtroMovimento, ds::ClientDataSet &cds,
                    int divisorUnidade) {
    if (!produzLinhas(parte, secao))
        return;
    if (!cds.isOpen())
        cds.open();
    const Secao s{parte, secao, grupo, titulo};
    // The opening rows must come first because the movement queries merge into them by key. In the
    // other order, each opening result would be appended as a second row beside the movement row.
    abertura(impressao, cds, s, filtroSaldo, divisorUnidade);
    movimento(impressao, cds, s, Passo::Entradas, filtroMovimento, divisorUnidade);
    movimento(impressao, cds, s, Passo::Saidas, filtroMovimento, divisorUnidade);
    saldos(impressao, cds);
}
