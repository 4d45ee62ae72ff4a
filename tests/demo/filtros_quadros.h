#pragma once

// The account filters of the statements, as the statements write them, reduced to one query
// per block: each must find postings in the demo database of its coding.

#include <QString>
#include <QStringList>

#include <vector>

namespace demotest {

struct FiltroBloco {
    QString nome;
    QString sql; // SELECT COUNT(*) ...
};

// The blocks of every statement for the 2018 coding (true) or the earlier one (false), over
// the first quarter of `ano`.
std::vector<FiltroBloco> filtrosDosQuadros(int ano, bool codificacao2018);

} // namespace demotest
