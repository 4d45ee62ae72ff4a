#pragma once

#include "engine/periodo.h"
#include "platform/dataset/client_dataset.h"

#include <QString>

// Statement 2, earmarked revenues: part 1 the revenues earmarked for education other than
// FUNDEB, part 2 FUNDEB, each with a transfers section and a financial-investments section.
// Other statements read its sections ("QUADRO = 2 AND SEQ = 0003").
class TEnsinoQ2 {
public:
    static VariaveisPeriodo periodo;

    // Fills the dataset with the whole statement for the period variables in force (only the
    // end date and the unit divisor are read). The forecast basis ("O" by budget, "C" by
    // collection schedule) is the configured one; no figure depends on it.
    static void GeraQuadro(ds::ClientDataSet &CDS, const QString &base = QStringLiteral("O"));

    // The rows of one section, merged into the dataset (see IncluiLinhasQuadro2), with the
    // unit divisor of the period variables.
    static void IncluiLinhas(int QUADRO, int SEQ, const QString &titulo,
                             const QString &filtroPrevisao, const QString &filtroAtualizado,
                             const QString &filtroRealizado, const QString &filtroDeducao,
                             ds::ClientDataSet &cds);

    // The WHERE text of one value column of one section (1 to 4), in the coding given, with
    // the end date of the period variables.
    enum class Coluna { Previsao, Atualizado, Realizado, Deducao };
    static QString filtro(Coluna coluna, int secao, bool codificacao2018);
};
