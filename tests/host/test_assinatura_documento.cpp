/*
 * Checks how the signature dataset is kept as an XML packet in the XMLFORFILES table and read
 * back, with the row keyed by the upper-cased file name. Tests build the dataset with
 * CriaCdsAssinatura, write it with SAVE_XML_DB, read it with LOAD_XML_DB and probe it with
 * XML_DB_EXISTE through the fixture's data module, while the fixture's owner connection inspects
 * the table directly. A local file in the year folder is copied into the row at the next access
 * and then renamed with the _IMPORTADO_ prefix.
 */
#include "test_assinatura_ambiente.h"

#include "host/assinatura_db.h"
#include "host/documento_xml_db.h"
#include "platform/db/db_error.h"

namespace {

// Entity 7 with accents, a markup character, a false switch and NULLs left out.
void preencheEntidade7(ds::ClientDataSet &cds) {
    // Fields never set here (CARGO_CENTRO, CPF_CENTRO, the three right-hand texts and
    // TIPO_DIREITA) stay NULL, which is why xmlEntidade7 leaves them out of the row.
    cds.append();
    cds.setValue(QStringLiteral("COD_EMPRESA"), QStringLiteral("7"));
    cds.setValue(QStringLiteral("FAZ_ESQUERDA"), true);
    cds.setValue(QStringLiteral("NOME_ESQUERDA"), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    cds.setValue(QStringLiteral("CARGO_ESQUERDA"), QStringLiteral("PREFEITO"));
    cds.setValue(QStringLiteral("CPF_ESQUERDA"), QStringLiteral("123.456.789-00"));
    cds.setValue(QStringLiteral("FAZ_CENTRO"), false);
    cds.setValue(QStringLiteral("NOME_CENTRO"), QStringLiteral("MARIA & FILHOS"));
    cds.setValue(QStringLiteral("TIPO_ESQUERDA"), 1);
    cds.setValue(QStringLiteral("TIPO_CENTRO"), 0);
    cds.setValue(QStringLiteral("FAZ_DIREITA"), true);
    cds.post();
}

// These are the exact bytes a save of preencheEntidade7 must store: the host header, then a row
// without RowState, with attributes in field-list order, non-ASCII letters as numeric character
// references, & as &amp;, booleans as TRUE/FALSE and NULL fields absent. TIPO_CENTRO=0 is still
// written because zero is not NULL.
const QByteArray xmlEntidade7 =
    cabecalhoAssinatura +
    "<ROW COD_EMPRESA=\"7\" FAZ_ESQUERDA=\"TRUE\" NOME_ESQUERDA=\"JOS&#201; DA "
    "CONCEI&#199;&#195;O\" "
    "CARGO_ESQUERDA=\"PREFEITO\" CPF_ESQUERDA=\"123.456.789-00\" FAZ_CENTRO=\"FALSE\" "
    "NOME_CENTRO=\"MARIA &amp; FILHOS\" TIPO_ESQUERDA=\"1\" TIPO_CENTRO=\"0\" "
    "FAZ_DIREITA=\"TRUE\"/>"
    "</ROWDATA></DATAPACKET>";

class DocumentoAssinatura : public AssinaturaTest {};

} // namespace

TEST_F(DocumentoAssinatura, SavedAsTheHostsPacketAndReadBack) {
    CriaCdsAssinatura(tdm.CdsAssinatura);
    preencheEntidade7(tdm.CdsAssinatura);
    EXPECT_FALSE(tdm.XML_DB_EXISTE(CaminhoAssinatura()));

    // The row key comes from the path's file name alone, which is the same name armazenado()
    // queries.
    tdm.SAVE_XML_DB(tdm.CdsAssinatura, CaminhoAssinatura());

    EXPECT_EQ(armazenado(), xmlEntidade7);
    EXPECT_TRUE(tdm.XML_DB_EXISTE(CaminhoAssinatura()));
    EXPECT_FALSE(tdm.Conexao.inTransaction());

    // This dataset has never been opened, so LOAD_XML_DB must rebuild the name, type and size of
    // every field from the stored METADATA.
    ds::ClientDataSet lido;
    tdm.LOAD_XML_DB(lido, CaminhoAssinatura());
    ASSERT_TRUE(lido.isOpen());
    ASSERT_EQ(lido.recordCount(), 1);
    const QList<ds::FieldDef> &campos = lido.fieldDefs();
    ASSERT_EQ(campos.size(), tdm.CdsAssinatura.fieldDefs().size());
    for (qsizetype i = 0; i < campos.size(); ++i) {
        EXPECT_EQ(campos[i].name, tdm.CdsAssinatura.fieldDefs()[i].name);
        EXPECT_EQ(campos[i].type, tdm.CdsAssinatura.fieldDefs()[i].type);
        EXPECT_EQ(campos[i].size, tdm.CdsAssinatura.fieldDefs()[i].size);
    }
    EXPECT_EQ(lido.asString(QStringLiteral("NOME_ESQUERDA")), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(lido.asString(QStringLiteral("NOME_CENTRO")), QStringLiteral("MARIA & FILHOS"));
    EXPECT_TRUE(lido.asBoolean(QStringLiteral("FAZ_ESQUERDA")));
    EXPECT_FALSE(lido.asBoolean(QStringLiteral("FAZ_CENTRO")));
    EXPECT_TRUE(lido.asBoolean(QStringLiteral("FAZ_DIREITA")));
    EXPECT_EQ(lido.asInteger(QStringLiteral("TIPO_ESQUERDA")), 1);
    // TIPO_DIREITA was absent from the row, so it reads back as NULL rather than 0.
    EXPECT_TRUE(lido.isNull(QStringLiteral("TIPO_DIREITA")));
}

TEST_F(DocumentoAssinatura, SignatureDatasetLayout) {
    using ds::FieldType;
    const struct {
        const char *nome;
        FieldType tipo;
        int tamanho;
    } esperado[] = {
        {"COD_EMPRESA", FieldType::String, 6},     {"FAZ_ESQUERDA", FieldType::Boolean, 0},
        {"NOME_ESQUERDA", FieldType::String, 200}, {"CARGO_ESQUERDA", FieldType::String, 200},
        {"CPF_ESQUERDA", FieldType::String, 20},   {"FAZ_CENTRO", FieldType::Boolean, 0},
        {"NOME_CENTRO", FieldType::String, 200},   {"CARGO_CENTRO", FieldType::String, 200},
        {"CPF_CENTRO", FieldType::String, 20},     {"NOME_DIREITA", FieldType::String, 200},
        {"CARGO_DIREITA", FieldType::String, 200}, {"CPF_DIREITA", FieldType::String, 20},
        {"TIPO_ESQUERDA", FieldType::Integer, 0},  {"TIPO_CENTRO", FieldType::Integer, 0},
        {"TIPO_DIREITA", FieldType::Integer, 0},   {"FAZ_DIREITA", FieldType::Boolean, 0},
    };
    // The dataset starts open with a foreign Float field. This shows that CriaCdsAssinatura
    // replaces the field list rather than adding to it (16 fields, not 17) and leaves the dataset
    // open and empty.
    ds::ClientDataSet cds;
    cds.addFieldDef(QStringLiteral("OUTRO"), ds::FieldType::Float);
    cds.createDataSet();
    CriaCdsAssinatura(cds);
    EXPECT_TRUE(cds.isOpen());
    EXPECT_EQ(cds.recordCount(), 0);
    ASSERT_EQ(cds.fieldDefs().size(), std::size(esperado));
    for (size_t i = 0; i < std::size(esperado); ++i) {
        const ds::FieldDef &f = cds.fieldDefs()[qsizetype(i)];
        EXPECT_EQ(f.name, QLatin1String(esperado[i].nome)) << i;
        EXPECT_EQ(f.type, esperado[i].tipo) << esperado[i].nome;
        EXPECT_EQ(f.size, esperado[i].tamanho) << esperado[i].nome;
    }
}

// An empty dataset writes no row at all. A load that finds neither a row nor a local file returns
// without touching its target, which keeps the record appended here.
TEST_F(DocumentoAssinatura, EmptyDatasetIsNotStoredAndLoadWithoutRowLeavesTheDataset) {
    CriaCdsAssinatura(tdm.CdsAssinatura);
    tdm.SAVE_XML_DB(tdm.CdsAssinatura, CaminhoAssinatura());
    EXPECT_FALSE(tdm.XML_DB_EXISTE(CaminhoAssinatura()));

    preencheEntidade7(tdm.CdsAssinatura);
    tdm.LOAD_XML_DB(tdm.CdsAssinatura, CaminhoAssinatura());
    EXPECT_EQ(tdm.CdsAssinatura.recordCount(), 1);
    EXPECT_EQ(armazenado(), QByteArray());
}

TEST_F(DocumentoAssinatura, LocalFileImportedOnceThenRenamed) {
    armazena(xmlEntidade7);
    // A careless writer's UTF-8 text with its own encoding declaration.
    QByteArray utf8 = documentoHost;
    // A UTF-8 declaration and a raw accented letter make a file unlike any the host writes, so the
    // load must honour the declaration.
    utf8.replace("<?xml version=\"1.0\" standalone=\"yes\"?>",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    utf8.replace("IN&#202;S", "INÊS");
    grava(local(), utf8);

    // The probe does the import: the existing row is overwritten byte for byte, the local file is
    // gone and its bytes now sit under the _IMPORTADO_ name.
    EXPECT_TRUE(tdm.XML_DB_EXISTE(CaminhoAssinatura()));
    EXPECT_EQ(armazenado(), utf8);
    EXPECT_FALSE(QFile::exists(local()));
    EXPECT_EQ(le(importado()), utf8);

    ds::ClientDataSet lido;
    tdm.LOAD_XML_DB(lido, CaminhoAssinatura());
    ASSERT_EQ(lido.recordCount(), 2);
    EXPECT_EQ(lido.asString(QStringLiteral("NOME_ESQUERDA")), QStringLiteral("INÊS"));

    // Nothing left to import: a later store is not overwritten by the old file.
    CriaCdsAssinatura(tdm.CdsAssinatura);
    preencheEntidade7(tdm.CdsAssinatura);
    // Once renamed, the file is no longer a candidate, so this save and the load after it see only
    // the dataset's own row.
    tdm.SAVE_XML_DB(tdm.CdsAssinatura, CaminhoAssinatura());
    tdm.LOAD_XML_DB(lido, CaminhoAssinatura());
    EXPECT_EQ(lido.recordCount(), 1);
    EXPECT_EQ(armazenado(), xmlEntidade7);
    EXPECT_EQ(le(importado()), utf8);
}

TEST_F(DocumentoAssinatura, BlockedRenameLeavesTheFileToBeImportedAgain) {
    grava(importado(), "anterior");
    grava(local(), documentoHost);

    ds::ClientDataSet lido;
    // The existing _IMPORTADO_ file blocks the rename. The document is still stored and the load
    // goes on without throwing, but the local file stays where it is and the old renamed file is
    // untouched.
    EXPECT_NO_THROW(tdm.LOAD_XML_DB(lido, CaminhoAssinatura()));
    EXPECT_EQ(lido.recordCount(), 2);
    EXPECT_EQ(armazenado(), documentoHost);
    EXPECT_EQ(le(local()), documentoHost);
    EXPECT_EQ(le(importado()), QByteArray("anterior"));

    // The window stores entity 7 alone; the local file, still there, wins at the next access.
    CriaCdsAssinatura(tdm.CdsAssinatura);
    preencheEntidade7(tdm.CdsAssinatura);
    QFile::remove(importado());
    // With the target freed, the save first imports the waiting file and renames it, then writes
    // its own dataset over that row. That is why entity 7 ends up stored while the renamed copy
    // holds the host document.
    tdm.SAVE_XML_DB(tdm.CdsAssinatura, CaminhoAssinatura());
    EXPECT_EQ(armazenado(), xmlEntidade7);
    EXPECT_FALSE(QFile::exists(local()));
    EXPECT_EQ(le(importado()), documentoHost);
}

TEST_F(DocumentoAssinatura, FailingStoreRollsBackAndKeepsThePreviousDocument) {
    armazena(documentoHost);
    db::Connection &dono = banco.connection();
    dono.execute(QStringLiteral("CREATE EXCEPTION E_XML_BLOQUEADO 'documento bloqueado'"));
    dono.execute(QStringLiteral("GRANT USAGE ON EXCEPTION E_XML_BLOQUEADO TO PUBLIC"));
    // A BEFORE UPDATE trigger that raises an exception makes any update of XMLFORFILES fail.
    // Because a row already exists, storing has to update it and so fails.
    dono.execute(QStringLiteral("CREATE TRIGGER XMLFORFILES_BU FOR XMLFORFILES BEFORE UPDATE AS "
                                "BEGIN EXCEPTION E_XML_BLOQUEADO; END"));

    CriaCdsAssinatura(tdm.CdsAssinatura);
    preencheEntidade7(tdm.CdsAssinatura);
    EXPECT_THROW(tdm.SAVE_XML_DB(tdm.CdsAssinatura, CaminhoAssinatura()), db::DbError);
    EXPECT_FALSE(tdm.Conexao.inTransaction());
    EXPECT_EQ(armazenado(), documentoHost);

    // A failed import keeps the local file for the next access.
    grava(local(), xmlEntidade7);
    // Importing updates the same row, so the probe throws as well. The rename happens only after a
    // successful store, so no _IMPORTADO_ copy appears.
    EXPECT_THROW(tdm.XML_DB_EXISTE(CaminhoAssinatura()), db::DbError);
    EXPECT_FALSE(tdm.Conexao.inTransaction());
    EXPECT_EQ(armazenado(), documentoHost);
    EXPECT_EQ(le(local()), xmlEntidade7);
    EXPECT_FALSE(QFile::exists(importado()));

    // The connection is usable afterwards.
    dono.execute(QStringLiteral("DROP TRIGGER XMLFORFILES_BU"));
    EXPECT_TRUE(tdm.XML_DB_EXISTE(CaminhoAssinatura()));
    EXPECT_EQ(armazenado(), xmlEntidade7);
    EXPECT_TRUE(QFile::exists(importado()));
}

TEST(DocumentoXmlDbNome, KeyIsTheUpperCaseFileName) {
    // The key is the last path component upper-cased, whether backslashes or slashes separate the
    // components.
    EXPECT_EQ(DocumentoXmlDb::nomeArquivo(QStringLiteral("C:\\X\\NORV_8\\ARQ2019\\assinatura.xml")),
              QStringLiteral("ASSINATURA.XML"));
    EXPECT_EQ(
        DocumentoXmlDb::nomeArquivo(QStringLiteral("/dados/ARQ2019/Assinatura_Relatorio.Xml")),
        QStringLiteral("ASSINATURA_RELATORIO.XML"));
}
