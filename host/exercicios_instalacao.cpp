/*
 * Finds and opens the fiscal years of the host installation. Server mode, meaning a non-empty
 * Servidor key in the NORV section, probes each candidate year by opening a connection to it.
 * Local mode lists the ARQ<year> folders under Caminho_Base_Dados and keeps the years whose
 * NORV<year>.FDB exists. AbreExercicio checks the file (local mode only), opens the connection and
 * the client record, then requires the record's MEXER to equal the year.
 */
#include "host/exercicios_instalacao.h"

#include "host/caminho_nativo.h"
#include "host/caminho_sistema.h"
#include "host/pasta_configuracao.h"
#include "host/testa_conexao.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace {

bool modoServidor() {
    return !NorvIni().value(QStringLiteral("NORV"), QStringLiteral("Servidor")).isEmpty();
}

QString arquivoDoAno(int ano) {
    return QStringLiteral("NORV") + QString::number(ano) + QStringLiteral(".FDB");
}

} // namespace

QList<int> ExerciciosDaInstalacao() {
    QList<int> anos;
    if (modoServidor()) {
        const int atual =
            NorvIni().value(QStringLiteral("NORV"), QStringLiteral("Ano")).trimmed().toInt();
        // Candidates run from Ano-9 to Ano, ten years, in ascending order; for example 2024 probes
        // 2015 through 2024. A missing or non-numeric Ano reads as 0 and yields none.
        for (int ano = atual - 9; atual > 0 && ano <= atual; ++ano) {
            try {
                // Each probe uses its own connection, dropped at the end of the iteration; any
                // std::exception leaves that year out.
                db::Connection teste;
                teste.open(ParametrosConexaoDoAno(QString::number(ano)));
                anos.append(ano);
            } catch (const std::exception &) {
                // not on this server
            }
        }
        return anos;
    }
    const QString base = CaminhoNativo(
        NorvIni().value(QStringLiteral("NORV"), QStringLiteral("Caminho_Base_Dados")));
    // Accepts exactly four digits, in any letter case; for example arq2023 gives 2023, and that
    // year's "B" folder is then checked for NORV2023.FDB.
    static const QRegularExpression pastaAno(QStringLiteral("^ARQ(\\d{4})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QString &nome : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = pastaAno.match(nome);
        if (!m.hasMatch())
            continue;
        const int ano = m.captured(1).toInt();
        const QString arquivo =
            CaminhoNativo(CaminhoSistemaDoAno(QStringLiteral("B"), QString::number(ano))) +
            arquivoDoAno(ano);
        if (QFileInfo(arquivo).isFile())
            anos.append(ano);
    }
    std::sort(anos.begin(), anos.end());
    return anos;
}

QString AbreExercicio(Tdm &tdm, int ano) {
    const QString texto = QString::number(ano);
    const db::ConnectionParams parametros = ParametrosConexaoDoAno(texto);
    // In server mode the path names a file on the server, which cannot be checked here, so the
    // open itself decides.
    if (!modoServidor() && !QFileInfo(parametros.database).isFile())
        return QStringLiteral("base de dados não encontrada: ") + parametros.database;
    try {
        tdm.abreConexao(parametros);
        tdm.abreCliente();
    } catch (const std::exception &e) {
        return QStringLiteral("a base de dados ") + parametros.database +
               QStringLiteral(" não pôde ser aberta: ") + QString::fromUtf8(e.what());
    }
    // A database copied under another year's name would put its figures under the wrong year.
    const QString exercicio = tdm.cliente(QStringLiteral("MEXER")).trimmed();
    // The trimmed MEXER text must equal the year's digits; for example "2023 " matches 2023.
    if (exercicio != texto)
        return QStringLiteral("a base de dados ") + parametros.database +
               QStringLiteral(" é do exercício ") +
               (exercicio.isEmpty() ? QStringLiteral("(não informado)") : exercicio) +
               QStringLiteral(" no cadastro do cliente");
    return {};
}
