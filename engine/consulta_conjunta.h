#pragma once

#include "engine/consulta_agrupada.h"
#include "platform/db/query_result.h"

#include <QList>

// The passes of one row group (grouped queries that differ only in their amount, alias and
// filter) answered by one scan of the postings: one query whose amounts sum only the rows of
// their own filter and whose WHERE is the union of the filters. What the host is asked when no
// reading of the postings answers them.

// Whether the queries have that form: the same selection, origin and grouping, a WHERE each,
// amounts that are sums of plain columns, and no parameters.
bool FormaConjunta(const QList<ConsultaAgrupada> &consultas);

// The one query of the passes.
QString ConsultaConjunta(const QList<ConsultaAgrupada> &consultas);

// Each pass's answer, as its own query gives it, from the answer of the one query.
QList<db::QueryResult> SeparaConjunta(const db::QueryResult &conjunto,
                                      const QList<ConsultaAgrupada> &consultas);
