#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

#include <QString>
#include <QStringList>

class Impressao;

// Statement 5, FUNDEB applications: the FUNDEB revenues and the minimum applications they
// call for (part A), the transfers received against the retentions made (part B) and the
// FUNDEB-financed expenditure with its deductions, net amounts and percentages (part C).
// It runs Statements 1, 2 and 3 with its own period and adds up rows of their datasets;
// Statements 6 and 9 run its parts in turn.
class TEnsinoQ5 {
public:
    static VariaveisPeriodo periodo;

    // Every grouped query the three parts ask with the period variables `p`: those of
    // Statements 1, 2 and 3, which they run.
    static QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p);

    // The FUNDEB bases that part A leaves for part C's percentages: 0 when the program starts,
    // kept until part A runs again.
    static double ReceitaFundebPrevista;                    // part A row 4, forecast
    static double ReceitaFundebArrecadada;                  // part A row 4, collected
    static double ReceitaFundebArrecadadaSemArredondamento; // the same before rounding

    static void GeraQuadroA(Impressao &impressao, ds::ClientDataSet &CDS);
    // Writes QUELVARQ5B.XML (the part's empty layout) before any row.
    static void GeraQuadroB(Impressao &impressao, ds::ClientDataSet &CDS);
    // Reads the bases of the last part A run for its percentages.
    static void GeraQuadroC(Impressao &impressao, ds::ClientDataSet &CDS);


    // Captions of the difference row of part B.
    static QString rotuloPerda() { return QStringLiteral("Recebido - Retido: (PERDA)"); }
    static QString rotuloGanho() { return QStringLiteral("Recebido - Retido: (GANHO)"); }
};
