/*
 * Drives the signature-settings window against a throwaway database whose entity register SetUp
 * fills. Each test works the window through its public widgets, then checks the three signature
 * sides on screen, the messages the shared interaction recorded and the document stored through
 * the data module. After setting a combo index, a test calls the matching ...Change method itself.
 * The store test writes with one window, reads the result back into a separate dataset and then
 * opens a second window to show it again.
 */
#include "test_ui_config_ambiente.h"

#include "host/assinatura_cds.h"
#include "ui/frm_define_assina.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Entities 1 and 7; entity 7 has a different signatory for every role.
class ConfigAssinaturas : public ConfigTest {
protected:
    // banco() creates the environment on first use, so after this SetUp amb exists for mensagens()
    // and for the tests that use amb directly.
    void SetUp() override {
        ConfigTest::SetUp();
        db::Connection &b = banco().banco();
        // Entity 1 has only a name, so its role columns stay empty; entity 7 gives every role its
        // own name, cargo and CPF, so a test can tell which register columns fed which edit.
        b.execute(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
        b.execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_AUTORID, CARGO_AUTORID, CPF_AUTORID, "
            "NOME_CONT, CARGO_CONTADOR, CPF_CONT, NOME_TESOU, CARGO_TESOU, CPF_TESOU, "
            "NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA, NOME_FINAN, CARGO_FINAN, CPF_FINAN) VALUES "
            "(7, 'CAMARA', 'ANA', 'PRESIDENTE', '111', 'BRUNO', 'CONTADOR CRC 9', '222', "
            "'CELIA', 'TESOUREIRA', '333', 'DAVI', 'ORDENADOR', '444', 'EVA', 'SECRETARIA', "
            "'555')"));
    }

    // Calls cboEmpChange right after the index change, as every test here does, so the chosen
    // entity's sides load before the next check.
    static void escolheEntidade(TFDefineAssina &j, int indice) {
        j.cboEmp->setCurrentIndex(indice);
        j.cboEmpChange();
    }
    // Order is name, cargo, CPF, matching the three-item lists the tests compare against.
    static QStringList lado(const QLineEdit *nome, const QLineEdit *cargo, const QLineEdit *cpf) {
        return {nome->text(), cargo->text(), cpf->text()};
    }
    // Reads amb directly, so it is valid only after banco() has created it, which SetUp does.
    QStringList mensagens() const { return amb->interacao.mensagens; }
};

TEST_F(ConfigAssinaturas, WithoutAStoredDocumentEverySideIsOnAndEmpty) {
    TFDefineAssina janela;
    janela.show();
    EXPECT_EQ(
        janela.windowTitle(),
        QStringLiteral("Definições de Assinaturas para os Relatórios - Versão " ENSINO_VERSION));
    // Three items: the consolidated entry 0 first, then entities 1 and 7 from the register, so
    // index 2 is entity 7.
    ASSERT_EQ(janela.cboEmp->count(), 3);
    EXPECT_EQ(janela.cboEmp->itemText(0), QStringLiteral("0 - CONSOLIDADO"));
    EXPECT_EQ(janela.cboEmp->itemText(2), QStringLiteral("7 - CAMARA"));
    EXPECT_EQ(janela.VarCodEMP, QStringLiteral("0"));
    for (QCheckBox *c : {janela.CheckESQ, janela.CheckCEN, janela.CheckDIR})
        EXPECT_TRUE(c->isChecked());
    for (QComboBox *c : {janela.ComboTipoESQ, janela.ComboTipoCEN, janela.ComboTipoDIR})
        EXPECT_EQ(c->currentIndex(), 0);
    EXPECT_EQ(lado(janela.EdtNomeDIR, janela.EdtCargoDIR, janela.EdtCpfDIR),
              QStringList({QString(), QString(), QString()}));
}

