#pragma once

#include "platform/dataset/client_dataset.h"

#include <QString>
#include <QVariant>

// The two small tables that Statements 5 and 6 print beside each other above their
// expenditure: the revenues with their updated forecast and collection, and a result block
// whose rows carry their own captions. Rows keep the order in which they are appended.

// ORDEM, GRUPO (80), SUBGRUPO (80), TITULO (80), VALOR1, VALOR2. Closes the dataset, adds the
// definitions when it has none (creating it), and opens it.
void CriaLayoutBlocoReceitas(ds::ClientDataSet &cds);
void AcrescentaBlocoReceitas(ds::ClientDataSet &cds, int ordem, const QString &grupo,
                             const QString &subgrupo, const QString &titulo, double valor1,
                             double valor2);

// ORDEM, GRUPO (80), COLUNA1 (80), COLUNA2 (80), VALOR1, VALOR2. A NULL QVariant leaves the
// field NULL.
void CriaLayoutBlocoApuracao(ds::ClientDataSet &cds);
void AcrescentaBlocoApuracao(ds::ClientDataSet &cds, int ordem, const QString &grupo,
                             const QVariant &coluna1, const QVariant &coluna2,
                             const QVariant &valor1, const QVariant &valor2);
