#include "host/pasta_programa.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString &pastaDefinida() {
    static QString pasta;
    return pasta;
}

QString comSeparadorFinal(const QString &pasta) {
    if (pasta.isEmpty())
        return pasta;
    const QString nativa = QDir::toNativeSeparators(pasta);
    return nativa.endsWith(QDir::separator()) ? nativa : nativa + QDir::separator();
}

} // namespace

QString PastaPrograma() {
    if (!pastaDefinida().isEmpty())
        return pastaDefinida();
    if (!QCoreApplication::instance())
        return {};
    return comSeparadorFinal(QCoreApplication::applicationDirPath());
}

void DefinePastaPrograma(const QString &pasta) {
    pastaDefinida() = comSeparadorFinal(pasta);
}
