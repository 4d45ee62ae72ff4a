#pragma once

#include "ui/escolha_periodo.h"

#include <QDate>
#include <QDialog>

#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TEvDateEdit;
class TdmIndices;

// The legal minimums at a glance: a quarter or a date range and the unit, as in the statement
// windows; "&Calcular" runs the statements' generators (the wait window shows meanwhile) and
// fills the table, one line per indicator and column with its verdict marked in colour and
// what is missing; a double-click (or "&Abrir Quadro") on a line opens the statement it comes
// from with the same period and unit (Enter on the line as well); "&Imprimir" previews the
// one-page report. The period and unit last used are remembered.
class TFrmIndices : public QDialog {
    Q_OBJECT
public:
    explicit TFrmIndices(QWidget *parent = nullptr);
    ~TFrmIndices() override;

    TdmIndices *modulo() const { return m_modulo.get(); }
    QString ano() const { return m_ano; }

    int grUnidItemIndex() const;
    void setGrUnidItemIndex(int indice);

    void FormShow();
    void cbMesRefChange();
    void BtnCalcularClick();
    void BtnImprimirClick();
    // Opens the statement of the table's line with the period and unit of the last computation.
    void AbreQuadroDaLinha(int linha);

    QComboBox *cbMesRef = nullptr;
    TEvDateEdit *evDataIni = nullptr;
    TEvDateEdit *evDataFim = nullptr;
    QGroupBox *grUnid = nullptr;
    QTableWidget *tbIndices = nullptr;
    QLabel *lblSituacao = nullptr; // what the table shows: period and unit, or why it is empty
    QPushButton *BtnCalcular = nullptr;
    QPushButton *BtnAbrirQuadro = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    // "sem base": a grey that still reads on white.
    static QColor corSemBase() { return QColor(0x59, 0x59, 0x59); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void preencheTabela();

    std::unique_ptr<TdmIndices> m_modulo;
    EscolhaPeriodo m_escolha;
    QString m_ano;
    bool m_mostrado = false;
    // The period and unit of the table.
    QDate m_de;
    QDate m_ate;
    int m_unidade = 0;
};
