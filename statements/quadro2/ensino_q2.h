#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

class Impressao;

// Statement 2, earmarked revenues: part 1 the revenues earmarked for education other than
// FUNDEB, part 2 FUNDEB, each with a transfers section and a financial-investments section.
// Other statements read its sections ("QUADRO = 2 AND SEQ = 0003").
class TEnsinoQ2 {
public:
    static VariaveisPeriodo periodo;

    // Fills the dataset with the whole statement for the period variables in force (only the
    // end date and the unit divisor are read), its queries asked in the print. The forecast
    // basis ("O" by budget, "C" by collection schedule) is the configured one; no figure
    // depends on it.
    static void GeraQuadro(Impressao &impressao, ds::ClientDataSet &CDS,
                           const QString &base = QStringLiteral("O"));
    // Every grouped query GeraQuadro asks with the period variables `p`.
    static QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p);

    // The rows of one section, merged into the dataset (see IncluiLinhasQuadro2), with the
    // unit divisor of the period variables.
    static void IncluiLinhas(Impressao &impressao, int QUADRO, int SEQ, const QString &titulo,
                             const FiltroConsulta &filtroPrevisao,
                             const FiltroConsulta &filtroAtualizado,
                             const FiltroConsulta &filtroRealizado,
                             const FiltroConsulta &filtroDeducao, ds::ClientDataSet &cds);

    // The WHERE of one value column of one section (1 to 4), in the coding given, with the end
    // date of `p`.
    enum class Coluna { Previsao, Atualizado, Realizado, Deducao };
    static FiltroConsulta filtro(Coluna coluna, int secao, bool codificacao2018,
                                 const VariaveisPeriodo &p);
};
