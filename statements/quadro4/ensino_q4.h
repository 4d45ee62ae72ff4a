#pragma once

#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

// Statement 4, financial movement of education: for every entity, the money of the education
// bank accounts (part 1) and of the resources available by source (part 2), from the start
// of the year up to the end date. Statement 7 runs it too.
class TEnsinoQ4 {
public:
    static VariaveisPeriodo periodo;

    // Fills the dataset with the whole statement for the period variables in force, and writes
    // the statement cache file (the dataset as handed over, before any row) first.
    static void GeraQuadro(ds::ClientDataSet &CDS);

    // Merges the rows of one section (part 1: sections 1 to 5; part 2: sections 6 and 7).
    static void IncluiLinhas(int QUADRO, int SEQ, const QString &grupo, const QString &titulo,
                             const QString &filtroSaldo, const QString &filtroMovimento,
                             ds::ClientDataSet &CDS);

    // The WHERE text of a section: the opening balance (IE up to 3) or the movement.
    static QString filtro(int SEQ, bool abertura);
};
