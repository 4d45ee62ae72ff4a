/*
 * Builds a private scratch database and answers queries against it. It holds one posting table of
 * aggregated sums and empty copies of the host's master tables. The constructor reads the host's
 * column metadata into a Definicao of tables and indexes, opens the database through abreBase,
 * then inserts every AgregadoLancamentos line in one transaction. abreBase prefers copying a
 * cached template that confere checks for its description, tables, columns, indexes and emptiness,
 * and otherwise builds one. Master tables are copied from the host only when consulta first names
 * them; esqueceCadastros empties them so the next query copies them afresh. The destructor drops
 * the database.
 */
#include "engine/base_rascunho.h"

#include "engine/consulta_agrupada.h"
#include "platform/db/db_error.h"
#include "platform/db/numeric.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kLancamentos = QStringLiteral("CONDIA_TCE");

// Quotes an SQL identifier by doubling any embedded double quote, so a"b becomes "a""b". The
// quoted name is case-sensitive as written.
QString entreAspas(const QString &nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The DDL type of a column as the host's metadata describes it; empty for what is not copied
// (blobs, computed columns, types the statements never read).
QString tipoDdl(const QList<QVariant> &m) {
    // m is one row of colunasDe's query. Index 1 is the field type, 2 the sub-type, 4 the
    // character length, 5 the precision, 6 the scale, 7 the character set and 8 the collation.
    const int tipo = m[1].toInt();
    const int subtipo = m[2].toInt();
    const int caracteres = m[4].toInt();
    const int precisao = m[5].toInt();
    // The metadata keeps scale as zero or negative. Negating it gives the digits after the point,
    // so a stored -2 becomes NUMERIC(p,2).
    const int escala = -m[6].toInt();
    const QString conjunto = m[7].toString();
    const QString ordem = m[8].toString();
    // An integer type with no scale and sub-type 0 stays plain. Otherwise sub-type 2 gives DECIMAL
    // and any other sub-type NUMERIC, with the stored precision or, when that is 0, the type's
    // maximum. For example, INTEGER with scale -2 and no precision becomes NUMERIC(9,2).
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
        // A collation named like its character set is left out, so such a column's DDL text comes
        // out the same whether or not the collation was stated.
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
    // Any code not listed gives an empty type, and colunasDe then leaves that column out.
    default:
        return {};
    }
}

} // namespace

// The master tables queries may join. The constructor skips any of them the host lacks.
const QStringList &BaseRascunho::tabelasCadastro() {
    static const QStringList tabelas = {
        QStringLiteral("RECTAB"),       QStringLiteral("FONGRUPO"), QStringLiteral("VINCODIGO"),
        QStringLiteral("DESDIS"),       QStringLiteral("DESPES"),   QStringLiteral("TABCATEC"),
        QStringLiteral("TABSUBFUNCAO"), QStringLiteral("DESCON"),   QStringLiteral("TABEMPRESA")};
    return tabelas;
}

