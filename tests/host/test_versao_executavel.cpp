#include "host/versao_executavel.h"

#include <gtest/gtest.h>

TEST(VersaoExecutavel, HalvesOfTheFileVersionWords) {
    EXPECT_EQ(TextoVersao(0x00010002, 0x00030004), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(TextoVersao(0xFFFF0000, 0x0000FFFF), QStringLiteral("65535.0.0.65535"));
    // The running program says the version it was built as.
    EXPECT_EQ(VersaoExecutavel(), QStringLiteral(ENSINO_VERSION));
}
