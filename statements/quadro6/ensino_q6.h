#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

class Impressao;

// Statement 6, own-resource applications: the tax-revenue base of education (part A), the
// constitutional minimum of 25% of it (part B) and the education expenses paid from own
// resources, each with its percentage of the base (part C). It runs Statements 1, 2, 3 and
// parts B and C of 5 with its own period; Statement 9 runs its three parts.
class TEnsinoQ6 {
public:
    static VariaveisPeriodo periodo;

    // Every grouped query the three parts ask with the period variables `p`: those of the
    // statements they run (1, 2, 3 and parts B and C of 5), which are Statement 5's.
    static QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p);

    // The revenue base part A leaves for parts B and C (own revenues and the Union's and the
    // State's transfers, before rounding): 0 when the program starts, kept until part A runs
    // again.
    static double ReceitaImpostosPrevista;
    static double ReceitaImpostosArrecadada;

    // Each writes its cache file (QUELVARQ6A.XML, ...B, ...C) before any row; they run in the
    // order A, B, C.
    static void GeraQuadroA(Impressao &impressao, ds::ClientDataSet &CDS);
    static void GeraQuadroB(Impressao &impressao, ds::ClientDataSet &CDS);
    static void GeraQuadroC(Impressao &impressao, ds::ClientDataSet &CDS);
};
