#pragma once

#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

// Statement 6, own-resource applications: the tax-revenue base of education (part A), the
// constitutional minimum of 25% of it (part B) and the education expenses paid from own
// resources, each with its percentage of the base (part C). It runs Statements 1, 2, 3 and
// parts B and C of 5 with its own period; Statement 9 runs its three parts.
class TEnsinoQ6 {
public:
    static VariaveisPeriodo periodo;

    // The revenue base part A leaves for parts B and C (own revenues and the Union's and the
    // State's transfers, before rounding): 0 when the program starts, kept until part A runs
    // again.
    static double ReceitaImpostosPrevista;
    static double ReceitaImpostosArrecadada;

    // Each writes its cache file (QUELVARQ6A.XML, ...B, ...C) before any row; they run in the
    // order A, B, C.
    static void GeraQuadroA(ds::ClientDataSet &CDS);
    static void GeraQuadroB(ds::ClientDataSet &CDS);
    static void GeraQuadroC(ds::ClientDataSet &CDS);
};
