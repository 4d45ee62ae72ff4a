#pragma once

#include "platform/dataset/client_dataset.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

class Tdm;

// What the user typed into the account query window; empty texts and null dates add nothing.
struct FiltroConsultaContas {
    QString conta; // accounts (BALCO) beginning with it
    QString catec; // economic category of the commitment beginning with it
    QDate dataIni; // both dates, or no date condition
    QDate dataFim;
    QString funcao; // a number
    QString sub1;   // both subfunctions (numbers), or no subfunction condition
    QString sub2;
    QString fon;       // fund group beginning with it
    QString vinGrupo;  // application group beginning with it
    QString vinCodigo; // application code beginning with it
};

// The postings grouped by account, date, function, subfunction, fund and application group,
// application and category, with the credit-minus-debit balance of each group. The typed
// texts travel as bound values, never as SQL text, so that a quote or a comment typed into a
// field is only looked for; a text that is not a number where a number is wanted makes the
// server refuse the query.
class ConsultaContas {
public:
    // The query text with its values, in the order of the placeholders.
    struct Consulta {
        QString sql;
        QVariantList parametros;
    };
    static Consulta monta(const FiltroConsultaContas &filtro);

    // Why the filter cannot be asked, before the database is: a function or subfunction that is
    // not a whole number ("Função deve ser numérica."), a start date after the end date. The
    // message and the window's field to focus; nullopt when it can be asked.
    struct Recusa {
        QString mensagem;
        QString campo; // "edFuncao", "edSub1", "edSub2", "evDtINI"
    };
    static std::optional<Recusa> recusa(const FiltroConsultaContas &filtro);

    // Makes the result dataset's fields (BALCO, DATAE, FUNCAO, SUBFUNCAO, FONGRUPO, VINGRUPO,
    // VINCODIGO, CATEC, NOME, EMPENHADO), empty and closed.
    static void preparaResultado(ds::ClientDataSet &cds);
    // Closes the result dataset, so that a failing query leaves it empty, then runs the query
    // into it and leaves it open on its first row.
    static void abre(Tdm &tdm, ds::ClientDataSet &cds, const FiltroConsultaContas &filtro);
    // The grand total of the result (SUM(EMPENHADO)).
    static double total(const ds::ClientDataSet &cds);
};
