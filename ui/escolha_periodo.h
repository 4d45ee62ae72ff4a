#pragma once

#include <QString>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLayout;
class QObject;
class QWidget;
class TdmBase;
class TdmRelatorio;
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
    // The same for the list's choice: an error is shown, not thrown.
    void trimestreEscolhido(const QString &ano);
    // The fiscal year of the client record (read again from the shared data module, when there
    // is one), made the database's fiscal year (defineExercicio); errors go to the caller.
    QString leExercicio();
    // A print's refusal, shown: its message, then the focus on the control it names in `janela`.
    static void mostraRecusa(QWidget *janela, const TdmBase &modulo);
    // "&Imprimir": the period chosen (when it keeps the rules) remembered as the choice of the
    // window named `lembradaComo` (lembra) and handed with the unit to the report module; its
    // error or its refusal shown over `janela`.
    void imprime(QWidget *janela, TdmRelatorio &modulo, const QString &ano,
                 const QString &lembradaComo);
    // The database's fiscal year: a date typed without its year takes it, and the calendars
    // open on it.
    void defineExercicio(const QString &ano);
    // Completes both dates and keeps the period rules (engine/regras_periodo.h): false, with
    // the refusal shown and the focus on the first date, when either date is empty or the start
    // is after the end; a period outside the fiscal year `ano` goes on only when the user says
    // so (false otherwise, the focus on the first date).
    bool periodoValido(const QString &ano);

    // The period and unit last printed from the window named `janela` (PreferenciasUsuario),
    // put back when the window opens blank: a quarter is filled for the fiscal year `ano`,
    // typed dates only when they lie in it.
    void restaura(const QString &janela, const QString &ano);
    // Remembers the period and unit about to be printed: the quarter when the dates are still
    // the quarter's, else the dates.
    void lembra(const QString &janela, const QString &ano) const;
};
