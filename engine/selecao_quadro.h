#pragma once

#include "platform/dataset/client_dataset.h"

#include <QString>

#include <initializer_list>

class Impressao;

// How a statement reads the rows of another statement's dataset: a filter expression in the
// dataset's own language ("QUADRO = 2 AND SEQ = 0003", "CATEC = '3.1.90.11*'"), switched on,
// then a field added up or read. The filter stays on the dataset afterwards.

// The rows read are kept as sources when the print collects them (ColetaDeFontes).

// The field added up over the rows that pass (NULL counts as 0); 0 when none passes.
double SomaSelecao(Impressao &impressao, ds::ClientDataSet &cds, const QString &filtro,
                   const QString &campo);

// The field of the first row that passes; 0 when none passes or the field is NULL.
double ValorPrimeiraSelecao(Impressao &impressao, ds::ClientDataSet &cds, const QString &filtro,
                            const QString &campo);

// The conditions joined by AND, in their order ("A AND B AND C").
QString CondicoesE(std::initializer_list<QString> condicoes);
