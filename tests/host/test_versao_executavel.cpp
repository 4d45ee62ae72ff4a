#include "host/versao_executavel.h"

#include <gtest/gtest.h>

#include <vector>

TEST(VersaoExecutavel, HalvesOfTheFileVersionWords) {
    EXPECT_EQ(TextoVersao(0x00010002, 0x00030004), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(TextoVersao(0xFFFF0000, 0x0000FFFF), QStringLiteral("65535.0.0.65535"));
    // The running program says the version it was built as.
    EXPECT_EQ(VersaoExecutavel(), QStringLiteral(ENSINO_VERSION));
}

TEST(VersaoExecutavel, TheVersionLineNamesProgramVersionAndCommit) {
    const QString versao = QStringLiteral(ENSINO_VERSION);
    EXPECT_EQ(
        TextoVersaoPrograma(QStringLiteral("norv-ensino-cli"), QStringLiteral("0123456789ab")),
        QStringLiteral("norv-ensino-cli ") + versao + QStringLiteral(" (commit 0123456789ab)"));
    // A build that could not tell its commit says so by leaving it out, not by a made-up one.
    EXPECT_EQ(TextoVersaoPrograma(QStringLiteral("norv-ensino"), QString()),
              QStringLiteral("norv-ensino ") + versao);
}

TEST(VersaoExecutavel, OnlyAFirstArgumentAsksForTheVersion) {
    struct Caso {
        std::vector<const char *> argumentos;
        bool pede;
    };
    const Caso casos[] = {
        {{"norv-ensino-cli", "--version"}, true},
        {{"norv-ensino", "--version", "EN"}, true},
        {{"norv-ensino"}, false},
        {{"norv-ensino", "EN", "--version"}, false},
        {{"norv-ensino-cli", "--versao"}, false},
        {{"norv-ensino-cli", "--version=1"}, false},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(PedeVersao(int(c.argumentos.size()), c.argumentos.data()), c.pede)
            << c.argumentos.back();
    }
}
