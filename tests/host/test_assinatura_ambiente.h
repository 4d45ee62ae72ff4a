#pragma once

// Shared by the signature-record tests: a throwaway host database, a data folder named by
// the program's NORV.INI, and the shared data module connected as the program's user.

#include "test_settings_ambiente.h"

#include "host/assinatura_cds.h"
#include "host/tdm.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>

class AssinaturaTest : public AmbienteDeTeste {
protected:
    void SetUp() override {
        AmbienteDeTeste::SetUp();
        const QString base = caminho(QStringLiteral("base"), true) + u'/';
        gravaNorvDoPrograma("[NORV]\r\nAno=2019\r\nCaminho_Base_Dados=" + base.toLocal8Bit() +
                            "\r\n");
        pasta = base + QStringLiteral("ARQ2019/");
        ASSERT_TRUE(QDir().mkpath(pasta));
        ASSERT_EQ(CaminhoAssinatura(), pasta + QStringLiteral("ASSINATURA_RELATORIO.XML"));
        tdm.abreConexao(banco.userParams());
    }

    QString local() const { return pasta + QStringLiteral("ASSINATURA_RELATORIO.XML"); }
    QString importado() const {
        return pasta + QStringLiteral("_IMPORTADO_ASSINATURA_RELATORIO.XML");
    }

    // The stored document as the host's other modules would read it; empty when there is no row.
    QByteArray armazenado() {
        const auto r = banco.connection().query(
            QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ?"),
            {QStringLiteral("ASSINATURA_RELATORIO.XML")});
        return r.isEmpty() ? QByteArray() : r.value(0, QStringLiteral("ARQUIVO")).toByteArray();
    }
    void armazena(const QByteArray &documento) {
        banco.connection().execute(
            QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"),
            {QStringLiteral("ASSINATURA_RELATORIO.XML"), documento});
    }

    testsupport::TestDatabase banco;
    Tdm tdm;
    QString pasta; // CaminhoSistema("D"), native here
};

// The declaration and field list of the signature document, as the host's modules write them.
inline const QByteArray cabecalhoAssinatura =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"COD_EMPRESA\" fieldtype=\"string\" WIDTH=\"6\"/>"
    "<FIELD attrname=\"FAZ_ESQUERDA\" fieldtype=\"boolean\"/>"
    "<FIELD attrname=\"NOME_ESQUERDA\" fieldtype=\"string\" WIDTH=\"200\"/>"
    "<FIELD attrname=\"CARGO_ESQUERDA\" fieldtype=\"string\" WIDTH=\"200\"/>"
    "<FIELD attrname=\"CPF_ESQUERDA\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"FAZ_CENTRO\" fieldtype=\"boolean\"/>"
    "<FIELD attrname=\"NOME_CENTRO\" fieldtype=\"string\" WIDTH=\"200\"/>"
    "<FIELD attrname=\"CARGO_CENTRO\" fieldtype=\"string\" WIDTH=\"200\"/>"
    "<FIELD attrname=\"CPF_CENTRO\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"NOME_DIREITA\" fieldtype=\"string\" WIDTH=\"200\"/>"
    "<FIELD attrname=\"CARGO_DIREITA\" fieldtype=\"string\" WIDTH=\"200\"/>"
    "<FIELD attrname=\"CPF_DIREITA\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"TIPO_ESQUERDA\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"TIPO_CENTRO\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"TIPO_DIREITA\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"FAZ_DIREITA\" fieldtype=\"boolean\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>";

// A document as the host's modules write it: declaration with standalone, blanks before the
// root, PARAMS, RowState; entities "7" and "0" (consolidated).
inline const QByteArray documentoHost =
    cabecalhoAssinatura +
    "<ROW RowState=\"4\" COD_EMPRESA=\"7\" FAZ_ESQUERDA=\"TRUE\" NOME_ESQUERDA=\"IN&#202;S\" "
    "FAZ_CENTRO=\"FALSE\" NOME_CENTRO=\"PAULO\" FAZ_DIREITA=\"TRUE\" NOME_DIREITA=\"RUI\"/>"
    "<ROW RowState=\"4\" COD_EMPRESA=\"0\" FAZ_ESQUERDA=\"FALSE\" NOME_ESQUERDA=\"CONSOLIDADO\" "
    "FAZ_CENTRO=\"TRUE\" FAZ_DIREITA=\"FALSE\"/>"
    "</ROWDATA></DATAPACKET>";
