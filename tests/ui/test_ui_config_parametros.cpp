/*
 * Tests the parameters dialog against the QUELVAR section of the settings file: the radio group
 * shows the stored QUADRO2 basis, Button1 accepts, hides the dialog and writes the choice, and
 * Escape leaves without writing, asking first only when the choice was changed. Each case writes
 * the file before constructing its own dialog, so no state carries over between cases.
 */
#include "test_ui_config_ambiente.h"

#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/frm_parametros.h"

#include <QPushButton>

namespace {

class ConfigParametros : public ConfigTest {};

TEST_F(ConfigParametros, ShowsTheStoredBasisAndSairAlwaysWritesTheChoice) {
    struct Caso {
        const char *chave; // the QUELVAR section as found, or nothing
        int mostrado;
        int escolhido; // -1: left as shown
        const char *gravado;
    };
    // An empty or "O" value shows item 0, and the other stored values here show item 1; the
    // written letter follows the item, 0 giving O and 1 giving C, so an untouched "X" is rewritten
    // as C.
    const Caso casos[] = {
        {"", 0, -1, "O"},
        {"[QUELVAR]\r\nQUADRO2=\r\n", 0, -1, "O"},
        {"[QUELVAR]\r\nQUADRO2=O\r\n", 0, 1, "C"},
        {"[QUELVAR]\r\nQUADRO2=X\r\n", 1, -1, "C"},
        {"[QUELVAR]\r\nQUADRO2=C\r\n", 1, 0, "O"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        gravaNorv(c.chave);
        TfrmParamentros janela;
        janela.show();
        EXPECT_EQ(janela.RadioGroup1ItemIndex(), c.mostrado);
        if (c.escolhido >= 0)
            janela.setRadioGroup1ItemIndex(c.escolhido);
        // The choice is written even when left untouched, as in the first, second and fourth
        // cases.
        janela.Button1->click();
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(janela.result(), QDialog::Accepted);
        const QByteArray arquivo = norv();
        EXPECT_TRUE(arquivo.contains(QByteArray("QUADRO2=").append(c.gravado)))
            << arquivo.constData();
        // Exactly one QUADRO2 key must remain, so the write replaces an existing empty or old
        // value rather than adding a second one.
        EXPECT_EQ(arquivo.count("QUADRO2"), 1) << arquivo.constData();
        EXPECT_TRUE(arquivo.contains("Ano=2019")) << arquivo.constData();
    }
}

TEST_F(ConfigParametros, EscLeavesWithoutWritingAndAsksFirstWhenTheChoiceChanged) {
    struct Caso {
        const char *nome;
        int escolhido; // -1: left as shown
        bool resposta; // to "sair sem gravar?"
        int perguntas;
        bool fechou;
    };
    // Only a changed choice brings the question; the recorded answer then decides whether the
    // dialog closes, true meaning leave.
    const Caso casos[] = {{"sem mudanca", -1, false, 0, true},
                          {"mudou, fica", 1, false, 1, false},
                          {"mudou, sai", 1, true, 1, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        uitest::MensagensGravadas gravadas;
        gravadas.resposta = c.resposta;
        TfrmParamentros janela;
        janela.show();
        if (c.escolhido >= 0)
            janela.setRadioGroup1ItemIndex(c.escolhido);
        tecla(&janela, Qt::Key_Escape);
        EXPECT_EQ(static_cast<int>(gravadas.perguntas.size()), c.perguntas);
        if (c.perguntas > 0) {
            EXPECT_EQ(gravadas.perguntas[0], TfrmParamentros::perguntaDescartar());
        }
        EXPECT_EQ(janela.isVisible(), !c.fechou);
        // This test never writes the file first, and no Escape path may add QUADRO2 to it.
        EXPECT_FALSE(norv().contains("QUADRO2"));
    }
}

} // namespace
