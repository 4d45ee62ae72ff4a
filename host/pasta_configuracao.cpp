#include "host/pasta_configuracao.h"

#include "host/caminho_nativo.h"
#include "host/le_variavel_ambiente.h"
#include "host/pasta_programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The separator of the paths that the program builds itself from its own folder.
QString separadorLocal() {
#ifdef Q_OS_WIN
    return QStringLiteral("\\");
#else
    return QStringLiteral("/");
#endif
}

bool terminalServices(const QString &pastaPrograma) {
    // Always the program folder's file: the user's copy cannot turn the mode on or off.
    const HostSettings ini(pastaPrograma + QStringLiteral("NORV.INI"));
    return ini.value(QStringLiteral("NORV"), QStringLiteral("TERMINAL_SERVICES"),
                     QStringLiteral("N"))
               .trimmed() == QLatin1String("S");
}

// Empty when there is no place for the user's copy.
QString pastaDoUsuario(const QString &pastaPrograma) {
    QString base = LeVariavelAmbiente(QStringLiteral("APPDATA"));
    if (base.trimmed().isEmpty()) {
        // Outside Windows APPDATA is usually missing; the platform's own per-user
        // configuration folder takes its place.
        base = QDir::toNativeSeparators(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    if (base.trimmed().isEmpty())
        return {};

    const QString sep =
        base.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
    QString pasta = base % sep % QStringLiteral("Bravento") % sep;

    // On the host's own domain several installations share one user profile: each keeps its
    // copy under the name of the folder that holds its program folder.
    if (LeVariavelAmbiente(QStringLiteral("USERDOMAIN")).trimmed().toUpper() ==
        QLatin1String("DCBRAVENTO")) {
        QString programa = pastaPrograma;
        const QStringList partes =
            programa.replace(QLatin1Char(' '), QLatin1Char('_')).trimmed().split(separadorLocal());
        if (partes.size() > 2) {
            const QString acima = partes.at(partes.size() - 3).trimmed();
            if (!acima.isEmpty())
                pasta += acima + sep;
        }
    }
    return pasta % QStringLiteral("NORV_8") % sep;
}

} // namespace

QString PastaConfiguracao(const QString &fileName) {
    const QString programa = PastaPrograma();
    if (!terminalServices(programa))
        return programa;

    const QString usuario = pastaDoUsuario(programa);
    if (usuario.isEmpty())
        return programa;

    // The user's copy is made once and then belongs to the user: it is never refreshed.
    const QString copia = CaminhoNativo(usuario + fileName);
    if (!QFileInfo::exists(copia)) {
        if (!QDir().mkpath(CaminhoNativo(usuario)))
            return programa;
        if (!QFile::copy(CaminhoNativo(programa + fileName), copia))
            return programa;
    }
    return QFileInfo::exists(copia) ? usuario : programa;
}

QString CaminhoNorvIni() {
    const QString nome = QStringLiteral("NORV.INI");
    return PastaConfiguracao(nome) + nome;
}

HostSettings NorvIni() {
    return HostSettings(CaminhoNorvIni());
}
