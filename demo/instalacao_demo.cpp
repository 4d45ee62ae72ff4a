// criaInstalacaoDemo (declared in demo_data.h): the settings file and the database of a
// local-mode demo installation.
#include "demo/demo_data.h"

#include "demo/demo_error.h"
#include "demo/host_schema.h"
#include "platform/db/db_error.h"
#include "platform/text/win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace demo {

namespace {

// Converts to native separators and adds a separator only when one is missing.
// "C:/demo/dados/NORV_8" and "C:/demo/dados/NORV_8/" both end in exactly one, which is the form
// Caminho_Base_Dados is written in.
QString comBarraFinal(const QString &pasta) {
    const QString nativa = QDir::toNativeSeparators(pasta);
    return nativa.endsWith(QDir::separator()) ? nativa : nativa + QDir::separator();
}

// mkpath makes every missing parent and also succeeds when the folder already exists, so only a
// real failure throws.
void criaPasta(const QString &pasta) {
    if (!QDir().mkpath(pasta))
        throw DemoError(QStringLiteral("Não é possível criar o diretório: ") +
                        QDir::toNativeSeparators(pasta));
}

// Lines are joined with CRLF and end with a final CRLF. QUADRO2=O is the same value
// CarregaBaseCalculoQuadro2 falls back to when the key is empty.
QByteArray textoDoIni(int ano, const QString &caminhoBase) {
    const QString ano4 = QString::number(ano);
    const QStringList linhas{
        QStringLiteral("[NORV]"),
        QStringLiteral("Ano=") + ano4,
        QStringLiteral("Caminho_Base_Dados=") + caminhoBase,
        QStringLiteral("Servidor="),
        QStringLiteral("DLL="),
        QStringLiteral("TERMINAL_SERVICES=N"),
        QString(),
        QStringLiteral("[QUELVAR]"),
        QStringLiteral("QUADRO2=O"),
    };
    const QString texto = linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QByteArray bytes = txt::encodeWin1252(texto);
    // The host reads the file as Windows-1252: a folder it cannot spell would point nowhere.
    if (txt::decodeWin1252(bytes) != texto)
        throw DemoError(QStringLiteral("O caminho %1 tem caracteres que o NORV.INI não pode "
                                       "guardar; escolha outra pasta.")
                            .arg(caminhoBase));
    return bytes;
}

// QSaveFile writes to a temporary file and replaces the target only on commit. An open failure, a
// short write or a failed commit therefore leaves any earlier NORV.INI as it was.
void escreveIni(const QString &arquivo, const QByteArray &bytes) {
    QSaveFile ini(arquivo);
    if (!ini.open(QIODevice::WriteOnly) || ini.write(bytes) != bytes.size() || !ini.commit())
        throw DemoError(QStringLiteral("Não foi possível gravar ") +
                        QDir::toNativeSeparators(arquivo) + QStringLiteral(": ") +
                        ini.errorString());
}

} // namespace

QString criaInstalacaoDemo(const QString &pasta, const DemoOptions &o, bool substitui,
                           const ProgressoDemo &progresso) {
    // The same checks main makes are repeated so that the function refuses a bad year or an empty
    // folder whatever the caller passes. Four digits keep the ARQ<year> and NORV<year> names at a
    // fixed width.
    if (o.ano < 1000 || o.ano > 9999)
        throw DemoError(QStringLiteral("Ano inválido para a base de demonstração: %1.").arg(o.ano));
    if (pasta.trimmed().isEmpty())
        throw DemoError(QStringLiteral("Informe a pasta da instalação de demonstração."));

    const QString raiz = QFileInfo(pasta).absoluteFilePath();
    const QString ano4 = QString::number(o.ano);
    // For pasta "demo" and year 2019, the database is <absolute
    // demo>/dados/NORV_8/ARQ2019/NORV2019.FDB and the INI is <absolute demo>/NORV.INI.
    const QString caminhoBase = raiz + QStringLiteral("/dados/NORV_8/");
    // In local mode the data folder of the year is the database folder itself.
    const QString pastaAno = caminhoBase + QStringLiteral("ARQ") + ano4 + QLatin1Char('/');
    const QString arquivoBase = pastaAno + QStringLiteral("NORV") + ano4 + QStringLiteral(".FDB");
    const QString arquivoIni = raiz + QStringLiteral("/NORV.INI");
    // The INI text is built and its encoding checked before any folder or file is made. A path the
    // INI cannot hold therefore fails without touching the disk.
    const QByteArray ini = textoDoIni(o.ano, comBarraFinal(caminhoBase));

    criaPasta(raiz);
    criaPasta(pastaAno);
    // An existing database is deleted only when substitui is set. The deletion fails while another
    // process holds the file.
    if (QFileInfo::exists(arquivoBase)) {
        if (!substitui)
            throw DemoError(QStringLiteral("Já existe a base de dados %1; peça para "
                                           "substituí-la se for o caso.")
                                .arg(QDir::toNativeSeparators(arquivoBase)));
        if (!QFile::remove(arquivoBase))
            throw DemoError(QStringLiteral("Não foi possível substituir a base de dados ") +
                            QDir::toNativeSeparators(arquivoBase) +
                            QStringLiteral(" (está em uso?)."));
    }

    // Only the file and the user are set; every other connection parameter keeps its default.
    db::ConnectionParams dono;
    dono.database = QDir::toNativeSeparators(arquivoBase);
    dono.user = QStringLiteral("SYSDBA");
    createHostDatabase(dono);
    // Any failure while opening or filling drops the new database and then rethrows the original
    // exception unchanged.
    try {
        db::Connection conexao;
        conexao.open(dono);
        preencheDadosDemo(conexao, o, progresso);
        conexao.close();
    } catch (...) {
        // Leave no half-filled database behind.
        try {
            db::Connection::dropDatabase(dono);
        } catch (const db::DbError &) {
            // When the engine cannot drop the database, the file is deleted directly.
            QFile::remove(arquivoBase);
        }
        throw;
    }

    // The INI is written only after the database has been filled, so a failed run never writes a
    // NORV.INI.
    escreveIni(arquivoIni, ini);
    return QDir::toNativeSeparators(arquivoIni);
}

} // namespace demo
