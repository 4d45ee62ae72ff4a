#pragma once

#include "platform/db/connection.h"

#include <QString>

// The connection parameters of a database file of the host installation: the folder of the
// given kind (Windows-style texts made native for a local file), the client library of the
// settings file and the program's database user. The user and password come from section
// QUELVAR of the settings file (keys "UsuarioBanco" and "SenhaBanco", defaults the host's
// built-in "KTXNORV8"/"wqzo"), overridden by ENSINO_DB_USER / ENSINO_DB_PASSWORD.
db::ConnectionParams ParametrosConexao(const QString &arquivo, const QString &tipo);
// The same for the database of another fiscal year of the installation (NORV<ano>.FDB in
// its yearly database folder), opened read-only: a comparison of years changes none of them.
db::ConnectionParams ParametrosConexaoDoAno(const QString &ano);

// Why a database could not be opened: the database as the engine was asked for it (a local
// file, or "server:path") and the engine's own text. Never the password.
struct FalhaConexao {
    QString banco;
    QString motivo;
};

// True when the database file can be opened: the folder is that of the kind with its first
// "D" turned into "B" ("D" gives "B", "DA" gives "BA"). Any failure gives false, and fills
// `falha` when given.
bool TestaConexao(const QString &arquivo, const QString &tipo, FalhaConexao *falha = nullptr);
