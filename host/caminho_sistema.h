#pragma once

#include <QString>

// The folder of the host installation named by a folder kind ("D" the yearly data folder,
// "B" the database folder as the server sees it, "DA2" the data folder of two years back...),
// from the NORV section of the host's settings file, read again on every call. The texts
// are the host's own (Windows-style for Windows-style settings); open files in them through
// CaminhoNativo. Throws EnsinoError when a folder it must make cannot be made, or when the
// year of a year kind is not a number. An unknown kind gives the empty text in server mode.
QString CaminhoSistema(const QString &kind);

// The same folder for another fiscal year of the installation (`ano` in the place of the
// settings file's Ano): where that year's database and data lie.
QString CaminhoSistemaDoAno(const QString &kind, const QString &ano);