// For each master table, the columns queries join it on. An index is defined only when the table
// has every one of them.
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
    : m_host(host) {
    // The private database lives in m_pasta, so nothing can be made when that folder is unusable.
    if (!m_pasta.isValid())
        throw db::DbError(QStringLiteral("Pasta temporária indisponível: ") +
                          m_pasta.errorString());
    m_params = host.params();
    // The private file keeps the host's parameters except for its own path, no role and write
    // access.
    m_params.database = m_pasta.filePath(QStringLiteral("LANCAMENTOS.FDB"));
    m_params.role.clear();
    // The private database is written even when the host's is only read.
    m_params.readOnly = false;
    // An empty user becomes SYSDBA. The user goes into Definicao::usuario and so into the
    // template's summary and name.
    if (m_params.user.isEmpty())
        m_params.user = QStringLiteral("SYSDBA");

    // The postings' table holds the key columns, the class's timestamp and the two sums, each
    // with the host's type; the sums as 64-bit numbers of the host's scale, as the engine sums;
    // and the number of postings each row stands for (what COUNT(*) would count on the host).
    QStringList nomesTabelas = {kLancamentos};
    nomesTabelas += tabelasCadastro();
    // One metadata query covers the posting table and every master table. Tables the host lacks
    // are simply absent from the hash.
    const QHash<QString, QList<Coluna>> doHost = colunasDe(m_host, nomesTabelas);
    const QList<Coluna> lancamentos = doHost.value(kLancamentos);
    QList<Coluna> colunas;
    QStringList nomes = PlanoDeLeitura::colunasChave();
    nomes << QStringLiteral("DATAE");
    // The key columns in colunasChave order, then DATAE, each with the host's type; a missing one
    // throws. This order must match the insert below, which binds a line's chave values and then
    // its data.
    for (const QString &nome : nomes) {
        const auto it = std::find_if(lancamentos.begin(), lancamentos.end(),
                                     [&](const Coluna &c) { return c.nome == nome; });
        if (it == lancamentos.end())
            throw db::DbError(QStringLiteral("Coluna ausente: ") + nome);
        colunas.append(*it);
    }
    // The sums take the aggregate's scales; a debit scale of 2 gives NUMERIC(18,2), holding exact
    // cents.
    colunas.append({QStringLiteral("DEBIT"), QStringLiteral("NUMERIC(18,") +
                                                 QString::number(agregado.escalaDebito()) +
                                                 QLatin1Char(')')});
    colunas.append({QStringLiteral("CREDI"), QStringLiteral("NUMERIC(18,") +
                                                 QString::number(agregado.escalaCredito()) +
                                                 QLatin1Char(')')});
    colunas.append({QLatin1String(ConsultaAgrupada::kColunaLancamentos), QStringLiteral("BIGINT")});
    Definicao definicao;
    definicao.usuario = m_params.user;
    definicao.tabelas.append({kLancamentos, colunas});
    // Only the master tables the host has are defined. m_existentes keeps their columns for
    // copiaCadastro and consulta.
    for (const QString &t : tabelasCadastro()) {
        if (!doHost.contains(t))
            continue;
        definicao.tabelas.append({t, doHost.value(t)});
        m_existentes.insert(t, doHost.value(t));
    }
    // The columns the queries join the master tables on: without an index each joined row
    // would read the whole table (measured: 24 ms a query on a few thousand sums, 1.8 s for
    // Statement 9's queries).
    int indice = 0;
    // Indexes are numbered IX_RASCUNHO_1, _2 and so on in juncoes order, counting only those made.
    // Which master tables the host has therefore changes the names, the DDL and the template's
    // summary.
    for (const auto &[tabela, chave] : juncoes()) {
        const QList<Coluna> existentes = m_existentes.value(tabela);
        QStringList citadas;
        for (const QString &c : chave)
            if (std::any_of(existentes.begin(), existentes.end(),
                            [&](const Coluna &e) { return e.nome == c; }))
                citadas << c;
        if (citadas.size() == chave.size())
            definicao.indices.append(
                {QStringLiteral("IX_RASCUNHO_") + QString::number(++indice), tabela, citadas});
    }
    // Every statement's query keeps to some accounts (BALCO LIKE '6212%'): with the index each
    // reads only the sums of its accounts, in the order they were written (measured: 0.35 s
    // against 0.22 s for Statement 5's 52 queries on 3,000 sums).
    if (std::any_of(colunas.begin(), colunas.end(),
                    [](const Coluna &c) { return c.nome == QStringLiteral("BALCO"); }))
        definicao.indices.append(
            {QStringLiteral("IX_RASCUNHO_CONTA"), kLancamentos, {QStringLiteral("BALCO")}});
    // Leaves m_base open on the private file, whether copied from a template or built here.
    abreBase(definicao);

    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    QStringList citadas;
    for (const Coluna &c : colunas)
        citadas << entreAspas(c.nome);
    // Every line is inserted through one prepared statement inside a single transaction, committed
    // once all lines are in.
    m_base.startTransaction();
    {
        db::Statement insere(m_base, QStringLiteral("INSERT INTO ") + entreAspas(kLancamentos) +
                                         QStringLiteral(" (") + citadas.join(QLatin1Char(',')) +
                                         QStringLiteral(") VALUES (") +
                                         marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (const AgregadoLancamentos::Linha &l : agregado.linhas()) {
            QVariantList v = l.chave;
            v.append(l.data);
            // A sum the line lacks (every posting NULL) is bound as NULL. A present sum is bound
            // as a scaled Numeric, so 12345 at scale 2 is stored as 123.45.
            v.append(l.debito ? QVariant::fromValue(db::Numeric{*l.debito, agregado.escalaDebito()})
                              : QVariant());
            v.append(l.credito
                         ? QVariant::fromValue(db::Numeric{*l.credito, agregado.escalaCredito()})
                         : QVariant());
            v.append(l.lancamentos);
            insere.execute(v);
        }
    }
    m_base.commit();
}

// Tables come first, in definition order, and indexes after them, so each index's table exists
// when its CREATE INDEX runs.
QStringList BaseRascunho::Definicao::ddl() const {
    QStringList ddl;
    for (const auto &[tabela, colunas] : tabelas)
        ddl.append(criacaoTabela(tabela, colunas));
    for (const Indice &i : indices) {
        QStringList citadas;
        for (const QString &c : i.colunas)
            citadas << entreAspas(c);
        ddl.append(QStringLiteral("CREATE INDEX ") + i.nome + QStringLiteral(" ON ") +
                   entreAspas(i.tabela) + QStringLiteral(" (") + citadas.join(QLatin1Char(',')) +
                   QLatin1Char(')'));
    }
    return ddl;
}

// The summary is the first 16 hex digits of SHA-1 over the DDL and the user. Any change to a
// column type, an index or the user gives another template file name.
QString BaseRascunho::Definicao::resumo() const {
    // The user owns the tables: another one could not write them.
    const QString texto = ddl().join(QLatin1Char('\n')) + QLatin1Char('\n') + usuario;
    return QString::fromLatin1(
        QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

namespace {

// What the template says of itself: the definitions it was made from and the engine that made
// it (a template of another engine's version may open, and must not be trusted).
QString marcaModelo(const QString &resumo, const QString &versaoMotor) {
    // This text is stored as the template's database description by criaBase, and confere requires
    // it back exactly.
    return QStringLiteral("norv-ensino ") + resumo + QStringLiteral(" Firebird ") + versaoMotor;
}

// Reads the engine version of connection c; an empty result row gives an empty string.
QString versaoMotor(db::Connection &c) {
    return c
        .query(
            QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"))
        .rows.value(0)
        .value(0)
        .toString();
}

} // namespace

// With a cache folder, this makes at most two attempts to open a copy of the cached template.
// Otherwise, or when the template cannot be made, the database is built in place.
void BaseRascunho::abreBase(const Definicao &definicao) {
    const QString cache = files::userCacheFolder();
    if (!cache.isEmpty()) {
        const QString modelo =
            cache + QStringLiteral("/lancamentos-") + definicao.resumo() + QStringLiteral(".fdb");
        // A template that cannot be trusted is made again, once.
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            // Whenever privateFileProblem reports anything about the template file, the file is
            // removed and a fresh template is built before copying.
            if (!files::privateFileProblem(modelo).isEmpty()) {
                QFile::remove(modelo);
                try {
                    criaModelo(modelo, definicao);
                } catch (const db::DbError &e) {
                    // Cancellation propagates. Any other build failure abandons templates and
                    // falls through to building the database in place.
                    if (e.cancelled())
                        throw;
                    break;
                }
            }
            // A copy that fails to open or check also costs the template, which is removed before
            // the next attempt.
            if (abreCopia(modelo, definicao))
                return;
            QFile::remove(modelo);
        }
    }
    // Without a cache, or with a template that failed twice: made here, as slowly as that is.
    QFile::remove(m_params.database);
    criaBase(m_params, definicao.ddl());
    m_base.open(m_params);
}

// Copies the template over the private path, restricts it to the owner and opens it. It returns
// true only when confere accepts it, with m_base left open; otherwise the copy is closed and
// deleted and it returns false.
bool BaseRascunho::abreCopia(const QString &modelo, const Definicao &definicao) {
    QFile::remove(m_params.database);
    if (!QFile::copy(modelo, m_params.database) ||
        !QFile::setPermissions(m_params.database, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    try {
        m_base.open(m_params);
        if (confere(definicao))
            return true;
    } catch (const db::DbError &e) {
        // A damaged copy (an empty file, another engine's format) is made again; a program
        // being ended is not kept waiting for that.
        if (e.cancelled())
            throw;
    }
    try {
        // A close failure here is ignored because the copy is deleted next anyway.
        m_base.close();
    } catch (const db::DbError &) {
        // The file goes all the same.
    }
    QFile::remove(m_params.database);
    return false;
}

// Accepts an opened copy only if its description, character set, dialect, tables, columns, extra
// objects, indexes and row counts all match the definition. Any difference returns false, and no
// query failure is caught here.
bool BaseRascunho::confere(const Definicao &definicao) {
    const QList<QVariant> base =
        m_base
            .query(QStringLiteral("SELECT CAST(D.RDB$DESCRIPTION AS VARCHAR(200)), "
                                  "TRIM(D.RDB$CHARACTER_SET_NAME), M.MON$SQL_DIALECT "
                                  "FROM RDB$DATABASE D CROSS JOIN MON$DATABASE M"))
            .rows.value(0);
    // The description must equal marcaModelo for this definition and the running engine's version.
    // The character set must be the connection's, and the SQL dialect 3.
    if (base.value(0).toString() != marcaModelo(definicao.resumo(), versaoMotor(m_base)) ||
        base.value(1).toString() != m_params.charset || base.value(2).toInt() != 3)
        return false;

    // The tables and their columns, and nothing else that could change what a query reads or
    // writes: no triggers, procedures, functions, constraints, defaults or computed columns.
    QStringList esperadas;
    for (const auto &[tabela, colunas] : definicao.tabelas)
        esperadas << tabela;
    QStringList tabelas;
    for (const auto &l : m_base
                             .query(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM "
                                                   "RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, "
                                                   "0) = 0"))
                             .rows)
        tabelas << l.value(0).toString();
    // Both lists are sorted before comparing, so definition order does not matter. An extra table
    // or a missing one fails the check.
    QStringList ordenadas = esperadas;
    std::sort(tabelas.begin(), tabelas.end());
    std::sort(ordenadas.begin(), ordenadas.end());
    if (tabelas != ordenadas)
        return false;
    bool calculadas = false;
    // Computed columns are skipped by colunasDe but flagged, and any one of them fails the check.
    const QHash<QString, QList<Coluna>> colunas = colunasDe(m_base, esperadas, &calculadas);
    if (calculadas)
        return false;
    // Each table's columns must equal the expected list by name and DDL type, in field-position
    // order.
    for (const auto &[tabela, esperado] : definicao.tabelas)
        if (colunas.value(tabela) != esperado)
            return false;
    // One number adds up user triggers, procedures and functions, constraints on user tables, and
    // user columns with NOT NULL, a default or a validation. Anything but zero fails the check.
    const db::QueryResult outros = m_base.query(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) + "
        "(SELECT COUNT(*) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) + "
        "(SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) + "
        "(SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$RELATIONS R "
        "ON R.RDB$RELATION_NAME = C.RDB$RELATION_NAME WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0) + "
        "(SELECT COUNT(*) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
        "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 "
        "AND (RF.RDB$NULL_FLAG = 1 OR F.RDB$NULL_FLAG = 1 OR RF.RDB$DEFAULT_VALUE IS NOT NULL "
        "OR F.RDB$DEFAULT_VALUE IS NOT NULL OR F.RDB$VALIDATION_BLR IS NOT NULL)) "
        "FROM RDB$DATABASE"));
    if (outros.rows.value(0).value(0).toLongLong() != 0)
        return false;

    // The indexes: by name, table and columns, plain (not unique, descending or computed).
    QStringList indices;
    // Each expected index is written in the same form as the rows grouped below: name, table,
    // three zero flags, then its columns. For example: "IX_RASCUNHO_CONTA CONDIA_TCE 0 0 0 BALCO".
    for (const Indice &i : definicao.indices)
        indices << i.nome + QLatin1Char(' ') + i.tabela + QStringLiteral(" 0 0 0 ") +
                       i.colunas.join(QLatin1Char(','));
    // QMap keeps keys sorted, so encontrados comes out ordered and can be compared with the sorted
    // expected list.
    QMap<QString, QStringList> achados;
    for (const auto &l :
         m_base
             .query(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), "
                                   "COALESCE(I.RDB$UNIQUE_FLAG, 0), COALESCE(I.RDB$INDEX_TYPE, 0), "
                                   "CASE WHEN I.RDB$EXPRESSION_BLR IS NULL THEN 0 ELSE 1 END, "
                                   "TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I "
                                   "LEFT JOIN RDB$INDEX_SEGMENTS S "
                                   "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                   "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
                                   "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"))
             .rows) {
        QStringList chave;
        for (int i = 0; i < 5; ++i)
            chave << l.value(i).toString();
        // Rows come ordered by field position, so each index's columns are appended in order. An
        // index with no segment row gets one empty column name.
        achados[chave.join(QLatin1Char(' '))].append(l.value(5).toString());
    }
    QStringList encontrados;
    for (auto it = achados.cbegin(); it != achados.cend(); ++it)
        encontrados << it.key() + QLatin1Char(' ') + it.value().join(QLatin1Char(','));
    std::sort(indices.begin(), indices.end());
    if (indices != encontrados)
        return false;

    // Empty: a row in a template would be added to every print's figures.
    QStringList contagens;
    // The check passes only when the COUNT(*) of every expected table sums to zero.
    for (const QString &t : esperadas)
        contagens << QStringLiteral("(SELECT COUNT(*) FROM ") + entreAspas(t) + QLatin1Char(')');
    return m_base
               .query(QStringLiteral("SELECT ") + contagens.join(QStringLiteral(" + ")) +
                      QStringLiteral(" FROM RDB$DATABASE"))
               .rows.value(0)
               .value(0)
               .toLongLong() == 0;
}

