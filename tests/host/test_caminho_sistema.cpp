/*
 * Pins the folder text CaminhoSistema gives for each kind code, read from the program's NORV.INI
 * settings, and which folders it creates along the way. Table cases cover a Windows server, a
 * Linux server, a separate TABDEF server and a local install. Each case compares the text written
 * the host's way and, where a folder must be made, checks it through CaminhoNativo, which maps
 * that text to a local path. Further tests cover a missing settings file, folders that cannot be
 * made, years that are not numbers and native local paths.
 */
#include "test_settings_ambiente.h"

#include "host/caminho_nativo.h"
#include "host/caminho_sistema.h"
#include "host/ensino_error.h"

namespace {

// Windows-style settings; the folders they name land under the test's working folder here.
const QByteArray servidorWindows = "[NORV]\r\n"
                                   "Ano=2019\r\n"
                                   "Servidor=srv\r\n"
                                   "Caminho_Base_Dados=D:\\Dados\\NORV_8\\\r\n"
                                   "Diretorio_Servidor=M:\\NORV_8\\\r\n";
// SO_Servidor=LINUX makes the base-side kinds keep the forward slashes of Caminho_Base_Dados,
// while the workstation-side text stays in Windows form.
const QByteArray servidorLinux = "[NORV]\r\n"
                                 "Ano=2019\r\n"
                                 "Servidor=srv\r\n"
                                 "SO_Servidor=LINUX\r\n"
                                 "Caminho_Base_Dados=/dados/NORV_8/\r\n"
                                 "Diretorio_Servidor=M:\\NORV_8\\\r\n";
// TD and TB take these TABDEF settings; EXE does not.
const QByteArray servidorTabdef = "[NORV]\r\n"
                                  "Ano=2019\r\n"
                                  "Servidor=srv\r\n"
                                  "ServidorTABDEF=tabsrv\r\n"
                                  "Caminho_Base_Dados=D:\\Dados\\NORV_8\\\r\n"
                                  "Caminho_Base_Dados_TABDEF=E:\\Tab\\\r\n"
                                  "Diretorio_Servidor=M:\\NORV_8\\\r\n"
                                  "Diretorio_Servidor_TABDEF=T:\\Norv_8\\Tab\\\r\n";
const QByteArray local = "[NORV]\r\n"
                         "Ano=2019\r\n"
                         "Caminho_Base_Dados=C:\\X\\NORV_8\\\r\n";
// The base is written in lower case and has a folder after the marker, to show how TD and EXE cut
// the base at NORV_8.
const QByteArray localMinusculo = "[NORV]\r\n"
                                  "Ano=2019\r\n"
                                  "Caminho_Base_Dados=C:\\x\\norv_8\\dados\\\r\n";
// This base has no NORV_8 anywhere, so TD and EXE use it whole.
const QByteArray localSemMarcador = "[NORV]\r\n"
                                    "Ano=2019\r\n"
                                    "Caminho_Base_Dados=C:\\Norv\\\r\n";

struct CasoCaminho {
    const char *nome;
    const QByteArray *ini;
    const char *kind;
    const char *esperado;
    const char *criada = nullptr; // the folder the call must have made, as the host writes it
};

class CaminhoSistemaTest : public AmbienteDeTeste {
protected:
    void SetUp() override {
        // The fixture makes the parents a real installation has, because the call creates only the
        // last level.
        AmbienteDeTeste::SetUp();
        // The parents that exist on a real installation.
        for (const char *pasta : {"M:/NORV_8/ARQ2019", "C:/X/NORV_8/ARQ2019"})
            QDir().mkpath(QString::fromLatin1(pasta));
    }
};

class CaminhoSistemaTabela : public CaminhoSistemaTest,
                             public ::testing::WithParamInterface<CasoCaminho> {};

} // namespace

TEST_P(CaminhoSistemaTabela, GivesTheHostsText) {
    const CasoCaminho &c = GetParam();
    gravaNorvDoPrograma(*c.ini);
    EXPECT_EQ(CaminhoSistema(QString::fromLatin1(c.kind)), QString::fromLatin1(c.esperado));
    // Cases with no folder to make check only the text.
    if (c.criada) {
        EXPECT_TRUE(QFileInfo(CaminhoNativo(QString::fromLatin1(c.criada))).isDir()) << c.criada;
    }
}

