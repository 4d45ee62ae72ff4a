#pragma once

#include "engine/composicao_celula.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TdmRelatorio;
namespace rpt {
struct CellSource;
}

// The cells a composite figure was computed from (Statement 3's rows behind a line of
// Statement 5, Statement 6's behind one of Statement 9...): statement, row, field, value and
// how each counts, with their total; or a percentage's numerator and base, with their ratio. A
// double-click (or "&Abrir") on one opens what it is made of in turn, its postings or its own
// source cells.
class TfrmFontesLinha : public QDialog {
    Q_OBJECT
public:
    // `nomeArquivo`: what the postings' exports below it are named after.
    TfrmFontesLinha(const QString &linha, ComposicaoCelula composicao, QWidget *parent = nullptr,
                    const QString &nomeArquivo = {});

    const QList<LinhaFonte> &fontes() const { return m_composicao.fontes; }
    const ComposicaoCelula &composicao() const { return m_composicao; }
    void abre(int indice);

    QLabel *lblLinha = nullptr;
    QTableWidget *tbFontes = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *BtnAbrir = nullptr;
    QPushButton *btnFechar = nullptr;

    // "cdsQ3" -> "QUADRO 3", "cdsQ5C" -> "QUADRO 5 (parte C)".
    static QString nomeDoQuadro(const QString &dataset);
    // A source row as people tell it from the others: its title, and its codes when it has
    // them ("Vencimentos — Subfunção 361 · Fonte 101").
    static QString linhaDaFonte(const LinhaFonte &fonte);

private:
    ComposicaoCelula m_composicao;
    QString m_nomeArquivo;
};

// What a figure is made of, shown: its postings (read under the wait window), the cells it was
// computed from, or why there is nothing to list. `descricao` names the figure; `nomeArquivo`
// is what an export of its postings is named after.
void AbreComposicao(const QString &descricao, const ComposicaoCelula &composicao, QWidget *parent,
                    const QString &nomeArquivo = {});

// A double-click (or Enter) in a statement's preview: what the printed figure is made of
// (ComposicaoDaCelula): its postings, the cells it was computed from, a percentage's numerator
// and base, or a message that says why there is nothing to list.
void AbreLancamentosDaCelula(TdmRelatorio &modulo, const rpt::CellSource &celula, QWidget *parent);
