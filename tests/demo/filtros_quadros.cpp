/*
 * Builds one named COUNT(*) query for each block of every statement, which the demo tests run
 * against a demo database. filtrosDosQuadros fixes the end date as 31 March of the year. It passes
 * that date, and for two builders the coding flag, to each builder in a fixed order. Each builder
 * appends FiltroBloco entries to the same vector, so the result's order follows the call order.
 * Every query is a string put together from one of three FROM prefixes and condition fragments.
 * The helper ou turns a pattern list into an OR chain of LIKE terms. Nothing here runs a query.
 */
#include "tests/demo/filtros_quadros.h"

namespace demotest {

namespace {

// A bare count over CONDIA_TCE with the alias P. The builders append " WHERE (" after it, so every
// condition must use P-qualified columns only.
const QString kPostings = QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P ");
// The LEFT JOINs keep a posting even when no DESDIS or DESPES row matches. D and E columns are
// then NULL, and the COALESCE fallbacks in kFuncao, kSubfuncao and kCatec move on to the next
// source.
const QString kDespesas = QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P "
                                         "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES "
                                         "LEFT JOIN DESPES E ON E.PKEMP = P.PKEMP ");
// Joins DESCON on the posting's CONTA so that quadro4, aplicacoes and consultasProprias can read
// C.VINGRUPO and C.VINCODIGO. C columns are NULL for postings without a matching account.
const QString kBancos = QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P "
                                       "LEFT JOIN DESCON C ON C.CONTA = P.CONTA ");

// Takes the first non-null of the posting's own code, the budget line's code and the first two
// characters of E.CFPRO_ANT. For example, with P.CDFUNCAO and D.FUNCAO both NULL and CFPRO_ANT
// "12.361.x", the result is "12".
const QString kFuncao =
    QStringLiteral("COALESCE(P.CDFUNCAO,    D.FUNCAO,    SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2))");
// Uses the same fallback order as kFuncao, but takes characters 4 to 6 of CFPRO_ANT and skips the
// separator at position 3. The same "12.361.x" gives "361".
const QString kSubfuncao =
    QStringLiteral("COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3))");
// Falls back from the posting to the commitment (E.CATEC), then the budget line (D.CATEC), then
// the commitment's E.CATEC_ANT, in that order.
const QString kCatec = QStringLiteral("COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT)");

// Builds an OR chain without outer parentheses, so callers wrap the result before joining it with
// AND. Patterns are pasted verbatim between quotes, and an empty list gives an empty string.
// Example: ou({"1112%", "1113%"}) yields "P.CODRE LIKE '1112%' OR P.CODRE LIKE '1113%'".
QString ou(const QStringList &padroes, const QString &coluna = QStringLiteral("P.CODRE")) {
    QStringList partes;
    for (const QString &p : padroes)
        partes << coluna + QStringLiteral(" LIKE '") + p + QLatin1Char('\'');
    return partes.join(QStringLiteral(" OR "));
}

// One statement row: nome is its label in the block name, and receita is its condition on the
// revenue code.
struct Linha {
    QString nome;
    QString receita;
};

