#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

class Impressao;

// Statement 8, estimated ten-day transfer: the money moved into the education bank accounts
// up to the end of the period against 25% of the revenue collected (Statement 1's total).
// Four text rows: revenue, transfers, percentage, verdict.
class TEnsinoQ8 {
public:
    static VariaveisPeriodo periodo;

    // Fills the dataset (QUADRO, SEQ, TITULO, VALOR: values already formatted as text) for the
    // period variables in force; runs Statement 1 with the same period.
    static void GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS);

    // Every grouped query GeraQuadro asks with the period variables `p`.
    static QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p);

    // The transfers query, one row without groups; the end date of `p` is its one bound value.
    static ConsultaAgrupada consultaRepasses(const VariaveisPeriodo &p);

    // The statement's figures before they are written as text, in the unit of the period
    // variables: the revenue collected (Statement 1's total, unrounded), the transfers, and
    // the percentage as the statement stores it (rounded to cents; 0 when either amount is 0).
    struct Repasse {
        double receita = 0;
        double repasses = 0;
        double percentual = 0;
        bool atendeu = false; // neither amount 0 and the percentage 25 or more
    };
    static Repasse CalculaRepasse(Impressao &impressao);

    // The row texts as the statement writes them (default locale).
    static QString FormataMoeda(double valor);      // "#,##0.00": 1.234,57
    static QString FormataPercentual(double valor); // "0.00 %": 25,00 %
};
