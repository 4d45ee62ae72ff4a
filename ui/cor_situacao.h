#pragma once

#include "statements/indices/dm_indices.h"
#include "statements/indices/indices_legais.h"

#include <QColor>

// A verdict's colour in the windows' tables, the same in every one: the report's green and red,
// and for "sem base" a grey that still reads on white.
inline QColor CorSemBase() {
    return QColor(0x59, 0x59, 0x59);
}

inline QColor CorDaSituacao(SituacaoIndice situacao) {
    return situacao == SituacaoIndice::SemBase ? CorSemBase() : TdmIndices::corDaSituacao(situacao);
}