// Statement 1: every row of detail under each of its value columns.
void quadro1(std::vector<FiltroBloco> &f, bool novo, const QString &fim) {
    // Rows in parte1 take the account filters of contas1 and rows in parte2 take those of contas2.
    // Both lists are indexed in step with colunas: initial forecast, updated forecast, realized.
    std::vector<Linha> parte1, parte2;
    QStringList contas1, contas2;
    QString deducao;
    if (novo) {
        parte1 = {
            {"4", ou({"11120111", "11120112%", "11120118%", "11130311%", "11130312%", "11130318%",
                      "11130341", "11130342%", "11130348%", "11180111", "11180112", "11180118",
                      "11180141", "11180142", "11180148", "11180231", "11180232", "11180238"})},
            {"11", ou({"11120113", "11120119", "11130313", "11130319", "11180113", "11180119",
                       "11180143", "11180149", "11180233", "11180239"})},
            {"21", ou({"11120114", "11130314", "11180114", "11180144", "11180234"})},
            {"32", ou({"171801%", "171806%"})},
            {"41", ou({"17280111", "17280121", "17280131"})},
        };
        // parte2 reuses the revenue conditions of parte1[3] and parte1[4] (rows "32" and "41")
        // under the labels "63" and "71". parte1 therefore needs at least five entries in this
        // order.
        parte2 = {{"63", parte1[3].receita}, {"71", parte1[4].receita}};
        contas1 = {"(P.BALCO like '5211%') AND (P.BALCO not like '521120101')",
                   "(P.BALCO like '521%') AND (P.BALCO not like '521120101') AND (P.BALCO not "
                   "like '521210301')",
                   "P.BALCO like '621200000'"};
        contas2 = {"P.BALCO LIKE '521120101'",
                   "(P.BALCO LIKE '521120101') OR (P.BALCO LIKE '521210301')",
                   "P.BALCO LIKE '621310100'"};
        // Used once, for the deduction block of row "4" only.
        deducao = QStringLiteral("(P.BALCO like '621320000') OR (P.BALCO like '621390000')");
    } else {
        parte1 = {
            {"4", ou({"1112%", "1113%"})},
            {"11", ou({"193111%", "193112%", "193113%"})},
            {"21",
             QStringLiteral("(P.CODRE LIKE '1911%' AND P.CODRE NOT LIKE '191135%' AND "
                            "P.CODRE NOT LIKE '191136%' AND P.CODRE NOT LIKE '191198%' AND "
                            "P.CODRE NOT LIKE '191199%') OR (P.CODRE LIKE '1913%' AND "
                            "P.CODRE NOT LIKE '191335%' AND P.CODRE NOT LIKE '191336%' AND "
                            "P.CODRE NOT LIKE '191398%' AND P.CODRE NOT LIKE '191399%') OR ") +
                 ou({"19909951%", "19909952%", "19909953%", "19909957%", "19909958%",
                     "19909959%"})},
            {"32", ou({"172101%", "172136%"})},
            {"41", QStringLiteral("P.CODRE LIKE '172201%' AND P.CODRE NOT LIKE '17220113%' AND "
                                  "P.CODRE NOT LIKE '17220199%'")},
        };
        // The same reuse as in the 2018 branch, with this coding's conditions for rows "32" and
        // "41".
        parte2 = {{"63", parte1[3].receita}, {"71", parte1[4].receita}};
        contas1 = {"P.BALCO LIKE '52111%'",
                   "(P.BALCO LIKE '521%') AND (P.BALCO NOT LIKE '521120101%')",
                   "P.BALCO LIKE '6212%'"};
        contas2 = {"P.BALCO LIKE '521120101%'", "P.BALCO LIKE '521120101%'",
                   "P.BALCO LIKE '6213101%'"};
        // The earlier coding's deduction accounts, matched by prefix with a trailing % instead of
        // by full account number.
        deducao = QStringLiteral("(P.BALCO LIKE '62132%') OR (P.BALCO LIKE '62139%')");
    }
    const QStringList colunas{"PREV_INICIAL", "PREV_ATUAL", "ACUMULADO"};
    // Appends one block named like "Quadro 1, linha 4, PREV_INICIAL" with the SQL "... WHERE
    // (conta) AND (receita) AND (P.DATAE <= fim)". The parentheses matter because receita is
    // usually an OR chain. conta is taken by value, so the override below changes only that one
    // call.
    const auto inclui = [&](const Linha &l, const QString &coluna, QString conta) {
        // The earlier coding's updated forecast of the transfers has its own exclusion.
        if (!novo && coluna == QLatin1String("PREV_ATUAL") &&
            (l.nome == QLatin1String("32") || l.nome == QLatin1String("41")))
            conta = QStringLiteral("(P.BALCO LIKE '521%') AND (P.BALCO NOT LIKE '5211201%')");
        f.push_back({QStringLiteral("Quadro 1, linha ") + l.nome + QStringLiteral(", ") + coluna,
                     kPostings + QStringLiteral(" WHERE (") + conta + QStringLiteral(") AND (") +
                         l.receita + QStringLiteral(") AND (P.DATAE <= ") + fim +
                         QLatin1Char(')')});
    };
    // Five rows times three columns gives 15 blocks, parte2 adds 6, and the deduction adds 1, so
    // quadro1 always appends 22 blocks.
    for (const Linha &l : parte1)
        for (int i = 0; i < 3; ++i)
            inclui(l, colunas[i], contas1[i]);
    for (const Linha &l : parte2)
        for (int i = 0; i < 3; ++i)
            inclui(l, colunas[i], contas2[i]);
    // Passes "deduções" as the column, so the name reads "Quadro 1, linha 4, deduções". The
    // override in inclui never applies here because the column is not PREV_ATUAL.
    inclui(parte1[0], QStringLiteral("deduções"), deducao);
}