// Server rules, as the rows show: D, AP, EXE, TD and RTM start from Diretorio_Servidor, while B,
// BA and TB put Servidor and a colon before Caminho_Base_Dados. BK, BKAB and TPB use the base
// without that prefix. A number after DA or BA counts years back and the bare kind counts one, so
// DA3 from 2019 gives ARQ2016; a lower-case kind is accepted. BKAB and TPB return the base text
// but create the folder under Diretorio_Servidor. An unknown kind gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Servidor, CaminhoSistemaTabela,
    ::testing::Values(
        CasoCaminho{"D", &servidorWindows, "D", "M:\\NORV_8\\ARQ2019\\"},
        CasoCaminho{"B", &servidorWindows, "B", "srv:D:\\Dados\\NORV_8\\ARQ2019\\"},
        CasoCaminho{"DA", &servidorWindows, "DA", "M:\\NORV_8\\ARQ2018\\"},
        CasoCaminho{"DA3", &servidorWindows, "DA3", "M:\\NORV_8\\ARQ2016\\"},
        CasoCaminho{"LowercaseDa2", &servidorWindows, "da2", "M:\\NORV_8\\ARQ2017\\"},
        CasoCaminho{"BA", &servidorWindows, "BA", "srv:D:\\Dados\\NORV_8\\ARQ2018\\"},
        CasoCaminho{"BA2", &servidorWindows, "BA2", "srv:D:\\Dados\\NORV_8\\ARQ2017\\"},
        CasoCaminho{"TD", &servidorWindows, "TD", "M:\\NORV_8\\TABDEF\\"},
        CasoCaminho{"TB", &servidorWindows, "TB", "srv:D:\\Dados\\NORV_8\\TABDEF\\"},
        CasoCaminho{"BK", &servidorWindows, "BK", "D:\\Dados\\NORV_8\\ARQ2019\\"},
        CasoCaminho{"BKAD", &servidorWindows, "BKAD", "M:\\NORV_8\\ARQ2019\\BCK\\",
                    "M:\\NORV_8\\ARQ2019\\BCK\\"},
        CasoCaminho{"BKAB", &servidorWindows, "BKAB", "D:\\Dados\\NORV_8\\ARQ2019\\BCK\\",
                    "M:\\NORV_8\\ARQ2019\\BCK\\"},
        CasoCaminho{"AP", &servidorWindows, "AP", "M:\\NORV_8\\"},
        CasoCaminho{"TPD", &servidorWindows, "TPD", "M:\\NORV_8\\ARQ2019\\TEMP\\",
                    "M:\\NORV_8\\ARQ2019\\TEMP\\"},
        CasoCaminho{"TPB", &servidorWindows, "TPB", "D:\\Dados\\NORV_8\\ARQ2019\\TEMP\\",
                    "M:\\NORV_8\\ARQ2019\\TEMP\\"},
        CasoCaminho{"DE", &servidorWindows, "DE", "M:\\NORV_8\\ARQ2019\\EXPORTA\\",
                    "M:\\NORV_8\\ARQ2019\\EXPORTA\\"},
        CasoCaminho{"DI", &servidorWindows, "DI", "M:\\NORV_8\\ARQ2019\\IMPORTA\\",
                    "M:\\NORV_8\\ARQ2019\\IMPORTA\\"},
        CasoCaminho{"RTM", &servidorWindows, "RTM", "M:\\NORV_8\\RTM\\", "M:\\NORV_8\\RTM\\"},
        CasoCaminho{"EXE", &servidorWindows, "EXE", "M:\\NORV_8\\"},
        CasoCaminho{"Unknown", &servidorWindows, "XYZ", ""},
        CasoCaminho{"LinuxB", &servidorLinux, "B", "srv:/dados/NORV_8/ARQ2019/"},
        CasoCaminho{"LinuxBA", &servidorLinux, "BA", "srv:/dados/NORV_8/ARQ2018/"},
        CasoCaminho{"LinuxTB", &servidorLinux, "TB", "srv:/dados/NORV_8/TABDEF/"},
        CasoCaminho{"LinuxBK", &servidorLinux, "BK", "/dados/NORV_8/ARQ2019/"},
        CasoCaminho{"LinuxBKAB", &servidorLinux, "BKAB", "/dados/NORV_8/ARQ2019/BCK/",
                    "M:\\NORV_8\\ARQ2019\\BCK\\"},
        CasoCaminho{"LinuxTPB", &servidorLinux, "TPB", "/dados/NORV_8/ARQ2019/TEMP/",
                    "M:\\NORV_8\\ARQ2019\\TEMP\\"},
        CasoCaminho{"LinuxDKeepsTheWorkstationsText", &servidorLinux, "D", "M:\\NORV_8\\ARQ2019\\"},
        CasoCaminho{"TabdefTD", &servidorTabdef, "TD", "T:\\NORV_8\\TABDEF\\"},
        CasoCaminho{"TabdefTB", &servidorTabdef, "TB", "tabsrv:E:\\Tab\\TABDEF\\"},
        CasoCaminho{"TabdefEXE", &servidorTabdef, "EXE", "M:\\NORV_8\\"}),
    [](const ::testing::TestParamInfo<CasoCaminho> &info) { return std::string(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    Local, CaminhoSistemaTabela,
    ::testing::Values(
        CasoCaminho{"D", &local, "D", "C:\\X\\NORV_8\\ARQ2019\\"},
        CasoCaminho{"B", &local, "B", "C:\\X\\NORV_8\\ARQ2019\\"},
        CasoCaminho{"BK", &local, "BK", "C:\\X\\NORV_8\\ARQ2019\\"},
        CasoCaminho{"DA", &local, "DA", "C:\\X\\NORV_8\\ARQ2018\\"},
        CasoCaminho{"DA2", &local, "DA2", "C:\\X\\NORV_8\\ARQ2017\\"},
        CasoCaminho{"BA", &local, "BA", "C:\\X\\NORV_8\\ARQ2018\\"},
        CasoCaminho{"BA3", &local, "BA3", "C:\\X\\NORV_8\\ARQ2016\\"},
        CasoCaminho{"AP", &local, "AP", "C:\\X\\NORV_8\\"},
        CasoCaminho{"BKAD", &local, "BKAD", "C:\\X\\NORV_8\\ARQ2019\\BCK\\",
                    "C:\\X\\NORV_8\\ARQ2019\\BCK\\"},
        CasoCaminho{"BKAB", &local, "BKAB", "C:\\X\\NORV_8\\ARQ2019\\BCK\\",
                    "C:\\X\\NORV_8\\ARQ2019\\BCK\\"},
        CasoCaminho{"TPD", &local, "TPD", "C:\\X\\NORV_8\\ARQ2019\\TEMP\\",
                    "C:\\X\\NORV_8\\ARQ2019\\TEMP\\"},
        CasoCaminho{"TPB", &local, "TPB", "C:\\X\\NORV_8\\ARQ2019\\TEMP\\",
                    "C:\\X\\NORV_8\\ARQ2019\\TEMP\\"},
        CasoCaminho{"DE", &local, "DE", "C:\\X\\NORV_8\\ARQ2019\\EXPORTA\\",
                    "C:\\X\\NORV_8\\ARQ2019\\EXPORTA\\"},
        CasoCaminho{"DI", &local, "DI", "C:\\X\\NORV_8\\ARQ2019\\IMPORTA\\",
                    "C:\\X\\NORV_8\\ARQ2019\\IMPORTA\\"},
        CasoCaminho{"RTM", &local, "RTM", "C:\\X\\NORV_8\\RTM\\", "C:\\X\\NORV_8\\RTM\\"},
        CasoCaminho{"EXE", &local, "EXE", "C:\\X\\NORV_8\\"},
        CasoCaminho{"TD", &local, "TD", "C:\\X\\NORV_8\\TABDEF\\"},
        CasoCaminho{"TB", &local, "TB", "C:\\X\\NORV_8\\TABDEF\\"},
        CasoCaminho{"UnknownIsTabdef", &local, "XYZ", "C:\\X\\NORV_8\\TABDEF\\"},
        CasoCaminho{"LowercaseMarkerD", &localMinusculo, "D", "C:\\x\\norv_8\\dados\\ARQ2019\\"},
        CasoCaminho{"LowercaseMarkerTD", &localMinusculo, "TD", "C:\\x\\NORV_8\\TABDEF\\"},
        CasoCaminho{"LowercaseMarkerEXE", &localMinusculo, "EXE", "C:\\x\\NORV_8\\"},
        CasoCaminho{"NoMarkerTD", &localSemMarcador, "TD", "C:\\Norv\\TABDEF\\"},
        CasoCaminho{"NoMarkerEXE", &localSemMarcador, "EXE", "C:\\Norv\\"}),
    [](const ::testing::TestParamInfo<CasoCaminho> &info) { return std::string(info.param.nome); });

TEST_F(CaminhoSistemaTest, MissingSettingsFileGivesFoldersStartingEmpty) {
    // Without a settings file every setting is empty and nothing fails: D is ARQ with no year, AP
    // is empty and TD is just \TABDEF\.
    EXPECT_EQ(CaminhoSistema(QStringLiteral("D")), QStringLiteral("ARQ\\"));
    EXPECT_EQ(CaminhoSistema(QStringLiteral("AP")), QString());
    EXPECT_EQ(CaminhoSistema(QStringLiteral("TD")), QStringLiteral("\\TABDEF\\"));
}

TEST_F(CaminhoSistemaTest, MakesOnlyTheLastLevelAndSaysWhichFolderItCouldNotMake) {
    gravaNorvDoPrograma("[NORV]\r\nAno=2020\r\nCaminho_Base_Dados=C:\\X\\NORV_8\\\r\n");
    try {
        // ARQ2020 does not exist and is not created, so making EXPORTA fails. The message names
        // the full folder in host text, and what() carries the same text as UTF-8.
        CaminhoSistema(QStringLiteral("DE"));
        FAIL() << "no error";
    } catch (const EnsinoError &e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Não é possível criar o diretório: C:\\X\\NORV_8\\ARQ2020\\EXPORTA\\"));
        EXPECT_STREQ(e.what(), e.message().toUtf8().constData());
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("C:/X/NORV_8/ARQ2020")));

    // An existing folder is no error; a file in its place is.
    QDir().mkpath(QStringLiteral("C:/X/NORV_8/ARQ2020"));
    // Once the parent exists the call makes EXPORTA, and a second call finds the folder already
    // there without error.
    EXPECT_EQ(CaminhoSistema(QStringLiteral("DE")),
              QStringLiteral("C:\\X\\NORV_8\\ARQ2020\\EXPORTA\\"));
    EXPECT_EQ(CaminhoSistema(QStringLiteral("DE")),
              QStringLiteral("C:\\X\\NORV_8\\ARQ2020\\EXPORTA\\"));
    // A plain file named IMPORTA stands where the folder should be, and that counts as a failure.
    grava(QStringLiteral("C:/X/NORV_8/ARQ2020/IMPORTA"), "x");
    EXPECT_THROW(CaminhoSistema(QStringLiteral("DI")), EnsinoError);
}

