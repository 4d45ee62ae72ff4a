#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/db/connection.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Small files kept inside the host database, one row of XMLFORFILES per file, found by the
// file name without folder in upper case. The host's other modules share these rows, so a
// dataset is stored as the client dataset's XML data packet they read.
//
// A local file of the same name lying in its folder (the path given) was left there by an
// older installation: it is imported into the row once and then moved aside, in the same
// folder, to "_IMPORTADO_" followed by its name. When the move fails (a file of that name is
// already there) the file stays and is imported again at the next access.
//
// Every write runs in an explicit transaction on the connection and is rolled back on any
// error, so the stored document keeps its previous content; the error then reaches the caller.
class DocumentoXmlDb {
public:
    explicit DocumentoXmlDb(db::Connection &conexao);

    // Stores the dataset when it has at least one row (an edit in progress is posted first),
    // then moves a local file of that name aside.
    void salva(ds::ClientDataSet &cds, const QString &caminho);
    // Imports a local file; then, when the row exists, loads its document into the dataset,
    // which opens it. Without a row the dataset is left as it was.
    void carrega(ds::ClientDataSet &cds, const QString &caminho);
    // Imports a local file; true when the row exists.
    bool existe(const QString &caminho);

    // The row's key: the file name of a host-style or native path, in upper case.
    static QString nomeArquivo(const QString &caminho);

private:
    void importaArquivoLocal(const QString &caminho);
    void grava(const QString &nome, const QByteArray &conteudo);
    std::optional<QByteArray> le(const QString &nome);

    db::Connection &m_conexao;
};
