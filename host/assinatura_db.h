#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/db/connection.h"

#include <QString>

// The signature record as the reports and the signatures window reach it: the stored document
// of the database of `conexao` in the shared data module's signature dataset `assinatura`.

// Makes sure the record is there: without a stored document the signature dataset is made
// empty and opened; then the stored document, if any, is loaded into it.
void GaranteAssinatura(db::Connection &conexao, ds::ClientDataSet &assinatura);

// The entity code as COD_EMPRESA stores it: an integer text without leading zeros ("0007"
// gives "7"). Throws EnsinoError when the code is not an integer.
QString CodigoEmpresaAssinatura(const QString &codEmp);

// Loads the signatures and leaves the signature dataset filtered on the entity, whose record,
// if any, is then the current one. False for a blank code (the report keeps its signature
// blocks hidden); throws EnsinoError for a code that is not an integer.
bool VerificaAssinaturaEntidade(db::Connection &conexao, ds::ClientDataSet &assinatura,
                                const QString &codEmp);
