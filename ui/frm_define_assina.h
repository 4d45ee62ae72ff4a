#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The signatures of the reports, per entity: for the left, centre and right blocks whether
// they print, the name, post and CPF, optionally filled from a role of the entity's register
// (TABEMPRESA). "&Confirmar" stores every entity's signatures as the one stored document
// that the reports read; the window stays open.
class TFDefineAssina : public QDialog {
    Q_OBJECT
public:
    enum Lado { ESQ, CEN, DIR };

    explicit TFDefineAssina(QWidget *parent = nullptr);
    ~TFDefineAssina() override; // FormDestroy

    void FormShow();
    void cboEmpChange();
    void ComboTipoESQChange() { ComboTipoChange(ESQ); }
    void ComboTipoCENChange() { ComboTipoChange(CEN); }
    void ComboTipoDIRChange() { ComboTipoChange(DIR); }
    void BtnConfirmaClick();

    QString VarCodEMP = QStringLiteral("0");

    QComboBox *cboEmp = nullptr;
    QCheckBox *CheckESQ = nullptr;
    QCheckBox *CheckCEN = nullptr;
    QCheckBox *CheckDIR = nullptr;
    QComboBox *ComboTipoESQ = nullptr;
    QComboBox *ComboTipoCEN = nullptr;
    QComboBox *ComboTipoDIR = nullptr;
    QLineEdit *EdtNomeESQ = nullptr;
    QLineEdit *EdtCargoESQ = nullptr;
    QLineEdit *EdtCpfESQ = nullptr;
    QLineEdit *EdtNomeCEN = nullptr;
    QLineEdit *EdtCargoCEN = nullptr;
    QLineEdit *EdtCpfCEN = nullptr;
    QLineEdit *EdtNomeDIR = nullptr;
    QLineEdit *EdtCargoDIR = nullptr;
    QLineEdit *EdtCpfDIR = nullptr;
    QPushButton *btnconfirma = nullptr;
    QPushButton *rzbitbtn3 = nullptr;

    static QString mensagemSalvo() { return QStringLiteral("Salvo com Sucesso!"); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Controles {
        QCheckBox *mostra;
        QComboBox *tipo;
        QLineEdit *nome;
        QLineEdit *cargo;
        QLineEdit *cpf;
        QString campo; // ESQUERDA, CENTRO, DIREITA
    };
    const Controles &controles(Lado lado) const;
    QWidget *painel(Lado lado, const QString &titulo);
    void ComboTipoChange(Lado lado);
    // Shows one side, or all three, from the entity's stored row.
    void MostraLados(std::optional<Lado> lado = std::nullopt);
    void recarrega();
    void protegido(const std::function<void()> &acao);

    Controles m_lados[3] = {};
};
