/*
 * Tests the host's INI settings layer: HostSettings reads a file as Windows writes it, matching
 * section and key names regardless of case and decoding values from code page 1252, and writing
 * one key through it leaves every other byte of the file as it was. The byte-level work underneath
 * is checked directly through IniComValor, which rewrites one key in raw bytes, and ValorIni,
 * which reads one key from raw bytes. Damaged inputs check that the two agree on where lines and
 * sections begin, so a key just written always reads back. The HostSettingsTest cases run inside
 * AmbienteDeTeste, so their file lives in a temporary folder.
 */
#include "test_settings_ambiente.h"

#include "host/ensino_error.h"
#include "host/host_settings.h"
#include "host/ini_com_valor.h"
#include "platform/text/win1252.h"

namespace {

// A host's file as Windows writes it: CRLF, no blanks around "=", comments, a value in code
// page 1252 (0xE3 ã, 0xE7 ç, 0x96 en dash, 0x80 euro sign) and a last line without CRLF.
const QByteArray arquivoDoHost = "; Configura\xE7\xE3o do Norv\r\n"
                                 "[NORV]\r\n"
                                 "Ano=2019\r\n"
                                 "Servidor = \r\n"
                                 "# caminho do banco\r\n"
                                 "Caminho_Base_Dados=C:\\Norv\\NORV_8\\\r\n"
                                 "Municipio=S\xE3o Jo\xE3o \x96 \x80 Cora\xE7\xE3o\r\n"
                                 "\r\n"
                                 "[QUELVAR]\r\n"
                                 "QUADRO2=O\r\n"
                                 "\r\n"
                                 "[FIM]\r\n"
                                 "chave=valor";

// Adds only the path of the settings file, at the root of the temporary folder; the file does not
// exist until a test writes it.
class HostSettingsTest : public AmbienteDeTeste {
protected:
    // HostSettings is handed this path directly, so the program folder set by AmbienteDeTeste
    // plays no part in these tests.
    QString arquivo() const { return caminho(QStringLiteral("NORV.INI")); }
};

} // namespace

// The bytes come from the test itself: 0x80, 0x8A, 0x96 and 0x9F map to Windows characters, 0x81
// has none and passes through as U+0081, and 0xA0 to 0xFF read as in Latin-1; encoding gives back
// the same nine bytes.
TEST(TextoWin1252, DecodesTheWindowsRangeAndLatin1) {
    const QByteArray bytes("A\x80\x81\x8A\x96\x9F\xA0\xE7\xFF", 9);
    const QString esperado = QStringLiteral("A\u20AC\u0081\u0160\u2013\u0178\u00A0\u00E7\u00FF");
    EXPECT_EQ(txt::decodeWin1252(bytes), esperado);
    EXPECT_EQ(txt::encodeWin1252(esperado), bytes);
    EXPECT_EQ(txt::encodeWin1252(QStringLiteral("a\u65E5\u0100b")), QByteArray("a??b"));
}

TEST_F(HostSettingsTest, ReadsKeysWithoutRegardToCaseAndDecodesWin1252) {
    grava(arquivo(), arquivoDoHost);
    const HostSettings ini(arquivo());
    EXPECT_TRUE(ini.exists());
    // "norv" and "ANO" find "[NORV]" and "Ano=2019", so neither the section nor the key needs the
    // file's spelling.
    EXPECT_EQ(ini.value(QStringLiteral("norv"), QStringLiteral("ANO")), QStringLiteral("2019"));
    // The value is taken verbatim: the backslashes, including the trailing one, are not treated as
    // escapes.
    EXPECT_EQ(ini.value(QStringLiteral("NORV"), QStringLiteral("Caminho_Base_Dados")),
              QStringLiteral("C:\\Norv\\NORV_8\\"));
    // 0x96 and 0x80 come back as the en dash and euro sign, not as the control characters Latin-1
    // would give.
    EXPECT_EQ(ini.value(QStringLiteral("NORV"), QStringLiteral("municipio")),
              QStringLiteral("S\u00E3o Jo\u00E3o \u2013 \u20AC Cora\u00E7\u00E3o"));
    // Present but empty is not missing: the default is for missing keys only.
    EXPECT_EQ(ini.value(QStringLiteral("NORV"), QStringLiteral("Servidor"), QStringLiteral("x")),
              QString());
    // DLL is absent from [NORV], so here the default "x" is returned.
    EXPECT_EQ(ini.value(QStringLiteral("NORV"), QStringLiteral("DLL"), QStringLiteral("x")),
              QStringLiteral("x"));
    // The file's last line has no CRLF, yet "chave=valor" is still read.
    EXPECT_EQ(ini.value(QStringLiteral("FIM"), QStringLiteral("CHAVE")), QStringLiteral("valor"));
}

