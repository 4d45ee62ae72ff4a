#include "host/documento_xml_db.h"

#include "host/caminho_nativo.h"
#include "host/ensino_error.h"
#include "platform/db/db_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString prefixoImportado = QStringLiteral("_IMPORTADO_");

// QFile::rename never overwrites: an earlier import's file blocks the move, and the local
// file then stays to be imported again.
void afastaArquivoLocal(const QString &nativo) {
    const QFileInfo info(nativo);
    QFile::rename(nativo, info.dir().filePath(prefixoImportado + info.fileName()));
}

} // namespace

DocumentoXmlDb::DocumentoXmlDb(db::Connection &conexao) : m_conexao(conexao) {}

QString DocumentoXmlDb::nomeArquivo(const QString &caminho) {
    return QFileInfo(CaminhoNativo(caminho)).fileName().toUpper();
}

void DocumentoXmlDb::salva(ds::ClientDataSet &cds, const QString &caminho) {
    if (cds.isEditing())
        cds.post();
    if (cds.recordCount() == 0)
        return;
    grava(nomeArquivo(caminho), cds.saveToXml());
    const QString nativo = CaminhoNativo(caminho);
    if (QFileInfo(nativo).isFile())
        afastaArquivoLocal(nativo);
}

void DocumentoXmlDb::carrega(ds::ClientDataSet &cds, const QString &caminho) {
    importaArquivoLocal(caminho);
    if (const auto documento = le(nomeArquivo(caminho)))
        cds.loadFromXml(*documento);
}

bool DocumentoXmlDb::existe(const QString &caminho) {
    importaArquivoLocal(caminho);
    return !m_conexao
                .query(QStringLiteral("select NOMEARQUIVO from XMLFORFILES where NOMEARQUIVO = ?"),
                       {nomeArquivo(caminho)})
                .isEmpty();
}

void DocumentoXmlDb::importaArquivoLocal(const QString &caminho) {
    const QString nativo = CaminhoNativo(caminho);
    // A database opened only to be read (another fiscal year's) leaves the import to a print
    // on that database's own year, and reads what it holds.
    if (!QFileInfo(nativo).isFile() || m_conexao.params().readOnly)
        return;
    QFile arquivo(nativo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EnsinoError(QStringLiteral("Não foi possível ler o arquivo ") + caminho +
                          QStringLiteral(": ") + arquivo.errorString());
    const QByteArray conteudo = arquivo.readAll();
    arquivo.close();
    grava(nomeArquivo(caminho), conteudo);
    // Only an import that reached the database moves the file: a failed one is tried again.
    afastaArquivoLocal(nativo);
}

void DocumentoXmlDb::grava(const QString &nome, const QByteArray &conteudo) {
    if (!m_conexao.inTransaction())
        m_conexao.startTransaction();
    try {
        const bool existeLinha =
            !m_conexao
                 .query(QStringLiteral("select NOMEARQUIVO from XMLFORFILES where NOMEARQUIVO = ?"),
                        {nome})
                 .isEmpty();
        if (existeLinha)
            m_conexao.execute(
                QStringLiteral("update XMLFORFILES set ARQUIVO = ? where NOMEARQUIVO = ?"),
                {conteudo, nome});
        else
            m_conexao.execute(
                QStringLiteral("insert into XMLFORFILES (NOMEARQUIVO, ARQUIVO) values (?, ?)"),
                {nome, conteudo});
        m_conexao.commit();
    } catch (...) {
        if (m_conexao.inTransaction()) {
            try {
                m_conexao.rollback();
            } catch (const db::DbError &) {
                // The first error is the one worth reporting; the server drops the
                // transaction with the attachment anyway.
            }
        }
        throw;
    }
}

std::optional<QByteArray> DocumentoXmlDb::le(const QString &nome) {
    const db::QueryResult linha =
        m_conexao.query(QStringLiteral("select * from XMLFORFILES where NOMEARQUIVO = ?"), {nome});
    if (linha.isEmpty())
        return std::nullopt;
    return linha.value(0, QStringLiteral("ARQUIVO")).toByteArray();
}
