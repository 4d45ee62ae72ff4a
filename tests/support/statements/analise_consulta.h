#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The tests' reading of a query's text: whether it gives on the summed postings
// (AgregadoLancamentos, in a BaseRascunho) what it gives on the postings themselves. One SELECT
// over CONDIA_TCE (once, with an alias) joined (never listed after a comma) only to the master
// tables that are copied; grouped or summing, so that no posting is a row of its own; the
// amounts only as SUM(alias.DEBIT) and SUM(alias.CREDI), no other aggregate and no window;
// DATAE only compared, as `alias.DATAE <op> 'dd.mm.yyyy'` or `alias.DATAE <op> ?` bound to a
// date, so that the date class of each row answers the comparison; MES likewise only as
// `alias.MES <op> 'text'`; no column the sums do not have, and none of `colunasNaoLidas`, the
// key columns the reading of the postings left out; no quoted name but a result's own (after
// AS); and, when the reading kept only the accounts starting with `contasLidas`, a WHERE that
// keeps only rows of those accounts (`alias.BALCO LIKE 'text'` where the text starts with one of
// them, in a condition every row of the answer meets). The program itself never reads a query's
// text: its builders mark the queries (consulta_agrupada.h), and the tests check each mark with
// this reading (forma_consulta.h).
struct AnaliseConsulta {
    bool suportada = false;
    QString motivo;             // why not, for the tests
    QSet<QString> tabelas;      // master tables named
    QList<QDate> datas;         // the dates DATAE is compared with
    QStringList meses;          // the texts MES is compared with
    bool colunaNaoLida = false; // refused for a column the reading left out
    bool contaNaoLida = false;  // refused for rows of accounts the reading left out
};

AnaliseConsulta analisaConsulta(const QString &sql, const QVariantList &parametros,
                                const QStringList &tabelasCopiaveis,
                                const QStringList &colunasNaoLidas = {},
                                const QStringList &contasLidas = {});
