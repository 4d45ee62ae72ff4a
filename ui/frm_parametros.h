#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

// The Statement 2 configuration: how the forecast values are taken, "por Orçamento" ("O") or
// "por Cronograma de Arrecadação" ("C"), kept under QUELVAR/QUADRO2 of the host's settings
// file. "Sair" always writes the choice; Esc leaves without writing, asking first when the
// choice was changed.
class TfrmParamentros : public QDialog {
    Q_OBJECT
public:
    explicit TfrmParamentros(QWidget *parent = nullptr);
    ~TfrmParamentros() override;

    int RadioGroup1ItemIndex() const;
    void setRadioGroup1ItemIndex(int indice);

    void FormShow();
    void Button1Click();

    static QString perguntaDescartar() {
        return QStringLiteral("A escolha foi alterada e não foi gravada.\r\rDeseja sair sem "
                              "gravá-la?");
    }

    QGroupBox *RadioGroup1 = nullptr;
    QPushButton *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QButtonGroup *m_itens = nullptr;
    int m_mostrado = -1; // the choice read from the settings file
};
