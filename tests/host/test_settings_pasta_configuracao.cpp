/*
 * Tests PastaConfiguracao, which picks the folder a settings file is read from. It is the program
 * folder unless the program folder's NORV.INI turns on TERMINAL_SERVICES; then the file is copied,
 * only when no copy exists yet, into a per-user folder under APPDATA, or under XDG_CONFIG_HOME
 * when APPDATA is unset, and that folder is given back. When the copy cannot be made, or there is
 * no such file to copy, the program folder is given instead. AmbienteDeTeste points the program
 * folder, APPDATA and XDG_CONFIG_HOME into the temporary folder and clears USERDOMAIN, which
 * changes the per-user path.
 */
#include "test_settings_ambiente.h"

#include "host/caminho_sistema.h"
#include "host/le_variavel_ambiente.h"
#include "host/pasta_configuracao.h"

namespace {

const QString norv = QStringLiteral("NORV.INI");
// A program folder's NORV.INI with the per-user mode on.
const QByteArray comTerminal = "[NORV]\r\nTERMINAL_SERVICES=S\r\nAno=2019\r\n";

class PastaConfiguracaoTest : public AmbienteDeTeste {
protected:
    // The per-user folder when USERDOMAIN is not the host's: APPDATA plus fixed subfolders, ending
    // in '/'.
    QString pastaDoUsuario() const {
        return caminho(QStringLiteral("appdata")) + QStringLiteral("/Bravento/NORV_8/");
    }
};

} // namespace

TEST_F(PastaConfiguracaoTest, LeVariavelAmbienteGivesEmptyForMissing) {
    qputenv("USERDOMAIN", "CASA");
    EXPECT_EQ(LeVariavelAmbiente(QStringLiteral("USERDOMAIN")), QStringLiteral("CASA"));
    qunsetenv("USERDOMAIN");
    // An unset variable reads as an empty QString rather than failing.
    EXPECT_EQ(LeVariavelAmbiente(QStringLiteral("USERDOMAIN")), QString());
}

TEST_F(PastaConfiguracaoTest, WithoutTerminalServicesItIsTheProgramFolder) {
    gravaNorvDoPrograma("[NORV]\r\nAno=2019\r\n");
    EXPECT_EQ(PastaConfiguracao(norv), programa());
    // With the mode off nothing is made under APPDATA.
    EXPECT_FALSE(QFileInfo::exists(pastaDoUsuario()));
}

TEST_F(PastaConfiguracaoTest, WithoutAnySettingsFileItIsTheProgramFolder) {
    // No NORV.INI at all counts as the mode being off.
    EXPECT_EQ(PastaConfiguracao(norv), programa());
}

struct CasoTerminal {
    const char *nome;
    QByteArray valor;
    bool ligado;
};

class TerminalServicesTest : public PastaConfiguracaoTest,
                             public ::testing::WithParamInterface<CasoTerminal> {};