// Made under a name of its own and renamed whole, so that a program starting a print at the
// same time never copies half a database; readable and writable by the user alone.
void BaseRascunho::criaModelo(const QString &modelo, const Definicao &definicao) const {
    const QFileInfo info(modelo);
    // What a program killed while making one left behind.
    const QRegularExpression deixado(QStringLiteral("^") +
                                     QRegularExpression::escape(info.fileName()) +
                                     QStringLiteral("\\.(\\d+)\\.tmp$"));
    // Leftovers are named <template>.<pid>.tmp. One is deleted only when its process no longer
    // runs, so another program's build still in progress is kept.
    for (const QString &nome : info.dir().entryList(QDir::Files)) {
        const QRegularExpressionMatch m = deixado.match(nome);
        if (m.hasMatch() && !files::processRuns(m.captured(1).toLongLong()))
            QFile::remove(info.dir().filePath(nome));
    }
    db::ConnectionParams p = m_params;
    // The temporary name carries this process's id, for example
    // lancamentos-<summary>.fdb.1234.tmp, so concurrent builders never share a file.
    p.database = modelo + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) +
                 QStringLiteral(".tmp");
    QFile::remove(p.database);
    try {
        criaBase(p, definicao.ddl(), definicao.resumo());
    } catch (const db::DbError &) {
        QFile::remove(p.database);
        throw;
    }
    // Owner read and write only, before the file takes the template's name.
    QFile::setPermissions(p.database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(modelo);
    // QFile::rename does not overwrite, hence the removal just before it. If the rename still
    // fails, the temporary file is discarded.
    if (!QFile::rename(p.database, modelo))
        QFile::remove(p.database);
}