// Statement 2: every section under its forecast, updated and realized filters, and the
// deductions of the sections that have them.
void quadro2(std::vector<FiltroBloco> &f, bool novo, const QString &fim) {
    // fim is a quoted literal, so index 0 is the quote. For "'31.03.2019'", mid(4, 2) is "03",
    // giving "P.MES <= '03'". Only the earlier coding's realized and deduction filters use it.
    const QString mes = QStringLiteral("P.MES <= '") + fim.mid(4, 2) + QLatin1Char('\'');
    QString previsao, atualizada, atualizada2, realizada, deducao;
    if (novo) {
        // Account filters shared by every section. The section-specific conditions live in Secao
        // and are ANDed after these.
        previsao = QStringLiteral("P.BALCO LIKE '5211%'");
        atualizada = QStringLiteral("P.BALCO LIKE '521%'");
        // Used only for section 2's updated column, and only in the 2018 coding. The earlier
        // coding sets it equal to atualizada.
        atualizada2 = QStringLiteral("(P.BALCO LIKE '521%' OR P.BALCO LIKE '5212%')");
        realizada = QStringLiteral("P.BALCO LIKE '621200000'");
        deducao = QStringLiteral("(P.BALCO LIKE '621320000' OR P.BALCO LIKE '621390000')");
    } else {
        previsao = QStringLiteral("P.BALCO LIKE '52111%'");
        atualizada = atualizada2 = QStringLiteral("P.BALCO LIKE '521%'");
        realizada = QStringLiteral("P.BALCO LIKE '6212%' AND ") + mes;
        deducao = QStringLiteral("(P.BALCO LIKE '62132%' OR P.BALCO LIKE '62139%') AND ") + mes;
    }
    // Fund-group lists. f25 covers two groups and f125 adds '01'. Section 2 uses f125 for some
    // columns, and every other section uses f25.
    const QString f25 = QStringLiteral("P.FONGRUPO IN ('02','05')");
    const QString f125 = QStringLiteral("P.FONGRUPO IN ('01','02','05')");
    // One section's non-account conditions, one field per column. An empty deducao means the
    // section gets no deduction block.
    struct Secao {
        int secao;
        QString previsao, atualizada, realizada, deducao; // conditions besides the account
    };
    std::vector<Secao> secoes;
    if (novo) {
        const QString codigos1 = ou({"171805%", "17181021", "17281021", "17381021", "21180111",
                                     "21280111", "24181021", "24280511%", "24281021", "24381021"});
        const QString vinculadas =
            QStringLiteral("(") +
            ou({"200%", "210%", "212%", "213%", "220%", "230%", "240%"},
               QStringLiteral("P.VINGRUPO")) +
            QStringLiteral(") AND P.VINCODIGO NOT LIKE '000%' AND P.CODRE NOT LIKE '1321%' AND ") +
            f25;
        const QString s2 =
            f125 + QStringLiteral(" AND P.CODRE LIKE '1321%' AND P.VINGRUPO NOT LIKE "
                                  "'26%' AND P.VINGRUPO NOT LIKE '27%' AND "
                                  "P.VINGRUPO LIKE '2%'");
        const QString s3 = QStringLiteral("(P.CODRE LIKE '17580111%' OR P.CODRE LIKE "
                                          "'17580121%') AND ") +
                           f25 +
                           QStringLiteral(" AND (P.VINGRUPO LIKE '26%' OR P.VINGRUPO LIKE '27%') "
                                          "AND P.VINGRUPO NOT LIKE '263'");
        const QString s4 = QStringLiteral("P.CODRE LIKE '1321%' AND ") + f25 +
                           QStringLiteral(" AND P.VINGRUPO LIKE '263%'");
        // Sections 2 and 4 leave deducao empty. Sections 1 and 3 use the same condition for
        // realized and deductions.
        secoes = {
            {1, QStringLiteral("(") + codigos1 + QStringLiteral(") AND ") + f25,
             QStringLiteral("(") + codigos1 + QStringLiteral(") AND ") + f25, vinculadas,
             vinculadas},
            {2, s2, s2, s2, QString()},
            {3,
             f25 + QStringLiteral(" AND P.VINGRUPO LIKE '26%' AND P.VINGRUPO NOT LIKE '263%' AND "
                                  "(P.CODRE LIKE '17580111' OR P.CODRE LIKE '17580121')"),
             f25 + QStringLiteral(" AND P.VINGRUPO LIKE '26%' AND P.VINGRUPO NOT LIKE '263%' AND "
                                  "(P.CODRE LIKE '17580111' OR P.CODRE LIKE '17580121')"),
             s3, s3},
            {4,
             f25 + QStringLiteral(" AND P.VINGRUPO LIKE '263%' AND (") +
                 ou({"13210011", "13210021", "13210031"}) + QLatin1Char(')'),
             f25 + QStringLiteral(" AND P.VINGRUPO LIKE '263%' AND (") +
                 ou({"13210011", "13210021", "13210031"}) + QLatin1Char(')'),
             s4, QString()},
        };
    } else {
        const QString codigos1 = ou({"172135%", "17610200%", "17620200%", "21140100%", "21230100%",
                                     "24210200%", "24220200%", "24710200%", "24720200%"});
        const QString vinculadas =
            QStringLiteral("(") +
            ou({"200%", "210%", "220%", "230%", "240%"}, QStringLiteral("P.VINGRUPO")) +
            QStringLiteral(") AND P.VINCODIGO NOT LIKE '000%' AND ") + f25;
        const QString s2v =
            QStringLiteral(" AND P.VINGRUPO NOT LIKE '26%' AND P.VINGRUPO LIKE '2%'");
        const QString s3 =
            QStringLiteral("(P.CODRE LIKE '172401%' OR P.CODRE LIKE '172402%') AND ") + f25;
        // The earlier coding's sections follow the same shape: sections 2 and 4 have no deduction,
        // and section 1's realized and deduction conditions differ by the extra NOT LIKE terms.
        secoes = {
            {1,
             QStringLiteral("P.VINGRUPO LIKE '2%' AND P.VINGRUPO NOT LIKE '26%' AND (") + codigos1 +
                 QStringLiteral(") AND ") + f25,
             QStringLiteral("(") + codigos1 + QStringLiteral(") AND ") + f25,
             vinculadas +
                 QStringLiteral(" AND P.CODRE NOT LIKE '1321%' AND P.CODRE NOT LIKE '1325%'"),
             vinculadas},
            {2, f125 + QStringLiteral(" AND P.CODRE LIKE '13250105'"),
             f125 + QStringLiteral(" AND P.CODRE LIKE '13250105'"),
             f125 + QStringLiteral(" AND (") + ou({"13250105%", "13250201%", "1325%"}) +
                 QLatin1Char(')') + s2v,
             QString()},
            {3, s3, s3,
             s3 + QStringLiteral(" AND P.VINGRUPO LIKE '26%' AND P.VINGRUPO NOT LIKE '263%'"),
             s3 + QStringLiteral(" AND P.VINGRUPO LIKE '26%' AND P.VINGRUPO NOT LIKE '263%'")},
            {4, f25 + QStringLiteral(" AND P.CODRE LIKE '13250102%'"),
             f25 + QStringLiteral(" AND P.CODRE LIKE '13250102%'"),
             QStringLiteral("P.CODRE LIKE '13250102%' AND ") + f25 +
                 QStringLiteral(" AND P.VINGRUPO LIKE '263%'"),
             QString()},
        };
    }
    // Each section gives three blocks, plus one for sections 1 and 3, so quadro2 appends 14 blocks
    // in either coding.
    for (const Secao &s : secoes) {
        const QString nome = QStringLiteral("Quadro 2, seção ") + QString::number(s.secao);
        // Same query layout as quadro1: "(account) AND (section condition) AND (P.DATAE <= fim)".
        // The section condition is parenthesized because several of them contain OR.
        const auto inclui = [&](const QString &coluna, const QString &conta,
                                const QString &condicao) {
            f.push_back({nome + QStringLiteral(", ") + coluna,
                         kPostings + QStringLiteral(" WHERE (") + conta +
                             QStringLiteral(") AND (") + condicao +
                             QStringLiteral(") AND (P.DATAE <= ") + fim + QLatin1Char(')')});
        };
        inclui(QStringLiteral("previsão"), previsao, s.previsao);
        // Section 2 picks atualizada2. This only makes a difference in the 2018 coding, where the
        // two strings differ.
        inclui(QStringLiteral("atualizada"), s.secao == 2 ? atualizada2 : atualizada, s.atualizada);
        inclui(QStringLiteral("realizada"), realizada, s.realizada);
        if (!s.deducao.isEmpty())
            inclui(QStringLiteral("deduções"), deducao, s.deducao);
    }
}

