#pragma once

#include "engine/info_quadro.h"

#include <QList>
#include <QString>

// The ten statements in the order of the statement list, with the report module of each one
// that is built.
const QList<InfoQuadro> &CatalogoQuadros();
// The statement of an id as typed ("5.1" and "51" are the same); nullptr when unknown.
const InfoQuadro *ProcuraQuadro(const QString &id);

// The legal minimums at a glance: a report module of their own, outside the ten (the statement
// list and "todos" keep the ten); the batch tool knows them as "indices".
const InfoQuadro &InfoIndices();
// The legal minimums month by month, with the projection to 31 December: the batch tool knows
// them as "evolucao".
const InfoQuadro &InfoEvolucao();