// Creates the file with 8192-byte pages and runs each DDL statement in order. Given a summary, it
// stores the marcaModelo description confere checks; abreBase's in-place build passes none.
void BaseRascunho::criaBase(const db::ConnectionParams &p, const QStringList &ddl,
                            const QString &resumo) {
    db::Connection::createDatabase(p, 8192, false);
    db::Connection c;
    c.open(p);
    for (const QString &comando : ddl)
        c.execute(comando);
    if (!resumo.isEmpty())
        c.execute(QStringLiteral("COMMENT ON DATABASE IS '") + marcaModelo(resumo, versaoMotor(c)) +
                  QLatin1Char('\''));
    c.close();
}

// Rolls back any open transaction, closes the connection and drops the private database. Database
// errors are swallowed, since a destructor must not throw.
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

// Binds one parameter per table name in a single metadata query. Rows come ordered by table and
// field position, so each table keeps its declared column order. Computed columns are skipped and
// reported through calculadas when it is given; columns of types tipoDdl leaves empty are dropped.
QHash<QString, QList<BaseRascunho::Coluna>>
BaseRascunho::colunasDe(db::Connection &conexao, const QStringList &nomes, bool *calculadas) {
    QStringList marcas;
    QVariantList parametros;
    for (const QString &t : nomes) {
        marcas << QStringLiteral("?");
        parametros << t;
    }
    const db::QueryResult r = conexao.query(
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
        if (m[9].toInt() != 0) {
            if (calculadas)
                *calculadas = true;
            continue;
        }
        const QString tipo = tipoDdl(m);
        if (!tipo.isEmpty())
            tabelas[m[10].toString()].append({m[0].toString(), tipo});
    }
    return tabelas;
}

