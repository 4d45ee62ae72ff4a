#pragma once

#include "statements/indices/comparativo_indices.h"
#include "ui/escolha_periodo.h"

#include <QDate>
#include <QList>
#include <QListWidget>
#include <QString>

#include <utility>

class QLabel;
class QVBoxLayout;

// Which years to set side by side when nothing says otherwise: those remembered that the
// installation still has, else the settings year `atual` and the two latest before it that
// are there.
QList<int> AnosPadrao(const QList<int> &disponiveis, int atual, const QList<int> &lembrados);

// The days and months to read in each year from the dates of `periodo`: false, with the refusal
// shown and the focus on the first date, when only one date is given, the start is after the
// end or they lie in two years. Both empty: each whole year (`de` and `ate` invalid).
bool PeriodoDosAnosValido(const EscolhaPeriodo &periodo, QDate &de, QDate &ate);

// The installation's fiscal years to compare, as a row of check boxes the keyboard reaches
// (the arrows move, Space checks), remembered per window for the person who uses it.
class TEscolhaAnos : public QListWidget {
    Q_OBJECT
public:
    explicit TEscolhaAnos(QWidget *parent = nullptr);

    // Reads the installation's years (errors are shown) and checks the default choice of the
    // window named `janela` for the settings year `atual`.
    void carrega(const QString &janela, int atual);
    // The years to choose from, those in `escolhidos` checked.
    void define(const QList<int> &disponiveis, const QList<int> &escolhidos);
    bool carregados() const { return m_carregados; }
    QList<int> escolhidos() const; // ascending
    void lembra(const QString &janela) const;

private:
    bool m_carregados = false;
};

// The years' list under its label ("E&xercícios", the list its buddy).
QVBoxLayout *ColunaDosAnos(TEscolhaAnos *anos);
// What a comparison read, each year with its days and months, and the unit: "Exercícios 2017
// (01/04 a 30/06), 2018 (01/04 a 30/06); R$1"; or that none of them could be read.
QString TextoDosAnosLidos(const QList<std::pair<int, PeriodoDoAno>> &anos, int divisor);
// The years left out and why ("Deixados de fora: 2016: ..."); empty when none were.
QString TextoDosAusentes(const QList<ExercicioAusente> &ausentes);
// Where the years left out are named: red, wrapping, its text selectable.
QLabel *RotuloDosAusentes();
