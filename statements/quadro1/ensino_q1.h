#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

class Impressao;

// Statement 1, tax revenues: the base of the education-spending calculation. Its rows are read
// by other statements ("SEQ = 0061", "SEQ = 0050"...).
class TEnsinoQ1 {
public:
    static VariaveisPeriodo periodo;

    // Fills the dataset with the whole statement for the period variables in force, its
    // queries asked in the print.
    static void GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS);
    // Every grouped query GeraQuadro asks with the period variables `p`.
    static QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p);

    // The WHERE of one detail group: value column and row, in the coding given, up to the end
    // date of `p`; empty when the column has no filter there.
    enum class Coluna { Previsao, Atualizado, Realizado, Deducao };
    static FiltroConsulta filtro(Coluna coluna, int seq, bool codificacao2018,
                                 const VariaveisPeriodo &p);
};
