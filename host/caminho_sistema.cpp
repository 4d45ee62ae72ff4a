/*
 * Turns the host's folder and database-path codes ("D", "B", "DA3", "TD" and the rest) into path
 * texts from the NORV section of the settings file, which is read again on every call. A non-empty
 * Servidor selects server mode: database paths get the server name and a colon and use the
 * server's separator, while folders keep "\". Otherwise local mode builds everything under
 * Caminho_Base_Dados. Some codes create their last folder level before returning and throw
 * EnsinoError when that fails.
 */
#include "host/caminho_sistema.h"

#include "host/caminho_nativo.h"
#include "host/ensino_error.h"
#include "host/inteiro_texto.h"
#include "host/pasta_configuracao.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString marcador = QStringLiteral("NORV_8");
const QString barra = QStringLiteral("\\");

// The path up to and including the installation folder, whatever case the host wrote it in.
QString prefixo(const QString &caminho) {
    // For example, "c:\x\norv_8\arq\" gives "c:\x\NORV_8", so the marker always comes back in this
    // case; a path without the marker is returned whole.
    const qsizetype pos = caminho.indexOf(marcador, 0, Qt::CaseInsensitive);
    return pos < 0 ? caminho : caminho.left(pos) + marcador;
}

// Adds the separator only when it is missing, so joined paths never get it twice.
QString comBarra(const QString &caminho, const QString &sep) {
    return caminho.endsWith(sep) ? caminho : caminho + sep;
}

// DA3 is three years back, DA (nothing after the two letters) one year back.
QString anoAtras(const QString &kind, const QString &ano) {
    const QString cauda = kind.mid(2);
    // With Ano n, DA3 gives n − 3 and DA gives n − 1.
    const int n = cauda.isEmpty() ? 1 : InteiroDoTexto(kind.mid(2));
    return QString::number(InteiroDoTexto(ano) - n);
}

// Only the last level is made: a missing parent means a wrong setting, not a folder to make.
void criaPasta(const QString &pasta) {
    // The check and mkdir use the native path, while the error message shows the host text.
    const QString nativa = CaminhoNativo(pasta);
    if (QFileInfo(nativa).isDir())
        return;
    // mkdir makes a single level, so this fails when the parent folder is missing.
    if (!QDir().mkdir(nativa))
        throw EnsinoError(QStringLiteral("Não é possível criar o diretório: ") + pasta);
}

QString criada(const QString &pasta) {
    criaPasta(pasta);
    return pasta;
}

// Each CaminhoSistema call takes a new snapshot of these settings, so a changed setting applies to
// the next call.
struct Instalacao {
    QString ano;
    QString servidor;
    QString servidorTabdef;
    QString base;       // Caminho_Base_Dados
    QString diretorio;  // Diretorio_Servidor
    QString baseTabdef; // Caminho_Base_Dados_TABDEF or the database prefix
    QString prefixoBase;
    QString prefixoDados;
    QString prefixoTabela;
    QString sep; // the server's separator

    static Instalacao le() {
        const HostSettings ini = NorvIni();
        const auto valor = [&ini](const char *chave, const QString &padrao = QString()) {
            return ini.value(QStringLiteral("NORV"), QLatin1String(chave), padrao);
        };
        Instalacao i;
        i.ano = valor("Ano");
        i.servidor = valor("Servidor");
        i.servidorTabdef = valor("ServidorTABDEF");
        // Left empty, ServidorTABDEF falls back to Servidor, so by default the table definitions
        // are read from the same server.
        if (i.servidorTabdef.isEmpty())
            i.servidorTabdef = i.servidor;
        i.base = valor("Caminho_Base_Dados");
        i.diretorio = valor("Diretorio_Servidor");
        i.prefixoBase = prefixo(i.base);
        i.prefixoDados = prefixo(i.diretorio);
        i.baseTabdef = valor("Caminho_Base_Dados_TABDEF");
        // Without its own path, the TABDEF database goes under the installation prefix of the
        // database path.
        if (i.baseTabdef.isEmpty())
            i.baseTabdef = i.prefixoBase;
        QString diretorioTabdef = valor("Diretorio_Servidor_TABDEF");
        // Blank here includes text that is only spaces, unlike the other keys, which are used
        // untrimmed.
        if (diretorioTabdef.trimmed().isEmpty())
            diretorioTabdef = i.diretorio;
        i.prefixoTabela = prefixo(diretorioTabdef);
        // Only the exact text "LINUX" gives "/"; any other value, a lower-case one included, keeps
        // "\".
        i.sep = valor("SO_Servidor", QStringLiteral("WINDOWS")) == QLatin1String("LINUX")
                    ? QStringLiteral("/")
                    : barra;
        return i;
    }
};

// The codes for an earlier year's data folder (DA…) or database (BA…).
bool ehAnual(const QString &k) {
    return k.startsWith(QLatin1String("DA")) || k.startsWith(QLatin1String("BA"));
}

