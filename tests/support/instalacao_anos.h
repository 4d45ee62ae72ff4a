#pragma once

#include <QString>

namespace testsupport {

// Demo installations of 2017 (the earlier coding of revenues), 2018 and 2019 in `pasta`, with
// `lancamentos` postings each; returns the settings file, which names 2019.
QString CriaInstalacaoTresAnos(const QString &pasta, int lancamentos = 1500);

// Beside them, the yearly folder of `ano` holding a file that is no database. The folder of
// the installation's data: "dados/NORV_8/" under `pasta`.
void CriaAnoDanificado(const QString &pasta, int ano);
QString PastaDadosDemo(const QString &pasta);

} // namespace testsupport
