#pragma once

#include "statements/comparativo/comparativo_quadros.h"
#include "ui/escolha_periodo.h"

#include <QDialog>

#include <memory>

class LeiturasGuardadas;
class QLabel;
class QPushButton;
class QTableWidget;
class TEscolhaAnos;

// A statement's main lines across fiscal years (Statements 1, 6 and 9), opened from the
// statement's window with its period and unit: which of the installation's years, the same days
// and months in each (a quarter, dates, or each whole year when none are given) and the unit;
// "&Calcular" reads each year from its own database under the wait window (which cancels); the
// lines side by side with the change in reais and in percent from one year to the next, under
// each part's name; the years that could not be read named in the window; "&Imprimir" previews
// the comparison's report. The years and period last used are remembered per statement.
class TFrmComparaQuadro : public QDialog {
    Q_OBJECT
public:
    explicit TFrmComparaQuadro(const QString &quadro, QWidget *parent = nullptr);
    ~TFrmComparaQuadro() override;

    QString quadro() const { return m_quadro; }
    const ComparativoQuadro *comparativo() const { return m_comparativo.get(); }
    // "Quadro1Anos": what the window's remembered choices are named after.
    QString nomeJanela() const;

    void BtnCalcularClick();
    void BtnImprimirClick();

    EscolhaPeriodo periodo;
    // The postings' sums kept between prints that answer a year whose postings are unchanged
    // (none: each year read afresh).
    std::shared_ptr<LeiturasGuardadas> guardadas;
    TEscolhaAnos *lstAnos = nullptr;
    QTableWidget *tbComparativo = nullptr;
    QLabel *lblAnos = nullptr;     // the years, days and unit shown, or what to do
    QLabel *lblAusentes = nullptr; // the years left out and why
    QPushButton *BtnCalcular = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostra();

    QString m_quadro;
    QString m_ano;
    bool m_mostrado = false;
    std::unique_ptr<ComparativoQuadro> m_comparativo;
};
