#pragma once

#include "engine/consulta_agrupada.h"

#include <QString>

namespace testsupport {

// The tests' check of a query its builder marked for the summed postings: why its text does not
// have the form the mark promises (analise_consulta.h), or names a master table, a date, a month,
// a key column or accounts the mark does not declare; empty when it has that form. An unmarked
// query is never refused: it goes to the host.
QString FormaRecusada(const ConsultaAgrupada &consulta);

} // namespace testsupport
