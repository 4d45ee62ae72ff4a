#pragma once

#include <QString>

// Where a posting's function and subfunction come from: its own columns, else the budget
// line's (DESDIS D), else the commitment's programme code (DESPES E). Statement 3 groups and
// filters on them and the account query shows and filters them; one text for both, so that
// the query shows what the statement counts.
inline const QString kExpressaoFuncao =
    QStringLiteral("COALESCE(P.CDFUNCAO,    D.FUNCAO,    SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2))");
inline const QString kExpressaoSubfuncao =
    QStringLiteral("COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3))");
