#pragma once

#include "platform/dataset/client_dataset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class TEvDateEdit;
struct FiltroConsultaContas;

// The account query: the postings grouped by account, date, function, subfunction, fund and
// application, with the balance of each group and the grand total, under typed filters. It
// writes nothing. The filters are checked before the search (numbers where numbers are
// wanted); the search runs under the wait window, which can cancel it.
class TFrmConsultaContas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsultaContas(QWidget *parent = nullptr);
    ~TFrmConsultaContas() override;

    void BitBtn1Click();
    void edSub1Exit();
    FiltroConsultaContas filtro() const;

    QLineEdit *edConta = nullptr;
    QLineEdit *edCatec = nullptr;
    TEvDateEdit *evDtINI = nullptr;
    TEvDateEdit *EvDtFIM = nullptr;
    QLineEdit *edFuncao = nullptr;
    QLineEdit *edSub1 = nullptr;
    QLineEdit *edSub2 = nullptr;
    QLineEdit *edFon = nullptr;
    QLineEdit *edVinGrupo = nullptr;
    QLineEdit *edVinGodigo = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QTableWidget *grid = nullptr;
    QLabel *lblTotal = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *lblStatus = nullptr;

    ds::ClientDataSet cdsConsulta{QStringLiteral("cdsConsulta")};

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *campoComLegenda(QWidget *campo, const QString &legenda);
    void mostraResultado();
    void ajustaColunas(const QList<int> &largurasDosTextos);
    void ajustaNome();
    void cabeNaTela();
    QList<QWidget *> m_campos; // the filter fields, in tab order
    int m_larguraNome = 0;     // the longest name's
};