TEST_F(CaminhoSistemaTest, AYearThatIsNotANumberIsAConversionError) {
    gravaNorvDoPrograma(local);
    try {
        // The text after DA is read as the count of years back, so a non-number fails conversion
        // and the message quotes that text.
        CaminhoSistema(QStringLiteral("DAX"));
        FAIL() << "no error";
    } catch (const EnsinoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'X' não é um valor inteiro válido"));
    }

    gravaNorvDoPrograma("[NORV]\r\nAno=20X9\r\nCaminho_Base_Dados=C:\\X\\NORV_8\\\r\n");
    try {
        // BA subtracts from the year, so the year itself must convert to an integer.
        CaminhoSistema(QStringLiteral("BA"));
        FAIL() << "no error";
    } catch (const EnsinoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'20X9' não é um valor inteiro válido"));
    }
    // Only the year kinds count years back; the others take the text as it is.
    EXPECT_EQ(CaminhoSistema(QStringLiteral("D")), QStringLiteral("C:\\X\\NORV_8\\ARQ20X9\\"));
}

// On Windows the text is already native. Elsewhere every backslash becomes a slash, even in a text
// that mixes both separators.
TEST(CaminhoNativo, TurnsHostTextsIntoLocalPaths) {
#ifdef Q_OS_WIN
    EXPECT_EQ(CaminhoNativo(QStringLiteral("C:\\X\\NORV_8\\")), QStringLiteral("C:\\X\\NORV_8\\"));
#else
    EXPECT_EQ(CaminhoNativo(QStringLiteral("C:\\X\\NORV_8\\")), QStringLiteral("C:/X/NORV_8/"));
    EXPECT_EQ(CaminhoNativo(QStringLiteral("/dados/NORV_8/ARQ2019\\")),
              QStringLiteral("/dados/NORV_8/ARQ2019/"));
#endif
}