// Statement 3, printed by itself: both parts under every column, the exclusion clause on the
// expenditure columns.
void quadro3(std::vector<FiltroBloco> &f, const QString &fim) {
    // Starts with its own "  AND" so it can be appended straight after vinculo. It reads
    // D.MODALIDADE and the COALESCE over E and D, so it only works on the kDespesas joins.
    const QString exclusao = QStringLiteral(
        "  AND ((D.MODALIDADE <> 71) AND (D.MODALIDADE <> 73) AND (D.MODALIDADE <> 74))  AND "
        "(COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) not like '3.3.90.47.12%')");
    // Two parts, both requiring function 12 through the fallback chain. Part 1 takes subfunctions
    // 361 to 368 inclusive; part 2 takes 122, 128 or 306. Function and subfunction are compared
    // with numbers, which the numeric-compare test below exercises.
    const QStringList partes{
        QStringLiteral("(") + kFuncao + QStringLiteral(" = 12) AND (") + kSubfuncao +
            QStringLiteral(" >= 361) AND (") + kSubfuncao + QStringLiteral(" <= 368)"),
        QStringLiteral("(") + kFuncao + QStringLiteral(" = 12) AND ((") + kSubfuncao +
            QStringLiteral(" = 122) OR (") + kSubfuncao + QStringLiteral(" = 128) OR (") +
            kSubfuncao + QStringLiteral(" = 306))")};
    const QString vinculo = QStringLiteral(" AND (P.VINGRUPO LIKE '2%')");
    // INICIAL and ATUALIZADO filter on accounts only. The three execution columns also require a
    // linked group starting with '2' and the modality and category exclusion. The string literal
    // plus a QString produces a QString, so these concatenations compile.
    const std::vector<std::pair<QString, QString>> colunas{
        {"INICIAL", "P.BALCO LIKE '522110100'"},
        {"ATUALIZADO", "P.BALCO LIKE '5221%' AND P.BALCO NOT LIKE '52213%'"},
        {"EMPENHADO", "(P.BALCO LIKE '62213%' OR P.BALCO LIKE '853210000' OR P.BALCO LIKE "
                      "'853220000' OR P.BALCO LIKE '853230000' OR P.BALCO LIKE '853240000')" +
                          vinculo + exclusao},
        {"LIQUIDADO", "(P.BALCO LIKE '622130300' OR P.BALCO LIKE '622130400' OR P.BALCO LIKE "
                      "'853230000' OR P.BALCO LIKE '853240000')" +
                          vinculo + exclusao},
        {"PAGO", "(P.BALCO LIKE '622130400' OR P.BALCO LIKE '853240000')" + vinculo + exclusao},
    };
    // Two parts times five columns gives 10 blocks, named like "Quadro 3, parte 1, EMPENHADO". The
    // date term comes first and the part condition is not parenthesized as a whole, which is fine
    // because each part is a pure AND chain of parenthesized terms.
    for (int parte = 0; parte < 2; ++parte)
        for (const auto &[coluna, conta] : colunas)
            f.push_back({QStringLiteral("Quadro 3, parte %1, ").arg(parte + 1) + coluna,
                         kDespesas + QStringLiteral(" WHERE (P.DATAE <= ") + fim +
                             QStringLiteral(") AND ") + partes[parte] + QStringLiteral(" AND ") +
                             conta});
}

