#pragma once

#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

#include <QString>
#include <QStringList>

// Statement 5, FUNDEB applications: the FUNDEB revenues and the minimum applications they
// call for (part A), the transfers received against the retentions made (part B) and the
// FUNDEB-financed expenditure with its deductions, net amounts and percentages (part C).
// It runs Statements 1, 2 and 3 with its own period and adds up rows of their datasets;
// Statements 6 and 9 run its parts in turn.
class TEnsinoQ5 {
public:
    static VariaveisPeriodo periodo;

    // The FUNDEB bases that part A leaves for part C's percentages: 0 when the program starts,
    // kept until part A runs again.
    static double ReceitaFundebPrevista;                    // part A row 4, forecast
    static double ReceitaFundebArrecadada;                  // part A row 4, collected
    static double ReceitaFundebArrecadadaSemArredondamento; // the same before rounding

    static void GeraQuadroA(ds::ClientDataSet &CDS);
    // Writes QUELVARQ5B.XML (the part's empty layout) before any row.
    static void GeraQuadroB(ds::ClientDataSet &CDS);
    // Reads the bases of the last part A run for its percentages.
    static void GeraQuadroC(ds::ClientDataSet &CDS);

    // The posting columns the queries of the three parts, and of Statements 1, 2 and 3 they
    // run, filter and group on (AgregadoLancamentos::colunasChave()).
    static QStringList colunasDosLancamentos() {
        return {
            QStringLiteral("BALCO"),     QStringLiteral("CODRE"),      QStringLiteral("MES"),
            QStringLiteral("FONGRUPO"),  QStringLiteral("VINGRUPO"),   QStringLiteral("VINCODIGO"),
            QStringLiteral("FICHA_DES"), QStringLiteral("PKEMP"),      QStringLiteral("CDCATEC"),
            QStringLiteral("CDFUNCAO"),  QStringLiteral("CDSUBFUNCAO")};
    }

    // Captions of the difference row of part B.
    static QString rotuloPerda() { return QStringLiteral("Recebido - Retido: (PERDA)"); }
    static QString rotuloGanho() { return QStringLiteral("Recebido - Retido: (GANHO)"); }
};