#ifndef Q_OS_WIN
// Settings written with this machine's own paths give usable local folders.
TEST_F(CaminhoSistemaTest, NativeLocalSettingsGiveNativeFolders) {
    // caminho(..., true) makes the folder. Chopping the seven characters of ARQ2019 leaves a base
    // ending in NORV_8/, and chopping NORV_8/ once more leaves its parent.
    const QString base = caminho(QStringLiteral("dados/NORV_8/ARQ2019"), true).chopped(7);
    ASSERT_TRUE(base.endsWith(QLatin1String("/NORV_8/")));
    const QString raiz = base.chopped(7); // .../dados/
    // The settings use plain LF line endings and a UTF-8 path, and the answers keep the slashes of
    // that path, as the expected texts show.
    gravaNorvDoPrograma("[NORV]\nAno=2019\nCaminho_Base_Dados=" + base.toUtf8() + "\n");

    const struct {
        const char *kind;
        QString esperado;
    } casos[] = {
        {"D", base + QStringLiteral("ARQ2019/")},
        {"DA2", base + QStringLiteral("ARQ2017/")},
        {"BKAD", base + QStringLiteral("ARQ2019/BCK/")},
        {"RTM", base + QStringLiteral("RTM/")},
        {"EXE", base},
        {"TD", base + QStringLiteral("TABDEF/")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CaminhoSistema(QString::fromLatin1(c.kind)), c.esperado) << c.kind;
    // BKAD and RTM must also have made their folders under the base.
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("ARQ2019/BCK")).isDir());
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("RTM")).isDir());
    EXPECT_TRUE(raiz.endsWith(QLatin1String("/dados/")));
}
#endif