// Folder codes are built from Diretorio_Servidor with "\", and database codes from
// Caminho_Base_Dados with the server's separator; a code not listed gives an empty text.
QString modoServidor(const Instalacao &i, const QString &k) {
    const QString arq = QStringLiteral("ARQ") + i.ano;
    const QString dados = i.diretorio + arq;
    const QString banco = i.base + arq;
    if (k == QLatin1String("D"))
        return dados + barra;
    if (k == QLatin1String("B"))
        return i.servidor % QLatin1Char(':') % banco % i.sep;
    if (k.startsWith(QLatin1String("DA")))
        return i.diretorio % QStringLiteral("ARQ") % anoAtras(k, i.ano) % barra;
    if (k.startsWith(QLatin1String("BA")))
        return i.servidor % QLatin1Char(':') % i.base % QStringLiteral("ARQ") % anoAtras(k, i.ano) %
               i.sep;
    if (k == QLatin1String("TD"))
        return comBarra(i.prefixoTabela, barra) + QStringLiteral("TABDEF\\");
    if (k == QLatin1String("TB")) {
        // Left out only after a "\", as the host does, even when the server's separator is "/".
        const QString caminho = i.baseTabdef.endsWith(barra) ? i.baseTabdef : i.baseTabdef + i.sep;
        return i.servidorTabdef % QLatin1Char(':') % caminho % QStringLiteral("TABDEF") % i.sep;
    }
    // BK is the year's database folder without the server prefix.
    if (k == QLatin1String("BK"))
        return banco + i.sep;
    // The folder variants (BKAD, TPD) create and return the data folder; the database variants
    // (BKAB, TPB) create that same folder, then return the server-side path to it.
    if (k == QLatin1String("BKAD"))
        return criada(dados + QStringLiteral("\\BCK\\"));
    if (k == QLatin1String("BKAB")) {
        criaPasta(dados + QStringLiteral("\\BCK\\"));
        return banco % i.sep % QStringLiteral("BCK") % i.sep;
    }
    if (k == QLatin1String("AP"))
        return i.diretorio;
    if (k == QLatin1String("TPD"))
        return criada(dados + QStringLiteral("\\TEMP\\"));
    if (k == QLatin1String("TPB")) {
        criaPasta(dados + QStringLiteral("\\TEMP\\"));
        return banco % i.sep % QStringLiteral("TEMP") % i.sep;
    }
    if (k == QLatin1String("DE"))
        return criada(dados + QStringLiteral("\\EXPORTA\\"));
    if (k == QLatin1String("DI"))
        return criada(dados + QStringLiteral("\\IMPORTA\\"));
    // RTM sits directly under Diretorio_Servidor, not in the year folder.
    if (k == QLatin1String("RTM"))
        return criada(i.diretorio + QStringLiteral("RTM\\"));
    // EXE is the installation folder of Diretorio_Servidor, with a trailing "\".
    if (k == QLatin1String("EXE"))
        return comBarra(i.prefixoDados, barra);
    return {};
}

QString separadorModoLocal(const Instalacao &i) {
#ifdef Q_OS_WIN
    Q_UNUSED(i);
    return barra;
#else
    // A native path in the settings (/dados/NORV_8/) gets native folders back, so that a
    // local database on this machine can be opened with them; a Windows-style path keeps
    // the host's "\" texts.
    const bool nativo = i.base.contains(QLatin1Char('/')) && !i.base.contains(QLatin1Char('\\'));
    return nativo ? QStringLiteral("/") : barra;
#endif
}

// Local mode keeps one folder per year under Caminho_Base_Dados. B, D and BK all give that folder,
// and every code not matched before the end, TD, TB and unknown codes included, falls through to
// the TABDEF folder under the installation prefix.
QString modoLocal(const Instalacao &i, const QString &k) {
    const QString s = separadorModoLocal(i);
    // For example, on Windows Caminho_Base_Dados "C:\X\NORV_8\" with Ano n gives
    // "C:\X\NORV_8\ARQn\".
    const QString pastaAno = i.base % QStringLiteral("ARQ") % i.ano % s;
    if (k == QLatin1String("B") || k == QLatin1String("D") || k == QLatin1String("BK"))
        return pastaAno;
    if (ehAnual(k))
        return i.base % QStringLiteral("ARQ") % anoAtras(k, i.ano) % s;
    if (k == QLatin1String("AP"))
        return i.base;
    // Both backup codes give the same folder here, and so do both temp codes, each created when
    // missing.
    if (k == QLatin1String("BKAD") || k == QLatin1String("BKAB"))
        return criada(pastaAno % QStringLiteral("BCK") % s);
    if (k == QLatin1String("TPD") || k == QLatin1String("TPB"))
        return criada(pastaAno % QStringLiteral("TEMP") % s);
    if (k == QLatin1String("DE"))
        return criada(pastaAno % QStringLiteral("EXPORTA") % s);
    if (k == QLatin1String("DI"))
        return criada(pastaAno % QStringLiteral("IMPORTA") % s);
    if (k == QLatin1String("RTM"))
        return criada(i.base % QStringLiteral("RTM") % s);
    // Here EXE uses the prefix of Caminho_Base_Dados, where server mode uses that of
    // Diretorio_Servidor.
    if (k == QLatin1String("EXE"))
        return comBarra(i.prefixoBase, s);
    return comBarra(i.prefixoBase, s) % QStringLiteral("TABDEF") % s;
}

} // namespace

QString CaminhoSistema(const QString &kind) {
    const Instalacao instalacao = Instalacao::le();
    // Upper-casing lets codes match in any case: "da3" works as "DA3".
    const QString k = kind.toUpper();
    return instalacao.servidor.isEmpty() ? modoLocal(instalacao, k) : modoServidor(instalacao, k);
}

QString CaminhoSistemaDoAno(const QString &kind, const QString &ano) {
    Instalacao instalacao = Instalacao::le();
    // Only the year is replaced, so the code names that year's folders, and the DA/BA offsets
    // count back from it.
    instalacao.ano = ano;
    const QString k = kind.toUpper();
    return instalacao.servidor.isEmpty() ? modoLocal(instalacao, k) : modoServidor(instalacao, k);
}
