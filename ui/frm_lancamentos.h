#pragma once

#include "engine/lancamentos_celula.h"

#include <QDialog>

class AvisoArquivoSalvo;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The postings behind one figure of a statement: date, account, revenue and expenditure codes,
// source and link codes, entity, debit, credit and the amount as the statement counts it, with
// their total (before the unit divides it and the cents round it) and the filter each query
// part used. A text typed in "Localizar" keeps the rows that hold it (an amount typed with or
// without its thousands' points), and the total is then theirs; CSV and XLSX export write the
// rows shown and say where they went.
class TfrmLancamentos : public QDialog {
    Q_OBJECT
public:
    // `nomeArquivo`: the name the export offers, without extension ("Quadro1_2019-T1_...").
    TfrmLancamentos(const QString &celula, LancamentosCelula lancamentos, QWidget *parent = nullptr,
                    const QString &nomeArquivo = {});

    const LancamentosCelula &lancamentos() const { return m_lancamentos; }
    // Rows shown (those the search keeps).
    int linhasVisiveis() const;
    // The postings shown, with their total.
    LancamentosCelula visiveis() const;
    void filtra(const QString &texto);
    // Writes the rows shown by the file's extension (.csv or .xlsx); false, after telling why,
    // when it cannot.
    bool exportaPara(const QString &arquivo);
    void BtnExportarClick();

    QLabel *lblCelula = nullptr;
    QLineEdit *edLocalizar = nullptr;
    QTableWidget *tbLancamentos = nullptr;
    QLabel *lblTotal = nullptr;
    QPlainTextEdit *mmFiltros = nullptr;
    QPushButton *BtnExportar = nullptr;
    QPushButton *btnFechar = nullptr;
    AvisoArquivoSalvo *avisoExportado = nullptr;

private:
    void mostraTotal();
    LancamentosCelula m_lancamentos;
    QString m_nomeArquivo;
};

// A drill-down window a little below and to the right of the one it opens from, so that the
// levels read as a stack; kept on the screen.
void PosicionaSobre(QWidget *janela, QWidget *origem);