TEST_F(HostSettingsTest, MissingFileReadsAsDefaultsAndWritingCreatesIt) {
    HostSettings ini(arquivo());
    EXPECT_FALSE(ini.exists());
    // A missing file throws nothing on reading; every key reads as the default given.
    EXPECT_EQ(ini.value(QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2"), QStringLiteral("O")),
              QStringLiteral("O"));

    ini.setValue(QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2"), QStringLiteral("C"));
    // A new file gets the section header, then the key, with CRLF line ends and no blanks around
    // "=", the layout of the host's own files.
    EXPECT_EQ(le(arquivo()), QByteArray("[QUELVAR]\r\nQUADRO2=C\r\n"));
    // The same object now sees the file it created and reads back the value from it.
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(ini.value(QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2")), QStringLiteral("C"));
}

TEST_F(HostSettingsTest, WritingOneKeyKeepsEveryOtherByteOfTheHostFile) {
    grava(arquivo(), arquivoDoHost);
    HostSettings ini(arquivo());
    // Lowercase section and mixed-case key still match "[QUELVAR]" and "QUADRO2=O"; the expected
    // bytes show the line keeps the file's spelling "QUADRO2", not the caller's.
    ini.setValue(QStringLiteral("quelvar"), QStringLiteral("Quadro2"), QStringLiteral("C"));

    // The same bytes as arquivoDoHost but for "QUADRO2=O" becoming "QUADRO2=C": the comments, the
    // blank in "Servidor = ", the 1252 bytes and the last line without CRLF are all kept.
    const QByteArray esperado = "; Configura\xE7\xE3o do Norv\r\n"
                                "[NORV]\r\n"
                                "Ano=2019\r\n"
                                "Servidor = \r\n"
                                "# caminho do banco\r\n"
                                "Caminho_Base_Dados=C:\\Norv\\NORV_8\\\r\n"
                                "Municipio=S\xE3o Jo\xE3o \x96 \x80 Cora\xE7\xE3o\r\n"
                                "\r\n"
                                "[QUELVAR]\r\n"
                                "QUADRO2=C\r\n"
                                "\r\n"
                                "[FIM]\r\n"
                                "chave=valor";
    EXPECT_EQ(le(arquivo()), esperado);
    EXPECT_EQ(ini.value(QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2")), QStringLiteral("C"));
}

TEST_F(HostSettingsTest, WritesAccentedValuesInWin1252) {
    grava(arquivo(), arquivoDoHost);
    HostSettings ini(arquivo());
    ini.setValue(QStringLiteral("NORV"), QStringLiteral("Municipio"),
                 QStringLiteral("Concei\u00E7\u00E3o"));
    // "ç" and "ã" are written as the single bytes 0xE7 and 0xE3, not as UTF-8, and the blank line
    // after the changed line stays in place.
    EXPECT_TRUE(le(arquivo()).contains("\r\nMunicipio=Concei\xE7\xE3o\r\n\r\n[QUELVAR]"));
    // A fresh reader decodes the file back to the same text, so the round trip does not depend on
    // a value held in memory.
    EXPECT_EQ(HostSettings(arquivo()).value(QStringLiteral("NORV"), QStringLiteral("MUNICIPIO")),
              QStringLiteral("Concei\u00E7\u00E3o"));
}

TEST_F(HostSettingsTest, WritingWhereTheFileCannotBeMadeThrows) {
    // The "falta" folder is never made, so the file cannot be opened for writing, and setValue
    // reports this as an EnsinoError.
    HostSettings ini(caminho(QStringLiteral("falta/NORV.INI")));
    EXPECT_THROW(
        ini.setValue(QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2"), QStringLiteral("C")),
        EnsinoError);
}

// One IniComValor case: the bytes before, the section, key and value to set, and the exact bytes
// expected after; nome names the instance in the test output.
struct CasoIni {
    const char *nome;
    QByteArray antes;
    QByteArray secao;
    QByteArray chave;
    QByteArray valor;
    QByteArray depois;
};

class IniComValorTest : public ::testing::TestWithParam<CasoIni> {};

TEST_P(IniComValorTest, ChangesOnlyWhatItMust) {
    const CasoIni &c = GetParam();
    // IniComValor works on bytes alone, so each case compares its whole output.
    EXPECT_EQ(IniComValor(c.antes, c.secao, c.chave, c.valor), c.depois);
}

// In the cases: the blanks around "=" and the value are kept on replacement; with "k=1\nk=2" the
// last k changes, the one ValorIni reads; a new key goes after the section's last key and before
// the blank line; a new section gets a blank line before it; line ends follow the file's, CRLF for
// an empty file; a last line without its end gets one before anything is added.
INSTANTIATE_TEST_SUITE_P(
    Casos, IniComValorTest,
    ::testing::Values(CasoIni{"ValueReplacedInPlaceKeepingBlanks", "[A]\r\n  k  =  old  \r\n", "A",
                              "K", "new", "[A]\r\n  k  =  new  \r\n"},
                      CasoIni{"EmptyValueFilled", "[A]\nk=\n[B]\n", "a", "k", "1",
                              "[A]\nk=1\n[B]\n"},
                      CasoIni{"LastOfDuplicateKeysIsTheOneChanged", "[A]\nk=1\nk=2\n", "A", "k",
                              "3", "[A]\nk=1\nk=3\n"},
                      CasoIni{"SameKeyInAnotherSectionUntouched", "[B]\nk=1\n[A]\nk=2\n", "A", "k",
                              "3", "[B]\nk=1\n[A]\nk=3\n"},
                      CasoIni{"CommentedKeyIsNotAKey", "[A]\n;k=1\nx=2\n", "A", "k", "3",
                              "[A]\n;k=1\nx=2\nk=3\n"},
                      CasoIni{"NewKeyAfterLastKeyBeforeBlankLine", "[A]\nx=1\n\n[B]\ny=2\n", "A",
                              "k", "3", "[A]\nx=1\nk=3\n\n[B]\ny=2\n"},
                      CasoIni{"NewKeyInSectionWithoutKeys", "[A]\r\n[B]\r\n", "A", "k", "3",
                              "[A]\r\nk=3\r\n[B]\r\n"},
                      CasoIni{"NewKeyAfterLastLineWithoutLineEnd", "[A]\r\nx=1", "A", "k", "3",
                              "[A]\r\nx=1\r\nk=3\r\n"},
                      CasoIni{"NewSectionAfterLastLineWithoutLineEnd", "[A]\nx=1", "B", "k", "3",
                              "[A]\nx=1\n\n[B]\nk=3\n"},
                      CasoIni{"NewSectionAfterBlankLine", "[A]\nx=1\n\n", "B", "k", "3",
                              "[A]\nx=1\n\n[B]\nk=3\n"},
                      CasoIni{"EmptyFile", "", "B", "k", "3", "[B]\r\nk=3\r\n"},
                      // The reader leaves the section at a header without "]".
                      CasoIni{"HeaderWithoutBracketEndsTheSection", "[A]\nx=1\n[A\ny=2\n", "A", "k",
                              "3", "[A]\nx=1\nk=3\n[A\ny=2\n"}),
    [](const ::testing::TestParamInfo<CasoIni> &info) { return std::string(info.param.nome); });

// A damaged file with a NUL byte: the keys after it are read, and the one this module writes
// reads back as written (found by fuzzing: the reader stopped at the NUL).
TEST_F(HostSettingsTest, ANulByteHidesNoKeyAndTheWrittenKeyReadsBack) {
    // The literal holds a NUL byte, so the QByteArray is built with an explicit length, sizeof
    // minus the literal's closing NUL; a C-string constructor would stop at the NUL.
    static const char danificado[] =
        "[NORV]\r\nAno=2019\r\nlixo\0lixo\r\n[QUELVAR]\r\nQUADRO2=O\r\n";
    grava(arquivo(), QByteArray(danificado, sizeof danificado - 1));
    HostSettings ini(arquivo());
    // The key after the NUL is found, so the NUL does not end the reading.
    EXPECT_EQ(ini.value(QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2")), QStringLiteral("O"));
    ini.setValue(QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2"), QStringLiteral("C"));
    // A fresh reader sees the written value, so the write landed where the reader looks.
    EXPECT_EQ(HostSettings(arquivo()).value(QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2")),
              QStringLiteral("C"));
    // The key before the NUL keeps its value after the write.
    EXPECT_EQ(ini.value(QStringLiteral("NORV"), QStringLiteral("Ano")), QStringLiteral("2019"));
}

// The reader takes lines as the writer does: whatever the file holds, a key just written
// reads back, and the others keep their values (found by fuzzing: a general INI reader
// joined a lone "[" with the next header).
TEST(ValorIni, AKeyJustWrittenReadsBackWhateverTheFileHolds) {
    // Inputs where reader and writer could disagree: a lone "[", an empty header followed by a
    // real one, a UTF-8 BOM before the first header, a header without "]", a NUL byte (explicit
    // length 40 so it is kept), and one key twice with different blanks and case.
    const QByteArray arquivos[] = {
        "[",
        "[\r\n\r\n[QUELVAR]\r\nQUADRO2=O\r\n",
        "\xEF\xBB\xBF[QUELVAR]\r\nQUADRO2=O\r\n[NORV]\r\nAno=2019\r\n",
        "[QUELVAR\r\nQUADRO2=O\r\n[NORV]\r\nAno=2019",
        QByteArray("[NORV]\nAno=2019\nx\0y\n[QUELVAR]\nQUADRO2=O\n", 40),
        "[quelvar]\nquadro2 = O\nQUADRO2=O\n",
    };
    for (const QByteArray &antes : arquivos) {
        SCOPED_TRACE(antes.toStdString());
        // Read before writing, whatever the damaged file gives, possibly nullopt, so the check
        // below proves the write changed it in neither direction.
        const std::optional<QByteArray> ano = ValorIni(antes, "NORV", "Ano");
        const QByteArray depois = IniComValor(antes, "QUELVAR", "QUADRO2", "C");
        // Whatever the input, the key just written must read back exactly "C".
        EXPECT_EQ(ValorIni(depois, "QUELVAR", "QUADRO2"), std::optional<QByteArray>("C"));
        EXPECT_EQ(ValorIni(depois, "NORV", "Ano"), ano);
    }
    // A UTF-8 BOM at the start does not stop the first header from matching.
    EXPECT_EQ(ValorIni("\xEF\xBB\xBF[NORV]\r\nAno=2019\r\n", "NORV", "Ano"),
              std::optional<QByteArray>("2019"));
    // Of duplicate keys the last one is read, and names match regardless of case.
    EXPECT_EQ(ValorIni("[A]\nk=1\nk=2\n", "a", "K"), std::optional<QByteArray>("2"));
    // A line starting with ';' is a comment, so the key is missing (nullopt), not empty.
    EXPECT_EQ(ValorIni("[A]\n;k=1\n", "A", "k"), std::nullopt);
}