// Example: table T with column A INTEGER gives CREATE TABLE "T" ("A" INTEGER).
QString BaseRascunho::criacaoTabela(const QString &tabela, const QList<Coluna> &colunas) {
    QStringList definicoes;
    for (const Coluna &c : colunas)
        definicoes << entreAspas(c.nome) + QLatin1Char(' ') + c.tipo;
    return QStringLiteral("CREATE TABLE ") + entreAspas(tabela) + QStringLiteral(" (") +
           definicoes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Empties only the master tables copied so far and forgets them, so the next consulta naming one
// copies it again from the host.
void BaseRascunho::esqueceCadastros() {
    for (const QString &t : std::as_const(m_copiadas))
        m_base.execute(QStringLiteral("DELETE FROM ") + entreAspas(t));
    m_copiadas.clear();
}

// Copies only the columns recorded for the table when the constructor read the host's metadata.
// All host rows are read in one query and inserted in one transaction. On failure the transaction
// is rolled back and the table is not marked as copied, so a later query tries again.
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

// Copies each named master table not yet copied before running the query. A name that is not among
// the host's master tables throws before any query runs.
db::QueryResult BaseRascunho::consulta(const QString &sql, const QVariantList &parametros,
                                       const QSet<QString> &tabelas) {
    for (const QString &t : tabelas)
        if (!m_copiadas.contains(t))
            copiaCadastro(t);
    return m_base.query(sql, parametros);
}