// Statement 4: every section, opening and movement.
void quadro4(std::vector<FiltroBloco> &f, const QString &fim) {
    // Prefers the bank account's linked group over the posting's own group. Section 6 writes the
    // COALESCE the other way round and prefers the posting's group.
    const QString vin = QStringLiteral("COALESCE(C.VINGRUPO, P.VINGRUPO) LIKE '2%'");
    const std::vector<std::pair<QString, QString>> secoes{
        {"1", "P.BALCO LIKE '111110100' AND " + vin},
        {"2", "(P.BALCO LIKE '111110200' OR P.BALCO LIKE '1111106%' OR P.BALCO LIKE '111111900' "
              "OR P.BALCO LIKE '111113000') AND " +
                  vin +
                  " AND NOT (COALESCE(C.VINGRUPO, P.VINGRUPO) LIKE '200%' AND "
                  "COALESCE(C.VINCODIGO, P.VINCODIGO) LIKE '003%')"},
        {"3", "P.BALCO LIKE '111115002' AND " + vin},
        {"4", "(P.BALCO LIKE '111115001' OR P.BALCO LIKE '111115003' OR P.BALCO LIKE "
              "'111115004') AND " +
                  vin},
        {"5", "P.BALCO LIKE '111115099' AND " + vin},
        {"6", "(P.BALCO LIKE '821110100' OR P.BALCO LIKE '82112%' OR P.BALCO LIKE '82113%') AND "
              "COALESCE(P.VINGRUPO, C.VINGRUPO) LIKE '2%' AND P.FONGRUPO IN "
              "('01','02','03','04','05','07')"},
        {"7", "P.BALCO LIKE '821110200' AND " + vin +
                  " AND P.FONGRUPO IN ('91','92','93','94','95','97')"},
    };
    // Each section gives an opening-balance block (P.IE <= 3) and a movement block (3 < P.IE < 33)
    // over the same condition. Seven sections give 14 blocks.
    for (const auto &[secao, condicao] : secoes) {
        for (const bool abertura : {true, false})
            f.push_back({QStringLiteral("Quadro 4, seção ") + secao +
                             (abertura ? QStringLiteral(", saldo anterior")
                                       : QStringLiteral(", movimento")),
                         kBancos + QStringLiteral(" WHERE (P.DATAE <= ") + fim +
                             QStringLiteral(") AND ") +
                             (abertura ? QStringLiteral("(P.IE <= 3)")
                                       : QStringLiteral("(P.IE > 3 AND P.IE < 33)")) +
                             QStringLiteral(" AND ") + condicao});
    }
}

