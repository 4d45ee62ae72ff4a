#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Whether a query gives on the summed postings (AgregadoLancamentos, in a BaseRascunho) what
// it gives on the postings themselves, read from its text: one SELECT over CONDIA_TCE (once,
// with an alias) joined only to the master tables that are copied; the amounts only as
// SUM(alias.DEBIT) and SUM(alias.CREDI), no other aggregate; DATAE only compared, as
// `alias.DATAE <op> 'dd.mm.yyyy'` or `alias.DATAE <op> ?` bound to a date, so that the date
// class of each row answers the comparison; MES likewise only as `alias.MES <op> 'text'`;
// none of `colunasNaoLidas`, the key columns the reading of the postings left out; and, when the
// reading kept only the accounts starting with `contasLidas`, a WHERE that keeps only rows of
// those accounts (`alias.BALCO LIKE 'text'` where the text starts with one of them, in a
// condition every row of the answer meets). Anything else is refused and the query runs on the
// host's database as written.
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