// Edits not confirmed are dropped only when the user says so: on Esc, on "Fechar", on choosing
// another entity.
TEST_F(ConfigAssinaturas, UnconfirmedEditsAreDroppedOnlyWhenTheUserSaysSo) {
    enum Acao { Esc, Fechar, OutraEntidade };
    const struct {
        const char *nome;
        bool digita;
        Acao acao;
        bool resposta; // to "descartar as alterações?"
        // Whether the discard question must be among the recorded messages.
        bool pergunta;
        bool fica; // the window open on entity 0 with what was typed
    } casos[] = {{"nada digitado, Esc", false, Esc, false, false, false},
                 {"digitado, Esc, fica", true, Esc, false, true, true},
                 {"digitado, Fechar, descarta", true, Fechar, true, true, false},
                 {"digitado, outra entidade, fica", true, OutraEntidade, false, true, true},
                 {"digitado, outra entidade, descarta", true, OutraEntidade, true, true, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TFDefineAssina janela;
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // The fixture's interaction lives across all cases of this test, so its record is cleared
        // for each new window.
        amb->interacao.mensagens.clear();
        // The recorded interaction returns this as the answer to any question, here the discard
        // question.
        amb->interacao.respostaPergunta = c.resposta;
        if (c.digita)
            QTest::keyClicks(janela.EdtNomeESQ, QStringLiteral("ana"));
        switch (c.acao) {
        case Esc:
            QTest::keyClick(&janela, Qt::Key_Escape);
            break;
        case Fechar:
            // Alt+R is the mnemonic of the "Fechar" button.
            QTest::keyClick(&janela, Qt::Key_R, Qt::AltModifier);
            QTest::qWait(300); // a mnemonic clicks a moment later
            break;
        case OutraEntidade:
            // Down in the entity combo moves to entity 1; when the discard is refused, the combo
            // must return to index 0 for fica to hold.
            QTest::keyClick(janela.cboEmp, Qt::Key_Down);
            break;
        }
        EXPECT_EQ(mensagens().contains(TFDefineAssina::perguntaDescartar()), c.pergunta);
        // "ana" was typed in lower case and the edit shows it in upper case, so "ANA" here means
        // the typed text is still there.
        const bool fica = janela.isVisible() && janela.cboEmp->currentIndex() == 0 &&
                          janela.EdtNomeESQ->text() == QStringLiteral("ANA");
        EXPECT_EQ(fica, c.fica);
        janela.hide();
    }
}

TEST_F(ConfigAssinaturas, ARoleFillsTheSideFromTheEntityRegister) {
    struct Caso {
        int papel;
        QStringList esperado;
    };
    // Roles 1 to 5 read the authority, accountant, treasurer, ordering and finance columns of
    // entity 7; role 0 reloads the stored side.
    const Caso casos[] = {
        {1, {QStringLiteral("ANA"), QStringLiteral("PRESIDENTE"), QStringLiteral("111")}},
        {2, {QStringLiteral("BRUNO"), QStringLiteral("CONTADOR CRC 9"), QStringLiteral("222")}},
        {3, {QStringLiteral("CELIA"), QStringLiteral("TESOUREIRA"), QStringLiteral("333")}},
        {4, {QStringLiteral("DAVI"), QStringLiteral("ORDENADOR"), QStringLiteral("444")}},
        {5, {QStringLiteral("EVA"), QStringLiteral("SECRETARIA"), QStringLiteral("555")}},
        {0, {QString(), QString(), QString()}}, // the stored side, and there is none
    };
    TFDefineAssina janela;
    janela.show();
    escolheEntidade(janela, 2);
    EXPECT_EQ(janela.VarCodEMP, QStringLiteral("7"));
    // Unchecking the centre first lets the last check show that role 0 restored the stored side,
    // whose check defaults to on.
    janela.CheckCEN->setChecked(false);
    for (const Caso &c : casos) {
        janela.ComboTipoCEN->setCurrentIndex(c.papel);
        janela.ComboTipoCENChange();
        EXPECT_EQ(lado(janela.EdtNomeCEN, janela.EdtCargoCEN, janela.EdtCpfCEN), c.esperado)
            << c.papel;
        // A role change on the centre side leaves the left side untouched.
        EXPECT_EQ(janela.EdtNomeESQ->text(), QString()) << c.papel;
    }
    EXPECT_TRUE(janela.CheckCEN->isChecked()); // set again by the stored side

    // The consolidated entity has no register row: the stored side again.
    escolheEntidade(janela, 0);
    janela.CheckDIR->setChecked(false);
    // Role 2 gave BRUNO's data for entity 7; for entity 0 it gives three empty fields.
    janela.ComboTipoDIR->setCurrentIndex(2);
    janela.ComboTipoDIRChange();
    EXPECT_EQ(lado(janela.EdtNomeDIR, janela.EdtCargoDIR, janela.EdtCpfDIR),
              QStringList({QString(), QString(), QString()}));
}

TEST_F(ConfigAssinaturas, ConfirmStoresTheDocumentAndTheWindowShowsItAgain) {
    {
        // The window lives in a block, so it is destroyed before the data module's dataset state
        // is checked.
        TFDefineAssina janela;
        janela.show();
        escolheEntidade(janela, 2);
        // Role 2 on the left copies the accountant's name and cargo from entity 7's register row.
        janela.ComboTipoESQ->setCurrentIndex(2);
        janela.ComboTipoESQChange();
        // Lower case, an accent and an apostrophe: the stored name comes back upper-cased with the
        // apostrophe intact.
        digita(janela.EdtNomeDIR, QStringLiteral("joão d'ávila"));
        digita(janela.EdtCpfDIR, QStringLiteral("123.456.789-00"));
        janela.CheckCEN->setChecked(false);
        janela.btnconfirma->click();
        ASSERT_EQ(mensagens().size(), 1);
        EXPECT_TRUE(mensagens().at(0).endsWith(QStringLiteral("Salvo com Sucesso!")));
        // A successful confirm records its message and leaves the window open.
        EXPECT_TRUE(janela.isVisible());
    }
    // Once the window is gone, the shared signature dataset is left closed and with no filter on.
    EXPECT_FALSE(amb->tdm().CdsAssinatura.isOpen());
    EXPECT_FALSE(amb->tdm().CdsAssinatura.filtered());

    // Reading into a dataset of its own keeps this check independent of the window's dataset.
    ds::ClientDataSet lido;
    amb->tdm().LOAD_XML_DB(lido, CaminhoAssinatura());
    ASSERT_TRUE(lido.isOpen());
    // One record, because only entity 7 was confirmed.
    EXPECT_EQ(lido.recordCount(), 1);
    ASSERT_TRUE(lido.locate(QStringLiteral("COD_EMPRESA"), {QStringLiteral("7")}));
    const auto campo = [&](const char *nome) { return lido.value(QString::fromLatin1(nome)); };
    EXPECT_EQ(campo("NOME_ESQUERDA"), QStringLiteral("BRUNO"));
    EXPECT_EQ(campo("CARGO_ESQUERDA"), QStringLiteral("CONTADOR CRC 9"));
    EXPECT_EQ(campo("TIPO_ESQUERDA").toInt(), 2);
    EXPECT_EQ(campo("FAZ_ESQUERDA"), true);
    EXPECT_EQ(campo("FAZ_CENTRO"), false);
    EXPECT_EQ(campo("FAZ_DIREITA"), true);
    EXPECT_EQ(campo("NOME_DIREITA"), QStringLiteral("JOÃO D'ÁVILA"));
    EXPECT_EQ(campo("CPF_DIREITA"), QStringLiteral("123.456.789-00"));
    // The right side was typed by hand, so its role stays 0.
    EXPECT_EQ(campo("TIPO_DIREITA").toInt(), 0);

    // A fresh window must rebuild every side from the stored document alone.
    TFDefineAssina outra;
    outra.show();
    escolheEntidade(outra, 2);
    EXPECT_EQ(outra.ComboTipoESQ->currentIndex(), 2);
    EXPECT_EQ(outra.EdtNomeESQ->text(), QStringLiteral("BRUNO"));
    EXPECT_FALSE(outra.CheckCEN->isChecked());
    EXPECT_EQ(outra.EdtNomeDIR->text(), QStringLiteral("JOÃO D'ÁVILA"));
}

TEST_F(ConfigAssinaturas, AFailedStoreShowsItsErrorAndNoSuccess) {
    db::Connection &b = amb->banco();
    // The trigger raises this exception on every insert or update of XMLFORFILES, so the store
    // fails inside the database.
    b.execute(QStringLiteral("CREATE EXCEPTION E_GRAVACAO 'gravacao recusada'"));
    b.execute(QStringLiteral("GRANT USAGE ON EXCEPTION E_GRAVACAO TO PUBLIC"));
    b.execute(QStringLiteral("CREATE TRIGGER T_GRAVACAO FOR XMLFORFILES BEFORE INSERT OR UPDATE "
                             "AS BEGIN EXCEPTION E_GRAVACAO; END"));
    TFDefineAssina janela;
    janela.show();
    // Confirm on the default entity 0 with nothing typed, which still attempts a store.
    janela.btnconfirma->click();
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().at(0).contains(QStringLiteral("gravacao recusada")))
        << mensagens().at(0).toStdString();
    EXPECT_FALSE(mensagens().at(0).contains(QStringLiteral("Sucesso")));
    // After the refused store, no document exists at the signature path.
    EXPECT_FALSE(amb->tdm().XML_DB_EXISTE(CaminhoAssinatura()));
}

} // namespace
