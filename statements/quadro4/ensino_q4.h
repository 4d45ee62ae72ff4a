#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

class Impressao;

// Statement 4, financial movement of education: for every entity, the money of the education
// bank accounts (part 1) and of the resources available by source (part 2), from the start
// of the year up to the end date. Statement 7 runs it too.
class TEnsinoQ4 {
public:
    static VariaveisPeriodo periodo;

    // Fills the dataset with the whole statement for the period variables in force, and writes
    // the statement cache file (the dataset as handed over, before any row) first; its queries
    // are asked in the print.
    static void GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS);
    // Every grouped query GeraQuadro asks with the period variables `p`.
    static QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p);

    // Merges the rows of one section (part 1: sections 1 to 5; part 2: sections 6 and 7).
    static void IncluiLinhas(Impressao &impressao, int QUADRO, int SEQ, const QString &grupo,
                             const QString &titulo, const FiltroConsulta &filtroSaldo,
                             const FiltroConsulta &filtroMovimento, ds::ClientDataSet &CDS);

    // The WHERE of a section: the opening balance (IE up to 3) or the movement, up to the end
    // date of `p`.
    static FiltroConsulta filtro(int SEQ, bool abertura, const VariaveisPeriodo &p);
};
