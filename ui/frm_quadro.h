#pragma once

#include "engine/info_quadro.h"
#include "ui/escolha_periodo.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TEvDateEdit;
class LeiturasGuardadas;

// The postings' sums this desktop session keeps between prints (and in the user's cache
// folder), shared by every statement and legal-minimums window; null when the settings file
// says not to keep them ([QUELVAR] GuardaLeitura=N).
std::shared_ptr<LeiturasGuardadas> LeiturasDaSessao();

// A statement's parameter window: a quarter or a date range, the unit, and "&Imprimir", which
// hands them to the statement's report module (generation and preview) and shows its refusal.
// One class serves the ten statements; what differs comes from the statement's InfoQuadro.
// The report module lives from the first show to the closing of the window. Statements 1, 6
// and 9 also offer "Comparar e&xercícios", their main lines across fiscal years
// (TFrmComparaQuadro), opened with the window's period and unit.
class TFrmQuadro : public QDialog {
    Q_OBJECT
public:
    explicit TFrmQuadro(const InfoQuadro &info, QWidget *parent = nullptr);
    ~TFrmQuadro() override;

    const InfoQuadro &info() const { return m_info; }
    TdmRelatorio *modulo() const { return m_modulo.get(); }
    QString ano() const { return m_ano; } // the client record's fiscal year, read on show
    // "Quadro5": what the window's remembered choices and saved files are named after.
    QString nomeJanela() const;

    int grUnidItemIndex() const;
    void setGrUnidItemIndex(int indice);

    void FormShow();
    void cbMesRefChange();
    void BtnImprimirClick();
    void btncancelClick();
    void spHelpClick();
    void FormClose();
    void BtnCompararClick();

    QLabel *lblCabecalho = nullptr;
    QComboBox *cbMesRef = nullptr;
    TEvDateEdit *evDataIni = nullptr;
    TEvDateEdit *evDataFim = nullptr;
    QGroupBox *grUnid = nullptr;
    QToolButton *spHelp = nullptr; // null when the statement has no help topic
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;
    QPushButton *BtnComparar = nullptr; // null for a statement without a comparison

    static QString mensagemIntervaloInvalido() { return MensagemIntervaloInvalido(); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    const InfoQuadro &m_info;
    std::unique_ptr<TdmRelatorio> m_modulo;
    EscolhaPeriodo m_escolha;
    QString m_ano;
    bool m_mostrado = false;
};
