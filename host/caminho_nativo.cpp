/*
 * Turns a host path text into one the local system can open.
 */
#include "host/caminho_nativo.h"

QString CaminhoNativo(const QString &hostPath) {
#ifdef Q_OS_WIN
    return hostPath;
#else
    QString nativo = hostPath;
    return nativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
}
