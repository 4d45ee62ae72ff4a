/*
 * Builds the demo host database from the SQL script embedded as a Qt resource: the script is split
 * into statements and each is run on a freshly created database. Every table it creates is then
 * granted to PUBLIC.
 */
#include "demo/host_schema.h"

#include <QFile>
#include <QRegularExpression>

namespace demo {

// Splits by lines: blank and '--' lines are dropped, and a statement ends at a line whose trimmed
// text ends with ';', which is removed. A ';' elsewhere in a line does not split, and a trailing
// statement without ';' is still returned.
QStringList splitSqlScript(const QString &script) {
    QStringList statements;
    QString current;
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            QString statement = current.trimmed();
            statement.chop(1);
            statements.append(statement);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

QString hostSchemaScript() {
    QFile file(QStringLiteral(":/demo/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(
            QStringLiteral("O esquema do banco de demonstração não está embutido no programa."));
    return QString::fromUtf8(file.readAll());
}

void createHostDatabase(const db::ConnectionParams &owner) {
    db::Connection::createDatabase(owner);
    db::Connection connection;
    connection.open(owner);
    QStringList tables;
    static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE (\\w+)"));
    // Grants wait until every statement has run, so each table named by CREATE TABLE exists when
    // it is granted.
    for (const QString &statement : splitSqlScript(hostSchemaScript())) {
        connection.execute(statement);
        const auto match = createTable.match(statement);
        if (match.hasMatch())
            tables.append(match.captured(1));
    }
    for (const QString &table : tables)
        connection.execute(QStringLiteral("GRANT ALL ON ") + table + QStringLiteral(" TO PUBLIC"));
    connection.close();
}

void createBalcoIndex(db::Connection &connection) {
    connection.execute(QStringLiteral("CREATE INDEX IDX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO)"));
}

} // namespace demo
