#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

class Impressao;

// Statement 9, the summary of the application in education: the revenues and the minimum
// applications they give rise to (part A, amounts as text), and the applications made with
// their percentages (part B). It computes nothing from the postings: it runs Statements 1, 5,
// 5.1, 6 and 7 with its own period and reads rows of their datasets.
class TEnsinoQ9 {
public:
    static VariaveisPeriodo periodo;

    // Every grouped query the two parts ask with the period variables `p`: those of the
    // statements they run (1, 5, 5.1, 6 and 7).
    static QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p);

    // The total of earmarked resources (collected plus carried over, Statement 7) that part A
    // leaves for part B's percentages: 0 when the program starts, kept until part A runs again.
    static double TotalRecursosVinculados;

    // Each writes its cache file (QUELVARQ9.XML, QUELVARQ9B.XML) before any row; part A runs
    // before part B. Part B builds Statement 6's part C, which it reads, in `quadro6C` when
    // given (for a caller that reads more of it), in a dataset of its own otherwise.
    static void GeraQuadroA(Impressao &impressao, ds::ClientDataSet &CDS);
    static void GeraQuadroB(Impressao &impressao, ds::ClientDataSet &CDS,
                            ds::ClientDataSet *quadro6C = nullptr);
};
