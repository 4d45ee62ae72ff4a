/*
 * Builds connection parameters for a database file of the installation, and tests whether such a
 * file can be opened. parametrosNaPasta reads NORV.INI for the server flag and the client library.
 * It takes the user and the password from the environment first, then from section QUELVAR, then
 * from built-in defaults. TestaConexao opens and closes a throwaway connection and turns any
 * exception into false plus a FalhaConexao.
 */
#include "host/testa_conexao.h"

#include "host/caminho_nativo.h"
#include "host/caminho_sistema.h"
#include "host/pasta_configuracao.h"

#include <exception>

namespace {

// An empty environment value counts as unset, and so does an empty settings value, so neither one
// can set an empty credential.
QString configuracao(const HostSettings &ini, const char *ambiente, const QString &chave,
                     const QString &padrao) {
    const QString doAmbiente = qEnvironmentVariable(ambiente);
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    const QString valor = ini.value(QStringLiteral("QUELVAR"), chave);
    return valor.isEmpty() ? padrao : valor;
}

db::ConnectionParams parametrosNaPasta(const QString &pasta, const QString &arquivo) {
    const HostSettings ini = NorvIni();
    db::ConnectionParams p;
    // Any Servidor key that is not empty marks a server database, whose path is passed exactly as
    // written.
    const bool servidor = !ini.value(QStringLiteral("NORV"), QStringLiteral("Servidor")).isEmpty();
    // A server path is the server's own text; only a local file is opened through our paths.
    p.database = servidor ? pasta + arquivo : CaminhoNativo(pasta + arquivo);
    p.clientLibrary = ini.value(QStringLiteral("NORV"), QStringLiteral("DLL"));
    // The client library has a fixed default when the DLL key is missing or empty.
    if (p.clientLibrary.isEmpty())
        p.clientLibrary = QStringLiteral("fbclient.dll");
    p.user = configuracao(ini, "ENSINO_DB_USER", QStringLiteral("UsuarioBanco"),
                          QStringLiteral("KTXNORV8"));
    p.password = configuracao(ini, "ENSINO_DB_PASSWORD", QStringLiteral("SenhaBanco"),
                              QStringLiteral("wqzo"));
    // Role and charset are fixed, not read from the settings file.
    p.role = QStringLiteral("RoleName");
    p.charset = QStringLiteral("WIN1252");
    return p;
}

} // namespace

db::ConnectionParams ParametrosConexao(const QString &arquivo, const QString &tipo) {
    return parametrosNaPasta(CaminhoSistema(tipo), arquivo);
}

db::ConnectionParams ParametrosConexaoDoAno(const QString &ano) {
    db::ConnectionParams p =
        parametrosNaPasta(CaminhoSistemaDoAno(QStringLiteral("B"), ano),
                          QStringLiteral("NORV") + ano + QStringLiteral(".FDB"));
    // Only this variant is read-only; ParametrosConexao leaves readOnly as ConnectionParams sets
    // it.
    p.readOnly = true;
    return p;
}

bool TestaConexao(const QString &arquivo, const QString &tipo, FalhaConexao *falha) {
    QString tipoBase = tipo;
    // Only the first "D", in either case, becomes "B": "d" gives "B", and "DD" gives "BD".
    const qsizetype d = tipoBase.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive);
    if (d >= 0)
        tipoBase[d] = QLatin1Char('B');
    QString banco;
    try {
        const db::ConnectionParams parametros = ParametrosConexao(arquivo, tipoBase);
        // banco is recorded before the open, so a failure inside open still reports the database
        // asked for. A failure while building the parameters leaves it empty.
        banco = parametros.database;
        db::Connection teste;
        teste.open(parametros);
        teste.close();
        return true;
    } catch (const std::exception &e) {
        if (falha)
            *falha = {banco, QString::fromUtf8(e.what())};
        return false;
    }
}
