#pragma once

#include "host/tdm.h"

#include <QList>
#include <QString>

// The fiscal years of the host installation: one database per year, NORV<Ano>.FDB in the
// yearly folder ARQ<Ano> under Caminho_Base_Dados.

// The years whose database is there: in local mode the ARQ<Ano> folders holding their
// NORV<Ano>.FDB; in server mode (where the server's folders cannot be listed) the settings
// file's year and the nine before it whose database the server opens. Ascending.
QList<int> ExerciciosDaInstalacao();

// Opens `tdm` on the database of fiscal year `ano`, read-only, with that database's own client
// record (and so its own coding of revenues). Returns why the year cannot be read, empty when
// it can: no database, one the engine cannot open, or a client record of another year.
QString AbreExercicio(Tdm &tdm, int ano);
