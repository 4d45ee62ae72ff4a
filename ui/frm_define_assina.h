#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The signatures of the reports, per entity: for the left, centre and right blocks whether
// they print, the name, post and CPF, optionally filled from a role of the entity's register
// (TABEMPRESA). "&Confirmar" stores every entity's signatures as the one stored document
// that the reports read; the window stays open. Edits not confirmed are dropped (on closing,
// or on choosing another entity) only when the user says so.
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
    static QString perguntaDescartar() {
        return QStringLiteral("As assinaturas foram alteradas e não foram confirmadas.\r\r"
                              "Deseja descartar as alterações?");
    }
    // Something typed or chosen since the entity's signatures were shown or confirmed.
    bool alterado() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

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
    QStringList estado() const;
    // True when nothing is pending, or the user agrees to drop it.
    bool podeDescartar();

    Controles m_lados[3] = {};
    QStringList m_estadoSalvo;
    int m_entidadeMostrada = -1;
};
