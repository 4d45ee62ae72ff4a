/*
 * Implements the shared data module. The constructor and destructor keep the global `dm` pointing
 * at the latest instance. abreConexao first tests the database, and only then opens it. Thin
 * wrappers run statements on Conexao, and one of them retries conflicting updates. Other helpers
 * load the client and logo datasets.
 */
#include "host/tdm.h"

#include "host/assinatura_db.h"
#include "host/dataset_consulta.h"
#include "host/documento_xml_db.h"
#include "host/interacao.h"
#include "host/pasta_configuracao.h"
#include "host/testa_conexao.h"
#include "platform/db/db_error.h"
#include "platform/process/termination_request.h"

// Null until the first Tdm is built.
Tdm *dm = nullptr;

// With banco set, the detail is two lines, "Banco de dados: …" and then "Motivo: …". With an empty
// banco it is only the Motivo line.
QString DetalheFalhaConexao(const FalhaConexao &falha) {
    QString detalhe;
    if (!falha.banco.isEmpty())
        detalhe = QStringLiteral("Banco de dados: ") + falha.banco + QLatin1Char('\n');
    return detalhe + QStringLiteral("Motivo: ") + falha.motivo;
}

// Remembers the module that was current, so that a nested instance (in a test, for example) hands
// `dm` back when it is destroyed.
Tdm::Tdm() : m_anterior(dm) {
    dm = this;
}

Tdm::~Tdm() {
    // Restores only while this is still the current one. An instance destroyed out of order leaves
    // `dm` alone.
    if (dm == this)
        dm = m_anterior;
}

bool Tdm::abreConexao() {
    const HostSettings ini = NorvIni();
    // Without a year in the settings file, the database is NORV2005.FDB.
    const QString ano =
        ini.value(QStringLiteral("NORV"), QStringLiteral("Ano"), QStringLiteral("2005"));
    const QString arquivo = QStringLiteral("NORV") + ano + QStringLiteral(".FDB");
    FalhaConexao falha;
    // Tested with kind "D", which TestaConexao turns into "B": the same folder that the real open
    // below uses.
    if (!TestaConexao(arquivo, QStringLiteral("D"), &falha)) {
        // Asked to end while attaching: the database is not at fault.
        if (proc::terminationRequested())
            return false;
        interacao().mensagemComDetalhe(
            QStringLiteral("Erro na Base de Dados"),
            QStringLiteral(
                "Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
            DetalheFalhaConexao(falha), Icone::Erro);
        return false;
    }
    abreConexao(ParametrosConexao(arquivo, QStringLiteral("B")));
    return true;
}

void Tdm::abreConexao(const db::ConnectionParams &params) {
    Conexao.open(params);
}

db::QueryResult Tdm::qrAtualiza(const QString &sql, const QVariantList &params) {
    return Conexao.query(sql, params);
}

qint64 Tdm::executaAtualiza(const QString &sql, const QVariantList &params) {
    return Conexao.execute(sql, params);
}

qint64 Tdm::executaAtualizaIdempotente(const QString &sql) {
    // Up to five runs in all. Any error other than an update conflict, or a conflict on the fifth
    // run, is rethrown to the caller.
    constexpr int kTentativas = 5;
    for (int tentativa = 1;; ++tentativa) {
        try {
            return Conexao.execute(sql);
        } catch (const db::DbError &e) {
            // The other transaction has ended by now (the update waited for it).
            if (!e.updateConflict() || tentativa == kTentativas)
                throw;
        }
    }
}

void Tdm::abreConsulta(ds::ClientDataSet &cds, const QString &sql, const QVariantList &params) {
    // The query runs before the dataset is touched, so a failing statement leaves the old
    // contents. Closing comes before clearFieldDefs because that call requires a closed dataset.
    const db::QueryResult resultado = Conexao.query(sql, params);
    cds.close();
    cds.clearFieldDefs();
    PreencheDataSet(cds, resultado);
}

void Tdm::abreCliente() {
    abreConsulta(cdsCliente, QStringLiteral("select * from CADCLI"));
}

void Tdm::abreLogo() {
    abreConsulta(cdsLogo, QStringLiteral("select * from LOGO"));
}

QString Tdm::cliente(const QString &campo) const {
    // A closed dataset, no rows or an unknown field all give empty text instead of the dataset's
    // error.
    if (!cdsCliente.isOpen() || cdsCliente.recordCount() == 0 || cdsCliente.fieldIndex(campo) < 0)
        return {};
    return cdsCliente.asString(campo);
}

QImage Tdm::logotipo() {
    // The logo is read from the database only on first use. Later calls reuse the open dataset.
    if (!cdsLogo.isOpen())
        abreLogo();
    if (cdsLogo.recordCount() == 0)
        return {};
    // Only the first row's LOGO field is used. Bytes that are not an image give a null QImage.
    cdsLogo.first();
    return QImage::fromData(cdsLogo.value(QStringLiteral("LOGO")).toByteArray());
}

void Tdm::SAVE_XML_DB(ds::ClientDataSet &cds, const QString &caminho) {
    DocumentoXmlDb(Conexao).salva(cds, caminho);
}

void Tdm::LOAD_XML_DB(ds::ClientDataSet &cds, const QString &caminho) {
    DocumentoXmlDb(Conexao).carrega(cds, caminho);
}

bool Tdm::XML_DB_EXISTE(const QString &caminho) {
    return DocumentoXmlDb(Conexao).existe(caminho);
}

bool Tdm::VerificaAssinatura(const QString &CodEMP) {
    return VerificaAssinaturaEntidade(Conexao, CdsAssinatura, CodEMP);
}
