#pragma once

#include "engine/agregado_lancamentos.h"
#include "platform/db/connection.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>

// A private database of one print, in a temporary folder, opened by the embedded engine: its
// CONDIA_TCE holds the summed postings (one row per combination and date class) and the master
// tables the queries name are copied from the host, with the host's own column types, so that
// the statements' queries run on it unchanged, with the engine's own semantics, over a few
// thousand rows instead of every posting. Nothing is ever created in the host's database. The
// file is dropped when the object goes.
class BaseRascunho {
public:
    // The host tables a query may name besides CONDIA_TCE.
    static const QStringList &tabelasCadastro();

    // Creates the database and fills its CONDIA_TCE. Throws db::DbError when the engine cannot
    // create it or the host's metadata cannot be read.
    BaseRascunho(db::Connection &host, const AgregadoLancamentos &agregado);
    ~BaseRascunho();
    BaseRascunho(const BaseRascunho &) = delete;
    BaseRascunho &operator=(const BaseRascunho &) = delete;

    // Runs a query that names CONDIA_TCE and the master tables `tabelas`, copying those not
    // copied yet.
    db::QueryResult consulta(const QString &sql, const QVariantList &parametros,
                             const QSet<QString> &tabelas);

    // The host's registers changed: each is copied again when a query next names it.
    void esqueceCadastros();

private:
    struct Coluna {
        QString nome;
        QString tipo; // the DDL type: "VARCHAR(13) CHARACTER SET WIN1252"
    };
    // The columns of CONDIA_TCE and of the master tables the host has, by table.
    QHash<QString, QList<Coluna>> colunasDoHost();
    // Each master table and the columns the statements join it on.
    static const QList<std::pair<QString, QStringList>> &juncoes();
    static QString criacaoTabela(const QString &tabela, const QList<Coluna> &colunas);
    void preparaArquivo(const QStringList &ddl);
    static void criaBase(const db::ConnectionParams &p, const QStringList &ddl);
    void copiaCadastro(const QString &tabela);

    db::Connection &m_host;
    QTemporaryDir m_pasta;
    db::ConnectionParams m_params;
    db::Connection m_base;
    QSet<QString> m_copiadas;
    QHash<QString, QList<Coluna>> m_existentes; // master tables the database has
};