// The value is compared after trimming blanks and with case: " S " turns the mode on, while "s",
// "SIM", "N" and "" leave it off.
TEST_P(TerminalServicesTest, OnlyAnSAfterTrimmingTurnsTheCopyOn) {
    const QByteArray conteudo = "[NORV]\r\nTERMINAL_SERVICES=" + GetParam().valor + "\r\n";
    gravaNorvDoPrograma(conteudo);
    if (GetParam().ligado) {
        EXPECT_EQ(PastaConfiguracao(norv), pastaDoUsuario());
        // The copy holds the program folder's file byte for byte.
        EXPECT_EQ(le(pastaDoUsuario() + norv), conteudo);
    } else {
        EXPECT_EQ(PastaConfiguracao(norv), programa());
        EXPECT_FALSE(QFileInfo::exists(pastaDoUsuario()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Valores, TerminalServicesTest,
    ::testing::Values(CasoTerminal{"S", "S", true}, CasoTerminal{"BlanksAround", " S ", true},
                      CasoTerminal{"Lowercase", "s", false}, CasoTerminal{"N", "N", false},
                      CasoTerminal{"SIM", "SIM", false}, CasoTerminal{"Empty", "", false}),
    [](const ::testing::TestParamInfo<CasoTerminal> &info) {
        return std::string(info.param.nome);
    });

TEST_F(PastaConfiguracaoTest, TheUsersCopyIsNeverRefreshedAndEveryReaderUsesIt) {
    gravaNorvDoPrograma(comTerminal);
    // The user's own copy says the mode is off and has another year: the mode is the program
    // folder's to decide, the values are the copy's.
    const QByteArray copia = "[NORV]\r\nTERMINAL_SERVICES=N\r\nAno=2021\r\n";
    grava(pastaDoUsuario() + norv, copia);

    // TERMINAL_SERVICES=N in the copy does not turn the mode off; only the program folder's file
    // is read for it.
    EXPECT_EQ(PastaConfiguracao(norv), pastaDoUsuario());
    EXPECT_EQ(le(pastaDoUsuario() + norv), copia);
    // CaminhoSistema takes the year from the copy, 2021, giving "ARQ2021\\", so other readers also
    // go through the per-user folder.
    EXPECT_EQ(CaminhoSistema(QStringLiteral("D")), QStringLiteral("ARQ2021\\"));
}

TEST_F(PastaConfiguracaoTest, TheCopyIsMadeOnceFromTheProgramFolder) {
    gravaNorvDoPrograma(comTerminal);
    ASSERT_EQ(PastaConfiguracao(norv), pastaDoUsuario());
    // The program folder's file changes to 2030, yet the copy keeps the first contents: an
    // existing copy is never overwritten.
    gravaNorvDoPrograma("[NORV]\r\nTERMINAL_SERVICES=S\r\nAno=2030\r\n");
    EXPECT_EQ(PastaConfiguracao(norv), pastaDoUsuario());
    EXPECT_EQ(le(pastaDoUsuario() + norv), comTerminal);
}

TEST_F(PastaConfiguracaoTest, FallsBackToTheProgramFolderWhenTheCopyCannotBeMade) {
    gravaNorvDoPrograma(comTerminal);
    // A file where the per-user folder should go.
    grava(caminho(QStringLiteral("bloqueio")), "x");
    // APPDATA names a regular file, so no folder can be made beneath it.
    qputenv("APPDATA", caminho(QStringLiteral("bloqueio")).toLocal8Bit());
    EXPECT_EQ(PastaConfiguracao(norv), programa());
}

TEST_F(PastaConfiguracaoTest, FallsBackToTheProgramFolderWhenThereIsNoFileToCopy) {
    // Only the mode is in the program folder's NORV.INI; the file asked for is missing.
    gravaNorvDoPrograma(comTerminal);
    // The mode is on, but OUTRO.INI is not in the program folder, so there is nothing to copy.
    EXPECT_EQ(PastaConfiguracao(QStringLiteral("OUTRO.INI")), programa());
}

TEST_F(PastaConfiguracaoTest, OnTheHostsDomainTheCopyGoesUnderTheInstallationName) {
    const QString prog =
        QDir::toNativeSeparators(caminho(QStringLiteral("Norv App/bin"), true)) + QDir::separator();
    DefinePastaPrograma(prog);
    grava(prog + norv, comTerminal);
    // On the host's domain, with blanks around it trimmed, an extra folder named after the folder
    // above the program folder is inserted, spaces turned to '_': "Norv App/bin" gives "Norv_App".
    qputenv("USERDOMAIN", " dcbravento ");
    const QString esperado =
        caminho(QStringLiteral("appdata")) + QStringLiteral("/Bravento/Norv_App/NORV_8/");
    EXPECT_EQ(PastaConfiguracao(norv), esperado);
    EXPECT_TRUE(QFileInfo::exists(esperado + norv));

    // Any other domain uses the plain per-user folder again.
    qputenv("USERDOMAIN", "OUTRO");
    grava(pastaDoUsuario() + norv, comTerminal);
    EXPECT_EQ(PastaConfiguracao(norv), pastaDoUsuario());
}

#ifndef Q_OS_WIN
// On Windows these would touch the real profile folders.
TEST_F(PastaConfiguracaoTest, WindowsStyleAppDataKeepsItsSeparator) {
    gravaNorvDoPrograma(comTerminal);
    qputenv("APPDATA", "C:\\Users\\ana\\AppData\\Roaming");
    // A Windows-style APPDATA keeps backslashes for the whole path; off Windows it lands as a
    // relative folder under the test's working folder.
    EXPECT_EQ(PastaConfiguracao(norv),
              QStringLiteral("C:\\Users\\ana\\AppData\\Roaming\\Bravento\\NORV_8\\"));
}

TEST_F(PastaConfiguracaoTest, WithoutAppDataTheCopyGoesToThePlatformsConfigFolder) {
    gravaNorvDoPrograma(comTerminal);
    qunsetenv("APPDATA");
    const QString esperado = caminho(QStringLiteral("xdg")) + QStringLiteral("/Bravento/NORV_8/");
    // Without APPDATA, XDG_CONFIG_HOME takes its place with the same subfolders, and the copy is
    // made there.
    EXPECT_EQ(PastaConfiguracao(norv), esperado);
    EXPECT_EQ(le(esperado + norv), comTerminal);
}
#endif
