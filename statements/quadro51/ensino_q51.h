#pragma once

#include "engine/executor_consultas.h"
#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

#include <QDate>
#include <QString>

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
    static void GeraQuadroA(ds::ClientDataSet &CDS);
    static void GeraQuadroB(ds::ClientDataSet &CDS);
    static void GeraQuadroC(ds::ClientDataSet &CDS);

    // The opening balance of the FUNDEF money, up to its one bound value: the 31st of January
    // of the fiscal year, whatever the period.
    static QString consultaSaldo();
    static QDate dataSaldo(); // from the fiscal-year text; EnsinoError when it is no year
    // The same balance as a grouped query without groups, for the postings behind it.
    static ConsultaAgrupada consultaSaldoAgrupada();
};
