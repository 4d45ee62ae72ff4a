#pragma once

#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

// Statement 1, tax revenues: the base of the education-spending calculation. Its rows are read
// by other statements ("SEQ = 0061", "SEQ = 0050"...).
class TEnsinoQ1 {
public:
    static VariaveisPeriodo periodo;

    // Fills the dataset with the whole statement for the period variables in force.
    static void GeraQuadro(ds::ClientDataSet &CDS);

    // The WHERE text of one detail group: value column and row, in the coding in force.
    enum class Coluna { Previsao, Atualizado, Realizado, Deducao };
    static QString filtro(Coluna coluna, int seq, bool codificacao2018);
};
