#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace demo {

// One row of CONDIA_TCE as the generator makes it. A null text, and a zero number where the
// comment says so, is written as NULL.
struct LancamentoDemo {
    QString balco;
    QString codre;
    QDate data;
    int ie = 0;
    qint64 debito = 0; // cents
    qint64 credito = 0;
    int ug = 0;
    QString conta;
    QString contaXml;
    QString dvContaXml;
    QString fonte;
    QString vinGrupo;
    QString vinCodigo;
    int ficha = 0; // 0: NULL
    int pkemp = 0; // 0: NULL
    QString catec;
    int funcao = 0;    // 0: NULL
    int subfuncao = 0; // 0: NULL
};

} // namespace demo
