#pragma once

#include "statements/indices/comparativo_indices.h"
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
class QTabWidget;
class TAbaAnos;
class TAbaEvolucao;
class TEvDateEdit;
class TdmEvolucao;
class TdmIndices;

// The legal minimums at a glance: a quarter or a date range and the unit, as in the statement
// windows; "&Calcular" runs the statements' generators (the wait window shows meanwhile) and
// fills the table, one line per indicator and column with its verdict marked in colour and
// what is missing; a double-click (or "&Abrir Quadro") on a line opens the statement it comes
// from with the same period and unit (Enter on the line as well); "&Imprimir" previews the
// one-page report. The "Evolução" tab shows the fiscal year month by month, as a chart and a
// table, with the projection to 31 December; the unit switches what it shows at once (both
// units are computed together). The "Anos" tab sets chosen fiscal years of the installation side
// by side for the same days and months, each read from its own database, with the change in
// percentage points, the years that could not be read named, and a chart across the years. The
// period, unit and years last used are remembered.
class TFrmIndices : public QDialog {
    Q_OBJECT
public:
    explicit TFrmIndices(QWidget *parent = nullptr);
    ~TFrmIndices() override;

    TdmIndices *modulo() const { return m_modulo.get(); }
    TdmEvolucao *moduloEvolucao() const { return m_evolucao.get(); }
    QString ano() const { return m_ano; }

    int grUnidItemIndex() const;
    void setGrUnidItemIndex(int indice);

    void FormShow();
    void cbMesRefChange();
    void BtnCalcularClick();
    void BtnImprimirClick();
    // Opens the statement of the table's line with the period and unit of the last computation.
    void AbreQuadroDaLinha(int linha);
    // The evolution of the fiscal year in both units; its report in the unit chosen, with the
    // lines chosen.
    void BtnCalcularEvolucaoClick();
    void BtnImprimirEvolucaoClick();
    // The installation's years on the "Anos" tab (read when the tab is first shown): those last
    // compared, else the settings year and the two before it that are there.
    void carregaAnos();
    // The chosen years side by side (the wait window shows meanwhile, and cancels).
    void BtnCalcularAnosClick();
    void BtnImprimirAnosClick();
    const ComparativoIndices *comparativo() const { return m_comparativo.get(); }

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
    QTabWidget *pcIndices = nullptr; // "Período", "Evolução", "Anos"
    TAbaEvolucao *abaEvolucao = nullptr;
    TAbaAnos *abaAnos = nullptr;

    // "sem base": a grey that still reads on white (CorSemBase).
    static QColor corSemBase();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void preencheTabela();
    // The evolution in the unit chosen, or none when it was not computed.
    void mostraEvolucao();

    std::unique_ptr<TdmIndices> m_modulo;
    std::unique_ptr<TdmEvolucao> m_evolucao;
    std::unique_ptr<ComparativoIndices> m_comparativo;
    EscolhaPeriodo m_escolha;
    QString m_ano;
    bool m_mostrado = false;
    // The period and unit of the table.
    QDate m_de;
    QDate m_ate;
    int m_unidade = 0;
};