// The statements built on Statement 3's rows: their rows taken to the postings, as
// expenditure committed (Statements 5, 5.1, 6 and 7).
void aplicacoes(std::vector<FiltroBloco> &f, const QString &fim) {
    // The shared start of every application query. It ends in "AND " so each condition in blocos
    // can be appended directly.
    const QString base = kDespesas + QStringLiteral(" WHERE (P.DATAE <= ") + fim +
                         QStringLiteral(") AND (") + kFuncao +
                         QStringLiteral(" = 12) AND (P.BALCO LIKE '62213%') AND ");
    // Also ends in "AND ", so a group filter such as magisterio can follow it directly.
    const QString fundeb = QStringLiteral("P.FONGRUPO IN ('02','05') AND ") + kSubfuncao +
                           QStringLiteral(" IN (361, 365, 366, 367, 368) AND ");
    // Wraps the OR chain over kCatec in parentheses so it can be ANDed after the group filters.
    const QString inativos =
        QStringLiteral("(") +
        ou({"3.1.90.08.03%", "3.1.90.08.07%", "3.1.90.08.11%", "3.1.90.09.02%", "3.1.90.13.42%",
            "3.1.90.13.52%", "3.1.90.92.02%", "3.1.90.92.06%", "3.1.90.94.03%", "3.1.91.13.42%",
            "3.1.91.13.52%", "3.1.91.92.02%", "3.1.91.92.06%", "3.1.91.94.03%", "3.3.90.09.02%"},
           kCatec) +
        QLatin1Char(')');
    // magisterio, magisterioAmplo and outras each end in " AND " and are always followed by a
    // kCatec term or inativos.
    const QString magisterio = QStringLiteral("P.VINGRUPO IN ('261','271','272') AND ");
    const QString magisterioAmplo =
        QStringLiteral("P.VINGRUPO IN ('261','271','272','275','276','277') AND ");
    const QString outras = QStringLiteral("P.VINGRUPO IN ('262','260','273','274') AND ");
    // Seventeen blocks: eight for 5 C, six for 5.1 B, two for 6 C and one for 7. Entries 5 C
    // "outras" and "21" write their group lists in full instead of using outras.
    const std::vector<std::pair<QString, QString>> blocos{
        {"Quadro 5 C, magistério", fundeb + magisterio + kCatec + " LIKE '_.1.%'"},
        {"Quadro 5 C, outras", fundeb + "P.VINGRUPO IN ('260','262','263','273','274')"},
        {"Quadro 5 C, 10", fundeb + magisterioAmplo + kCatec + " LIKE '3.1.90.01%'"},
        {"Quadro 5 C, 11", fundeb + magisterioAmplo + kCatec + " LIKE '3.1.90.03%'"},
        {"Quadro 5 C, 12", fundeb + magisterio + inativos},
        {"Quadro 5 C, 20", fundeb + outras + kCatec + " LIKE '3.1.90.01%'"},
        {"Quadro 5 C, 21",
         "P.FONGRUPO IN ('02','05') AND P.VINGRUPO IN ('262','260','265','273','274') AND " +
             kCatec + " LIKE '3.1.90.03%'"},
        {"Quadro 5 C, 22", fundeb + outras + inativos},
        {"Quadro 5.1 B, magistério", "P.VINGRUPO LIKE '251%'"},
        {"Quadro 5.1 B, outras", "(P.VINGRUPO LIKE '252%' OR P.VINGRUPO LIKE '250%' OR "
                                 "P.VINGRUPO LIKE '253%')"},
        {"Quadro 5.1 B, 10", "P.VINGRUPO LIKE '251%' AND " + kCatec + " LIKE '3.1.90.01%'"},
        {"Quadro 5.1 B, 11", "P.VINGRUPO LIKE '251%' AND " + kCatec + " LIKE '3.1.90.03%'"},
        {"Quadro 5.1 B, 20", "(P.VINGRUPO LIKE '252%' OR P.VINGRUPO LIKE '250%' OR P.VINGRUPO "
                             "LIKE '253%') AND " +
                                 kCatec + " LIKE '3.1.90.01%'"},
        {"Quadro 5.1 B, 21", "(P.VINGRUPO LIKE '252%' OR P.VINGRUPO LIKE '250%' OR P.VINGRUPO "
                             "LIKE '253%') AND " +
                                 kCatec + " LIKE '3.1.90.03%'"},
        {"Quadro 6 C, educação infantil",
         "P.FONGRUPO IN ('01','03','04') AND ((P.VINGRUPO = '200' AND " + kSubfuncao +
             " IN (122, 365)) OR (P.VINGRUPO IN ('210','211','212','213') AND " + kSubfuncao +
             " IN (122, 365, 366, 367, 368)) OR (P.VINGRUPO IN ('240','241') AND " + kSubfuncao +
             " = 367))"},
        {"Quadro 6 C, ensino fundamental",
         "P.FONGRUPO IN ('01','03','04') AND ((P.VINGRUPO = '200' AND " + kSubfuncao +
             " IN (361, 366, 367)) OR (P.VINGRUPO IN ('220','221') AND " + kSubfuncao +
             " IN (122, 361, 366, 367, 368)))"},
        {"Quadro 7, despesa vinculada",
         "(P.VINGRUPO IN ('200','210','220','230','240') OR P.VINGRUPO LIKE '25%' OR P.VINGRUPO "
         "LIKE '26%') AND P.VINCODIGO <> '000'"},
    };
    // Every entry becomes base plus its condition, so all of them inherit function 12, account
    // '62213%' and the date bound.
    for (const auto &[nome, condicao] : blocos)
        f.push_back({nome, base + condicao});

    // Statement 6's financial income and Statement 7's resources, from Statement 2's rows.
    f.push_back({QStringLiteral("Quadro 6 C, rendimentos do ensino infantil"),
                 kPostings +
                     QStringLiteral(" WHERE P.BALCO LIKE '6212%' AND P.FONGRUPO = '01' "
                                    "AND P.VINGRUPO = '211' AND P.DATAE <= ") +
                     fim});
    // The same query as the one above, for linked group '221' instead of '211'.
    f.push_back({QStringLiteral("Quadro 6 C, rendimentos do ensino fundamental"),
                 kPostings +
                     QStringLiteral(" WHERE P.BALCO LIKE '6212%' AND P.FONGRUPO = '01' "
                                    "AND P.VINGRUPO = '221' AND P.DATAE <= ") +
                     fim});
    // Bounded by P.IE <= 3 and the linked groups only, with no DATAE term.
    f.push_back({QStringLiteral("Quadro 7, saldo de exercícios anteriores"),
                 kBancos + QStringLiteral(" WHERE P.BALCO LIKE '821110200' AND P.IE <= 3 AND "
                                          "(P.VINGRUPO IN ('200','210','220','230','240') OR "
                                          "P.VINGRUPO LIKE '25%' OR P.VINGRUPO LIKE '26%')")});
    // Filters on C.VINGRUPO and C.VINCODIGO directly rather than through COALESCE. Only postings
    // whose CONTA matches a DESCON row can count, because NULL fails both IN and <>.
    f.push_back({QStringLiteral("Quadro 7, disponível vinculado"),
                 kBancos +
                     QStringLiteral(" WHERE P.BALCO LIKE '1111%' AND C.VINGRUPO IN "
                                    "('200','210','220','230','240') AND C.VINCODIGO <> "
                                    "'000' AND P.DATAE <= ") +
                     fim});
}

