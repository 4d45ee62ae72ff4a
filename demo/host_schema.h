#pragma once

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

#include <QStringList>

namespace demo {

// The statements of an SQL script: split at ";" ending a line, comments and blank lines dropped.
QStringList splitSqlScript(const QString &script);

// The host tables' DDL (schema.sql, built into the program).
QString hostSchemaScript();

// Creates a database file with the host tables; every user may read and write them, as the
// host's own users may. `owner` creates the file (SYSDBA for the embedded engine).
void createHostDatabase(const db::ConnectionParams &owner);

// Creates an index on CONDIA_TCE.BALCO, as some host installations have.
void createBalcoIndex(db::Connection &connection);

} // namespace demo
