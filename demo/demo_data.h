#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace demo {

struct DemoOptions {
    int ano = 2019;
    int lancamentos = 20000;
    bool indiceBalco = false;
    quint32 semente = 2019;
};

// Receives a line of progress ("Lançamentos: 200000 de 1000000").
using ProgressoDemo = std::function<void(const QString &)>;

// Fills every host table of an empty host database with a demo municipality: client record,
// logo, entities, bank accounts, registers and exactly `o.lancamentos` postings of the fiscal
// year `o.ano` (in the 2018 coding of revenues after 2017, in the earlier one before), the same
// ones for the same seed. With `o.indiceBalco` it also creates the index on CONDIA_TCE.BALCO.
// Runs in the caller's transaction if there is one, else in transactions of its own.
// Throws DemoError for options it cannot honour and db::DbError for database failures.
void preencheDadosDemo(db::Connection &c, const DemoOptions &o,
                       const ProgressoDemo &progresso = {});

// Creates a local-mode installation in `pasta`: NORV.INI and the database
// dados/NORV_8/ARQ<ano>/NORV<ano>.FDB filled by preencheDadosDemo. An existing database file
// is replaced only when `substitui` is true; otherwise DemoError. Returns the NORV.INI path.
QString criaInstalacaoDemo(const QString &pasta, const DemoOptions &o, bool substitui = false,
                           const ProgressoDemo &progresso = {});

} // namespace demo
