#include "engine/base_rascunho.h"

#include "platform/db/db_error.h"
#include "platform/db/numeric.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString kLancamentos = QStringLiteral("CONDIA_TCE");

QString entreAspas(const QString &nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The DDL type of a column as the host's metadata describes it; empty for what is not copied
// (blobs, computed columns, types the statements never read).
QString tipoDdl(const QList<QVariant> &m) {
    const int tipo = m[1].toInt();
    const int subtipo = m[2].toInt();
    const int caracteres = m[4].toInt();
    const int precisao = m[5].toInt();
    const int escala = -m[6].toInt();
    const QString conjunto = m[7].toString();
    const QString ordem = m[8].toString();
    const auto numero = [&](const char *inteiro, int precisaoMaxima) -> QString {
        if (escala == 0 && subtipo == 0)
            return QString::fromLatin1(inteiro);
        return (subtipo == 2 ? QStringLiteral("DECIMAL(") : QStringLiteral("NUMERIC(")) +
               QString::number(precisao > 0 ? precisao : precisaoMaxima) + QLatin1Char(',') +
               QString::number(escala) + QLatin1Char(')');
    };
    const auto texto = [&](const char *nome) -> QString {
        QString t = QString::fromLatin1(nome) + QLatin1Char('(') + QString::number(caracteres) +
                    QLatin1Char(')');
        if (!conjunto.isEmpty())
            t += QStringLiteral(" CHARACTER SET ") + conjunto;
        if (!ordem.isEmpty() && ordem != conjunto)
            t += QStringLiteral(" COLLATE ") + ordem;
        return t;
    };
    switch (tipo) {
    case 7:
        return numero("SMALLINT", 4);
    case 8:
        return numero("INTEGER", 9);
    case 16:
        return numero("BIGINT", 18);
    case 10:
        return QStringLiteral("FLOAT");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 23:
        return QStringLiteral("BOOLEAN");
    case 14:
        return texto("CHAR");
    case 37:
        return texto("VARCHAR");
    default:
        return {};
    }
}

} // namespace

const QStringList &BaseRascunho::tabelasCadastro() {
    static const QStringList tabelas = {
        QStringLiteral("RECTAB"),       QStringLiteral("FONGRUPO"), QStringLiteral("VINCODIGO"),
        QStringLiteral("DESDIS"),       QStringLiteral("DESPES"),   QStringLiteral("TABCATEC"),
        QStringLiteral("TABSUBFUNCAO"), QStringLiteral("DESCON"),   QStringLiteral("TABEMPRESA")};
    return tabelas;
}