// Statement 5.1's opening balance and Statement 8's transfers, each one query of its own.
void consultasProprias(std::vector<FiltroBloco> &f, int ano, const QString &fim) {
    // Written against CONDIA_TCE alone, with P.CDFUNCAO and no fallback. Its date bound is 31
    // January of ano rather than fim.
    f.push_back(
        {QStringLiteral("Quadro 5.1 A, saldo remanescente"),
         QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE P WHERE (P.BALCO LIKE '89211%')   AND "
                        "(P.CDFUNCAO = 12)   AND (P.DATAE <= '31.01.") +
             QString::number(ano) +
             QStringLiteral("')   AND (P.IE <= 3)   AND (P.VINGRUPO LIKE '250%' OR P.VINGRUPO "
                            "LIKE '251%' OR P.VINGRUPO LIKE '252%' OR P.VINGRUPO LIKE '253%') ")});
    // Uses the same accounts as quadro4 section 2 and the same movement range, restricted to
    // postings with a positive debit.
    f.push_back(
        {QStringLiteral("Quadro 8, repasses"),
         kBancos +
             QStringLiteral(" WHERE ((P.BALCO LIKE '111110200') OR (P.BALCO LIKE '1111106%') "
                            "OR (P.BALCO LIKE '111111900') OR (P.BALCO LIKE '111113000')) AND "
                            "(P.IE > 3 AND P.IE < 33) AND (P.DATAE <= ") +
             fim +
             QStringLiteral(") AND (COALESCE(C.VINGRUPO, P.VINGRUPO) LIKE '2%') AND "
                            "P.DEBIT > 0")});
}

} // namespace

// For ano 2019, fim is "'31.03.2019'", quotes included, and it is pasted into each query as a date
// literal. The flag reaches quadro1 and quadro2 only. The result holds 83 blocks in either coding:
// 22, 14, 10, 14, 21 and 2.
std::vector<FiltroBloco> filtrosDosQuadros(int ano, bool codificacao2018) {
    const QString fim = QStringLiteral("'31.03.") + QString::number(ano) + QLatin1Char('\'');
    std::vector<FiltroBloco> f;
    quadro1(f, codificacao2018, fim);
    quadro2(f, codificacao2018, fim);
    quadro3(f, fim);
    quadro4(f, fim);
    aplicacoes(f, fim);
    consultasProprias(f, ano, fim);
    return f;
}

} // namespace demotest
