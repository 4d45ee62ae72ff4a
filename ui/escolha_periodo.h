#pragma once

#include <QString>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLayout;
class QObject;
class QWidget;
class TEvDateEdit;

// The teal band with white text that heads the statement windows.
void PintaCabecalho(QWidget *faixa);

// A titled frame round a row of controls, with the statement windows' tight margins.
QGroupBox *GrupoDeControles(const QString &titulo, QLayout *conteudo);

QString MensagemIntervaloInvalido();

// The quarter, period and unit choice that the statement windows and the legal minimums'
// window share, its controls named as the statements' refusals name the one to focus.
struct EscolhaPeriodo {
    QComboBox *cbMesRef = nullptr;
    TEvDateEdit *evDataIni = nullptr;
    TEvDateEdit *evDataFim = nullptr;
    QButtonGroup *unidades = nullptr; // 0: R$1, 1: R$1000
    QGroupBox *grTrimestre = nullptr;
    QGroupBox *grPeriodo = nullptr;
    QGroupBox *grUnid = nullptr;

    // `dono` owns the button group; `unidadesEspalhadas` gives each unit half the frame.
    EscolhaPeriodo(QObject *dono, bool unidadesEspalhadas);

    int unidade() const;
    void defineUnidade(int indice);
    // Fills the dates of the quarter chosen in the list, of the fiscal year `ano`; nothing
    // when none is chosen. Throws as DatasDoTrimestre does.
    void preencheDatasDoTrimestre(const QString &ano);
    // Completes both dates; false, with the refusal shown and the focus on the first date,
    // when either is empty.
    bool periodoPreenchido();
};