const QList<std::pair<QString, QStringList>> &BaseRascunho::juncoes() {
    static const QList<std::pair<QString, QStringList>> j = {
        {QStringLiteral("RECTAB"), {QStringLiteral("CODRENUMERO")}},
        {QStringLiteral("FONGRUPO"), {QStringLiteral("FONGRUPO")}},
        {QStringLiteral("VINCODIGO"), {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")}},
        {QStringLiteral("DESDIS"), {QStringLiteral("FICHA")}},
        {QStringLiteral("DESPES"), {QStringLiteral("PKEMP")}},
        {QStringLiteral("TABCATEC"), {QStringLiteral("CATEC")}},
        {QStringLiteral("TABSUBFUNCAO"), {QStringLiteral("SUBFUNCAO")}},
        {QStringLiteral("DESCON"), {QStringLiteral("CONTA")}},
        {QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")}}};
    return j;
}

BaseRascunho::BaseRascunho(db::Connection &host, const AgregadoLancamentos &agregado)
    : m_host(host), m_pasta(QDir::tempPath() + QStringLiteral("/norv-ensino-XXXXXX")) {
    if (!m_pasta.isValid())
        throw db::DbError(QStringLiteral("Pasta temporária indisponível: ") +
                          m_pasta.errorString());
    m_params = host.params();
    m_params.database = m_pasta.filePath(QStringLiteral("LANCAMENTOS.FDB"));
    m_params.role.clear();
    if (m_params.user.isEmpty())
        m_params.user = QStringLiteral("SYSDBA");

    // The postings' table holds the key columns, the class's timestamp and the two sums, each
    // with the host's type; the sums as 64-bit numbers of the host's scale, as the engine sums.
    QHash<QString, QList<Coluna>> doHost = colunasDoHost();
    const QList<Coluna> lancamentos = doHost.value(kLancamentos);
    QList<Coluna> colunas;
    QStringList nomes = AgregadoLancamentos::colunasChave();
    nomes << QStringLiteral("DATAE");
    for (const QString &nome : nomes) {
        const auto it = std::find_if(lancamentos.begin(), lancamentos.end(),
                                     [&](const Coluna &c) { return c.nome == nome; });
        if (it == lancamentos.end())
            throw db::DbError(QStringLiteral("Coluna ausente: ") + nome);
        colunas.append(*it);
    }
    colunas.append({QStringLiteral("DEBIT"), QStringLiteral("NUMERIC(18,") +
                                                 QString::number(agregado.escalaDebito()) +
                                                 QLatin1Char(')')});
    colunas.append({QStringLiteral("CREDI"), QStringLiteral("NUMERIC(18,") +
                                                 QString::number(agregado.escalaCredito()) +
                                                 QLatin1Char(')')});
    doHost.insert(kLancamentos, colunas);
    QStringList ddl = {criacaoTabela(kLancamentos, colunas)};
    for (const QString &t : tabelasCadastro()) {
        if (!doHost.contains(t))
            continue;
        ddl.append(criacaoTabela(t, doHost.value(t)));
        m_existentes.insert(t, doHost.value(t));
    }
    // The columns the queries join the master tables on: without an index each joined row
    // would read the whole table (measured: 24 ms a query on a few thousand sums, 1.8 s for
    // Statement 9's queries).
    int indice = 0;
    for (const auto &[tabela, chave] : juncoes()) {
        const QList<Coluna> existentes = m_existentes.value(tabela);
        QStringList citadas;
        for (const QString &c : chave)
            if (std::any_of(existentes.begin(), existentes.end(),
                            [&](const Coluna &e) { return e.nome == c; }))
                citadas << entreAspas(c);
        if (citadas.size() == chave.size())
            ddl.append(QStringLiteral("CREATE INDEX IX_RASCUNHO_") + QString::number(++indice) +
                       QStringLiteral(" ON ") + entreAspas(tabela) + QStringLiteral(" (") +
                       citadas.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    // Every statement's query keeps to some accounts (BALCO LIKE '6212%'): with the index each
    // reads only the sums of its accounts, in the order they were written (measured: 0.35 s
    // against 0.22 s for Statement 5's 52 queries on 3,000 sums).
    if (std::any_of(colunas.begin(), colunas.end(),
                    [](const Coluna &c) { return c.nome == QStringLiteral("BALCO"); }))
        ddl.append(QStringLiteral("CREATE INDEX IX_RASCUNHO_CONTA ON ") + entreAspas(kLancamentos) +
                   QStringLiteral(" (") + entreAspas(QStringLiteral("BALCO")) + QLatin1Char(')'));
    preparaArquivo(ddl);
    m_base.open(m_params);

    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    QStringList citadas;
    for (const Coluna &c : colunas)
        citadas << entreAspas(c.nome);
    m_base.startTransaction();
    {
        db::Statement insere(m_base, QStringLiteral("INSERT INTO ") + entreAspas(kLancamentos) +
                                         QStringLiteral(" (") + citadas.join(QLatin1Char(',')) +
                                         QStringLiteral(") VALUES (") +
                                         marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (const AgregadoLancamentos::Linha &l : agregado.linhas()) {
            QVariantList v = l.chave;
            v.append(l.data);
            v.append(l.debito ? QVariant::fromValue(db::Numeric{*l.debito, agregado.escalaDebito()})
                              : QVariant());
            v.append(l.credito
                         ? QVariant::fromValue(db::Numeric{*l.credito, agregado.escalaCredito()})
                         : QVariant());
            insere.execute(v);
        }
    }
    m_base.commit();
}

// Creating a database costs the engine more than reading a million postings' worth of rows
// here (measured: 0.5 s to 1 s), so the empty database with these tables is made once per
// set of table definitions, in the user's cache folder, and copied for each print. Where the
// cache cannot be written the database is made in place.
void BaseRascunho::preparaArquivo(const QStringList &ddl) {
    const QByteArray resumo =
        QCryptographicHash::hash(ddl.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString pasta = cache + QStringLiteral("/norv-ensino");
    const QString modelo = pasta + QStringLiteral("/lancamentos-") + QString::fromLatin1(resumo) +
                           QStringLiteral(".fdb");
    if (!cache.isEmpty() && !QFileInfo::exists(modelo) && QDir().mkpath(pasta)) {
        // Made under a name of its own and renamed whole, so that a program starting a print
        // at the same time never copies half a database.
        db::ConnectionParams p = m_params;
        p.database = modelo + QStringLiteral(".") +
                     QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".tmp");
        QFile::remove(p.database);
        try {
            criaBase(p, ddl);
            if (!QFile::rename(p.database, modelo))
                QFile::remove(p.database);
        } catch (const db::DbError &) {
            QFile::remove(p.database);
        }
    }
    if (QFileInfo::exists(modelo) && QFile::copy(modelo, m_params.database) &&
        QFile::setPermissions(m_params.database, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    QFile::remove(m_params.database);
    criaBase(m_params, ddl);
}

void BaseRascunho::criaBase(const db::ConnectionParams &p, const QStringList &ddl) {
    db::Connection::createDatabase(p, 8192, false);
    db::Connection c;
    c.open(p);
    for (const QString &comando : ddl)
        c.execute(comando);
    c.close();
}

BaseRascunho::~BaseRascunho() {
    try {
        if (m_base.isOpen()) {
            if (m_base.inTransaction())
                m_base.rollback();
            m_base.close();
        }
        db::Connection::dropDatabase(m_params);
    } catch (const db::DbError &) {
        // The folder goes with its file all the same.
    }
}

QHash<QString, QList<BaseRascunho::Coluna>> BaseRascunho::colunasDoHost() {
    QStringList nomes = {kLancamentos};
    nomes += tabelasCadastro();
    QStringList marcas;
    QVariantList parametros;
    for (const QString &t : nomes) {
        marcas << QStringLiteral("?");
        parametros << t;
    }
    const db::QueryResult r = m_host.query(
        QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
            "F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, COALESCE(F.RDB$FIELD_PRECISION, 0), "
            "COALESCE(F.RDB$FIELD_SCALE, 0), TRIM(CS.RDB$CHARACTER_SET_NAME), "
            "TRIM(CO.RDB$COLLATION_NAME), "
            "CASE WHEN F.RDB$COMPUTED_BLR IS NULL THEN 0 ELSE 1 END, "
            "TRIM(RF.RDB$RELATION_NAME) "
            "FROM RDB$RELATION_FIELDS RF "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
            "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
            "AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) "
            "WHERE RF.RDB$RELATION_NAME IN (") +
            marcas.join(QLatin1Char(',')) +
            QStringLiteral(") ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"),
        parametros);
    QHash<QString, QList<Coluna>> tabelas;
    for (const auto &m : r.rows) {
        if (m[9].toInt() != 0)
            continue;
        const QString tipo = tipoDdl(m);
        if (!tipo.isEmpty())
            tabelas[m[10].toString()].append({m[0].toString(), tipo});
    }
    return tabelas;
}

QString BaseRascunho::criacaoTabela(const QString &tabela, const QList<Coluna> &colunas) {
    QStringList definicoes;
    for (const Coluna &c : colunas)
        definicoes << entreAspas(c.nome) + QLatin1Char(' ') + c.tipo;
    return QStringLiteral("CREATE TABLE ") + entreAspas(tabela) + QStringLiteral(" (") +
           definicoes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void BaseRascunho::esqueceCadastros() {
    for (const QString &t : std::as_const(m_copiadas))
        m_base.execute(QStringLiteral("DELETE FROM ") + entreAspas(t));
    m_copiadas.clear();
}

void BaseRascunho::copiaCadastro(const QString &tabela) {
    const auto existente = m_existentes.constFind(tabela);
    if (existente == m_existentes.constEnd())
        throw db::DbError(QStringLiteral("Tabela ausente: ") + tabela);
    QStringList citadas, marcas;
    for (const Coluna &c : *existente) {
        citadas << entreAspas(c.nome);
        marcas << QStringLiteral("?");
    }
    const db::QueryResult linhas =
        m_host.query(QStringLiteral("SELECT ") + citadas.join(QLatin1Char(',')) +
                     QStringLiteral(" FROM ") + entreAspas(tabela));
    m_base.startTransaction();
    try {
        db::Statement insere(m_base, QStringLiteral("INSERT INTO ") + entreAspas(tabela) +
                                         QStringLiteral(" (") + citadas.join(QLatin1Char(',')) +
                                         QStringLiteral(") VALUES (") +
                                         marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (const auto &l : linhas.rows)
            insere.execute(l);
    } catch (...) {
        m_base.rollback();
        throw;
    }
    m_base.commit();
    m_copiadas.insert(tabela);
}

db::QueryResult BaseRascunho::consulta(const QString &sql, const QVariantList &parametros,
                                       const QSet<QString> &tabelas) {
    for (const QString &t : tabelas)
        if (!m_copiadas.contains(t))
            copiaCadastro(t);
    return m_base.query(sql, parametros);
}
