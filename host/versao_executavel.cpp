/*
 * Formats version numbers and handles the `--version` switch. The build's dotted version is packed
 * into two 32-bit words and unpacked by TextoVersao. MostraVersao writes the line and turns write
 * failures into the exit status.
 */
#include "host/versao_executavel.h"

#include <QStringList>

#include <cstdio>
#include <cstring>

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

QString TextoVersaoPrograma(const QString &programa, const QString &commit) {
    const QString texto = programa + QLatin1Char(' ') + VersaoExecutavel();
    if (commit.isEmpty())
        return texto;
    return texto + QStringLiteral(" (commit ") + commit + QLatin1Char(')');
}

bool PedeVersao(int argc, const char *const *argv) {
    // Only the first argument is checked, and it must be exactly "--version".
    return argc > 1 && std::strcmp(argv[1], "--version") == 0;
}

int MostraVersao(const QString &programa, const QString &commit) {
    const QByteArray linha = (TextoVersaoPrograma(programa, commit) + QLatin1Char('\n')).toUtf8();
    const bool escrita =
        std::fwrite(linha.constData(), 1, size_t(linha.size()), stdout) == size_t(linha.size());
    // The exit status is 1 when fewer bytes were written than the line holds, or when the flush
    // fails.
    return escrita && std::fflush(stdout) == 0 ? 0 : 1;
}
