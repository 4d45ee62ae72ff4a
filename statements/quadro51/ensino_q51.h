#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

#include <QDate>
#include <QString>

class Impressao;

// Statement 5.1, prior-year FUNDEF balance applications: the balance still to be applied and
// the year's financial income on it (part A), what the year spent from it (part B) and the
// balance left pending (part C). Statement 9 runs part A.
class TEnsinoQ51 {
public:
    static VariaveisPeriodo periodo;

    // Carried from part to part: 0 when the program starts, kept until the part that sets
    // them runs again.
    static double ReceitaFundefAplicar;   // part A row 3 before rounding
    static double EmpenhadoFundefLiquido; // part B row 30, net committed, before rounding

    // Each writes its cache file (QUELVARQ51A.XML, ...B, ...C) before any row.
    static void GeraQuadroA(Impressao &impressao, ds::ClientDataSet &CDS);
    static void GeraQuadroB(Impressao &impressao, ds::ClientDataSet &CDS);
    static void GeraQuadroC(Impressao &impressao, ds::ClientDataSet &CDS);

    // Every grouped query the three parts ask with the period variables `p`.
    static QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p);

    // The opening balance of the FUNDEF money, one row without groups, up to its one bound
    // value: the 31st of January of the fiscal year of `p`, whatever the period.
    static ConsultaAgrupada consultaSaldo(const VariaveisPeriodo &p);
    // From the fiscal-year text; EnsinoError when it is no year.
    static QDate dataSaldo(const VariaveisPeriodo &p);
};
