/*
 * Checks how VerificaAssinatura readies tdm.CdsAssinatura for a report. It loads the stored
 * signature document, importing a waiting local file first, and filters the dataset to the entity
 * code, which is read as an integer so leading zeros drop. A blank code loads without filtering
 * and answers false, while a non-integer code raises EnsinoError. The last test compares it with
 * GaranteAssinatura, the path the window uses.
 */
#include "test_assinatura_ambiente.h"

#include "host/assinatura_db.h"
#include "host/ensino_error.h"

namespace {

struct CasoEntidade {
    const char *codigo;
    int linhas;       // records of the entity
    const char *nome; // NOME_ESQUERDA of the current record
    bool esquerda, centro, direita;
};

class VerificaAssinaturaEntidades : public AssinaturaTest,
                                    public ::testing::WithParamInterface<CasoEntidade> {};

class VerificaAssinaturaTest : public AssinaturaTest {};

} // namespace

TEST_P(VerificaAssinaturaEntidades, SelectsTheEntitysRecord) {
    const CasoEntidade &c = GetParam();
    armazena(documentoHost);
    ds::ClientDataSet &cds = tdm.CdsAssinatura;

    // The answer is true even when no record matches, as the code 9 case shows; the count is then
    // 0 and the fields read as empty text and false.
    EXPECT_TRUE(tdm.VerificaAssinatura(QLatin1String(c.codigo)));

    EXPECT_TRUE(cds.filtered());
    EXPECT_EQ(cds.recordCount(), c.linhas);
    EXPECT_EQ(cds.asString(QStringLiteral("NOME_ESQUERDA")), QString::fromUtf8(c.nome));
    EXPECT_EQ(cds.asBoolean(QStringLiteral("FAZ_ESQUERDA")), c.esquerda);
    EXPECT_EQ(cds.asBoolean(QStringLiteral("FAZ_CENTRO")), c.centro);
    EXPECT_EQ(cds.asBoolean(QStringLiteral("FAZ_DIREITA")), c.direita);
}

// "0007", "07" and "7" all select entity 7, and "0000" selects the consolidated 0, because the
// code is converted to an integer and back to text. Code 9 matches neither stored row.
INSTANTIATE_TEST_SUITE_P(Codigos, VerificaAssinaturaEntidades,
                         ::testing::Values(CasoEntidade{"0007", 1, "INÊS", true, false, true},
                                           CasoEntidade{"07", 1, "INÊS", true, false, true},
                                           CasoEntidade{"7", 1, "INÊS", true, false, true},
                                           CasoEntidade{"0", 1, "CONSOLIDADO", false, true, false},
                                           CasoEntidade{"0000", 1, "CONSOLIDADO", false, true,
                                                        false},
                                           CasoEntidade{"9", 0, "", false, false, false}));

TEST_F(VerificaAssinaturaTest, FilterTextAndReportsInTurn) {
    armazena(documentoHost);
    ASSERT_TRUE(tdm.VerificaAssinatura(QStringLiteral("0007")));
    // The integer is quoted as text for the string field, and the leading blank is part of the
    // filter text this check pins.
    EXPECT_EQ(tdm.CdsAssinatura.filter(), QStringLiteral(" COD_EMPRESA = '7'"));
    // The next report resets the filter to its own entity.
    ASSERT_TRUE(tdm.VerificaAssinatura(QStringLiteral("0")));
    EXPECT_EQ(tdm.CdsAssinatura.filter(), QStringLiteral(" COD_EMPRESA = '0'"));
    EXPECT_EQ(tdm.CdsAssinatura.asString(QStringLiteral("NOME_ESQUERDA")),
              QStringLiteral("CONSOLIDADO"));
}

