#pragma once

#include "host/testa_conexao.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/connection.h"

#include <QImage>
#include <QString>
#include <QVariantList>

// The shared data module: the one connection to the fiscal year's database, the client and
// logo records, and the scratch datasets through which the statements run their queries.
// One instance lives for the whole run and is reachable as `dm`.
class Tdm {
public:
    Tdm();
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // Opens `Conexao` on the database of the settings file's year. When the database cannot
    // be opened, shows the fatal message, with the database and the engine's reason as its
    // detail, and returns false: the program must then end.
    bool abreConexao();
    // Opens the connection on explicit parameters (tests, tools that know their database).
    void abreConexao(const db::ConnectionParams &params);

    db::Connection Conexao;

    ds::ClientDataSet cdsCliente{QStringLiteral("cdsCliente")};
    ds::ClientDataSet cdsLogo{QStringLiteral("cdsLogo")};
    ds::ClientDataSet cdsClasse{QStringLiteral("cdsClasse")};
    ds::ClientDataSet cdsAux{QStringLiteral("cdsAux")};
    ds::ClientDataSet cdsDESCON{QStringLiteral("cdsDESCON")};
    ds::ClientDataSet CdsAssinatura{QStringLiteral("CdsAssinatura")};

    // `qrAtualiza`: one-off statements (counts, MAX(DATAE), updates).
    db::QueryResult qrAtualiza(const QString &sql, const QVariantList &params = {});
    qint64 executaAtualiza(const QString &sql, const QVariantList &params = {});
    // An update that gives the same rows whoever runs it, run again when another program's
    // transaction changed the same rows first (several programs print at once on one
    // database); a few times, then the conflict reaches the caller.
    qint64 executaAtualizaIdempotente(const QString &sql);

    // Runs a query into a client dataset whose fields come from the result columns.
    void abreConsulta(ds::ClientDataSet &cds, const QString &sql, const QVariantList &params = {});

    // The client record (first row of CADCLI), closed and reopened so that a change made in
    // the host meanwhile is seen; and the logo record.
    void abreCliente();
    void abreLogo();
    QString cliente(const QString &campo) const; // a field of the client record, "" when none
    QImage logotipo();                           // the LOGO bitmap, a null image when none

    // Small files kept in the database (XMLFORFILES), by the full path of their local file;
    // see DocumentoXmlDb.
    void SAVE_XML_DB(ds::ClientDataSet &cds, const QString &caminho);
    void LOAD_XML_DB(ds::ClientDataSet &cds, const QString &caminho);
    bool XML_DB_EXISTE(const QString &caminho);
    // Loads the signatures and selects the entity's record for a report; see assinatura_db.h.
    bool VerificaAssinatura(const QString &CodEMP);

private:
    Tdm *m_anterior;
};

// The running program's shared data module (the latest one created).
extern Tdm *dm;

// The detail of the fatal message: "Banco de dados: " and the database, then "Motivo: " and
// the engine's text.
QString DetalheFalhaConexao(const FalhaConexao &falha);
