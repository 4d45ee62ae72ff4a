#pragma once

#include <QDate>
#include <QString>

// The name (without extension) the windows suggest for a report saved to a file: what it is,
// its period and its unit, so that the quarters of one statement do not overwrite each other:
// "Quadro5_2019-T4_R$1", "Indices_2019_R$1000", "Quadro1_2019-10-01_a_2019-11-15_R$1". A whole
// quarter is written as such, a whole year as the year.
QString NomeArquivoRelatorio(const QString &relatorio, const QDate &de, const QDate &ate,
                             int unidade);

// `nome` with every character a file system refuses (Windows' \ / : * ? " < > | and control
// characters) replaced by "-", and the blanks and dots a name may not end with dropped.
QString NomeSeguroParaArquivo(const QString &nome);
