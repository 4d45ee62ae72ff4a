#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

class Impressao;

// Statement 7, earmarked-resource applications: for every earmarked resource of the education
// links (source group, link group, link code), what was collected in the year and carried from
// earlier years against what was committed, liquidated and paid with it, and the cash left. It
// queries nothing itself: it merges rows of Statements 2, 4 and 3 with its own period.
// Statement 9 runs it too.
class TEnsinoQ7 {
public:
    static VariaveisPeriodo periodo;

    // Every grouped query GeraQuadro asks with the period variables `p`: those of Statements
    // 2, 4 and 3, which it runs.
    static QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p);

    // Fills the dataset (fourteen fields; rows in append order, no index) and rewrites
    // QUELVARQ2.XML with the Statement 2 dataset it reads.
    static void GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS);

    // The selections of the called statements' rows, as the statement writes them.
    static QString filtroArrecadado();    // Statement 2, part 1, transfers
    static QString filtroSaldoAnterior(); // Statement 4, part 2, earlier years
    static QString filtroDespesa();       // Statement 3, every part
    static QString filtroDisponivel();    // Statement 4, every part
};
