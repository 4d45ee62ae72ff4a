#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace testsupport {

// One posting of CONDIA_TCE for a fixture; columns left empty are stored as NULL.
struct Lancamento {
    QString balco;
    QString codre;
    QDate data = QDate(2019, 1, 15);
    double debito = 0;
    double credito = 0;
    QVariant ug = 1;
    QString fongrupo;
    QString vingrupo;
    QString vincodigo;
    QVariant fichaDes;
    QVariant pkemp;
    QString cdcatec;
    QVariant cdfuncao;
    QVariant cdsubfuncao;
    QVariant ie;
    QString conta;
    QString contaXml;
    QString dvContaXml;
};

// Inserts the posting (DATAE at midnight, MES from the date, amounts exact to the cent).
void insere(db::Connection &c, const Lancamento &l);

// The client record: one CADCLI row for the fiscal year.
void insereCliente(db::Connection &c, const QString &ano, int empresa = 1,
                   const QString &municipio = QStringLiteral("Prefeitura Municipal de São Tomé"));

// A revenue of RECTAB by its dotted code ("1112.01.11.00").
void insereReceita(db::Connection &c, const QString &codigoPontuado, const QString &nome);

} // namespace testsupport
