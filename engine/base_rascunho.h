#pragma once

#include "engine/agregado_lancamentos.h"
#include "platform/db/connection.h"

#include "platform/files/private_folder.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>
#include <utility>

// A private database of one print, in a temporary folder, opened by the embedded engine: its
// CONDIA_TCE holds the summed postings (one row per combination and date class) and the master
// tables the queries name are copied from the host, with the host's own column types, so that
// the statements' queries run on it unchanged, with the engine's own semantics, over a few
// thousand rows instead of every posting. Nothing is ever created in the host's database. The
// file is dropped when the object goes; its folder ("norv-ensino-PID-XXXXXX" in the temporary
// folder) is removed by the next program's start when its process was killed
// (files::removeStaleProcessFolders).
//
// Making a database costs the engine about a second, so its empty form (the template) is made
// once per set of table definitions and engine version, in the user's private cache folder
// (files::userCacheFolder), and copied for each print. A copy is used only when the template is
// the user's own, writable by nobody else, and the copy holds exactly the tables, columns and
// indexes this print defines, with no rows and nothing else (triggers, constraints, defaults,
// procedures), made by the engine that opens it; otherwise the template is made again.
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
        bool operator==(const Coluna &) const = default;
    };
    struct Indice {
        QString nome;
        QString tabela;
        QStringList colunas;
    };
    // The tables and indexes of the private database, and their DDL.
    struct Definicao {
        QList<std::pair<QString, QList<Coluna>>> tabelas;
        QList<Indice> indices;
        QString usuario; // who makes and opens it
        QStringList ddl() const;
        QString resumo() const; // names the template made from it
    };
    // The columns of `tabelas` that the database of `conexao` has, by table; with
    // `calculadas`, also whether any of them is computed.
    static QHash<QString, QList<Coluna>>
    colunasDe(db::Connection &conexao, const QStringList &tabelas, bool *calculadas = nullptr);
    // Each master table and the columns the statements join it on.
    static const QList<std::pair<QString, QStringList>> &juncoes();
    static QString criacaoTabela(const QString &tabela, const QList<Coluna> &colunas);
    // Leaves m_base open on the print's database: a checked copy of the template, or one made
    // in place.
    void abreBase(const Definicao &definicao);
    // Copies the template, opens the copy and checks it; false (nothing left open) when it
    // cannot be trusted.
    bool abreCopia(const QString &modelo, const Definicao &definicao);
    bool confere(const Definicao &definicao);
    void criaModelo(const QString &modelo, const Definicao &definicao) const;
    // With `resumo`, the database says which definitions and engine made it.
    static void criaBase(const db::ConnectionParams &p, const QStringList &ddl,
                         const QString &resumo = QString());
    void copiaCadastro(const QString &tabela);

    db::Connection &m_host;
    files::ProcessFolder m_pasta;
    db::ConnectionParams m_params;
    db::Connection m_base;
    QSet<QString> m_copiadas;
    QHash<QString, QList<Coluna>> m_existentes; // master tables the database has
};
