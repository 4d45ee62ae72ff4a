#pragma once

#include "engine/lancamentos_celula.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The postings behind one figure of a statement: date, account, revenue and expenditure codes,
// source and link codes, entity, debit, credit and the amount as the statement counts it, with
// their total (before the unit divides it and the cents round it) and the filter each query
// part used; a text typed in "Localizar" keeps the rows that hold it; CSV and XLSX export.
class TfrmLancamentos : public QDialog {
    Q_OBJECT
public:
    TfrmLancamentos(const QString &celula, LancamentosCelula lancamentos,
                    QWidget *parent = nullptr);

    const LancamentosCelula &lancamentos() const { return m_lancamentos; }
    // Rows shown (those the search keeps).
    int linhasVisiveis() const;
    void filtra(const QString &texto);
    // Writes the listing by the file's extension (.csv or .xlsx); false, after telling why,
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

private:
    LancamentosCelula m_lancamentos;
};