// Empty and all-blank codes answer false without filtering, yet the document is still loaded with
// both rows. A non-integer code throws, and the message quotes the text as given.
TEST_F(VerificaAssinaturaTest, BlankCodeGivesFalseAndNonIntegerStopsThePrint) {
    armazena(documentoHost);
    for (const QString &branco : {QString(), QStringLiteral("    ")}) {
        EXPECT_FALSE(tdm.VerificaAssinatura(branco)) << '"' << branco.toStdString() << '"';
        EXPECT_FALSE(tdm.CdsAssinatura.filtered());
    }
    EXPECT_EQ(tdm.CdsAssinatura.recordCount(), 2); // loaded all the same
    try {
        tdm.VerificaAssinatura(QStringLiteral("X7"));
        FAIL() << "X7 accepted";
    } catch (const EnsinoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'X7' não é um valor inteiro válido"));
    }
}

TEST_F(VerificaAssinaturaTest, NoStoredRowNorLocalFilePrintsWithoutSignatures) {
    // With neither a stored row nor a local file the report still goes ahead. It gets an open,
    // empty dataset with the 16 fields, whose FAZ switches all read false.
    ASSERT_TRUE(tdm.VerificaAssinatura(QStringLiteral("7")));
    EXPECT_TRUE(tdm.CdsAssinatura.isOpen());
    EXPECT_EQ(tdm.CdsAssinatura.fieldDefs().size(), 16);
    EXPECT_EQ(tdm.CdsAssinatura.recordCount(), 0);
    for (const char *faz : {"FAZ_ESQUERDA", "FAZ_CENTRO", "FAZ_DIREITA"})
        EXPECT_FALSE(tdm.CdsAssinatura.asBoolean(QLatin1String(faz))) << faz;
    EXPECT_FALSE(tdm.XML_DB_EXISTE(CaminhoAssinatura())); // checking stores nothing
}

TEST_F(VerificaAssinaturaTest, LocalFileReplacesTheStoredDocumentAtTheNextReport) {
    // The stored packet has one field and no rows. The local file's document replaces it byte for
    // byte at the next report and brings the fields it declares.
    armazena("<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS>"
             "<FIELD attrname=\"COD_EMPRESA\" fieldtype=\"string\" WIDTH=\"6\"/>"
             "</FIELDS></METADATA><ROWDATA/></DATAPACKET>");
    QFile f(local());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(documentoHost);
    f.close();

    ASSERT_TRUE(tdm.VerificaAssinatura(QStringLiteral("7")));
    EXPECT_EQ(tdm.CdsAssinatura.asString(QStringLiteral("NOME_DIREITA")), QStringLiteral("RUI"));
    EXPECT_EQ(armazenado(), documentoHost);
    EXPECT_FALSE(QFile::exists(local()));
    EXPECT_TRUE(QFile::exists(importado()));
}

TEST_F(VerificaAssinaturaTest, MakingSureTheRecordIsThere) {
    // Without a stored document the window gets a fresh empty dataset even when one was open,
    CriaCdsAssinatura(tdm.CdsAssinatura);
    tdm.CdsAssinatura.appendRecord({QStringLiteral("3")});
    // With nothing stored, GaranteAssinatura recreates the dataset and drops the appended record.
    // VerificaAssinatura instead keeps the record, and its filter on '3' matches it.
    GaranteAssinatura(tdm.Conexao, tdm.CdsAssinatura);
    EXPECT_TRUE(tdm.CdsAssinatura.isOpen());
    EXPECT_EQ(tdm.CdsAssinatura.recordCount(), 0);
    // while a report keeps the open one.
    tdm.CdsAssinatura.appendRecord({QStringLiteral("3")});
    EXPECT_TRUE(tdm.VerificaAssinatura(QStringLiteral("3")));
    EXPECT_EQ(tdm.CdsAssinatura.recordCount(), 1);

    // With one, both load it.
    armazena(documentoHost);
    tdm.CdsAssinatura.close();
    // The report's filter on '3' is switched off so the count covers both loaded rows.
    tdm.CdsAssinatura.setFiltered(false);
    GaranteAssinatura(tdm.Conexao, tdm.CdsAssinatura);
    EXPECT_EQ(tdm.CdsAssinatura.recordCount(), 2);
}
