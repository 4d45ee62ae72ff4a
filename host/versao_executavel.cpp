#include "host/versao_executavel.h"

#include <QStringList>

QString TextoVersao(quint32 versaoAlta, quint32 versaoBaixa) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(versaoAlta >> 16)
        .arg(versaoAlta & 0xFFFF)
        .arg(versaoBaixa >> 16)
        .arg(versaoBaixa & 0xFFFF);
}

QString VersaoExecutavel() {
    // The build's version stands for the file version of the executable's resource.
    const QStringList partes = QStringLiteral(ENSINO_VERSION).split(QLatin1Char('.'));
    const auto parte = [&](int i) { return quint32(partes.value(i).toUInt() & 0xFFFF); };
    return TextoVersao(parte(0) << 16 | parte(1), parte(2) << 16 | parte(3));
}
