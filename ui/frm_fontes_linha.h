#pragma once

#include "engine/origem_celulas.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// The rows of the called statements a composite row was summed from (Statement 3's rows
// behind a line of Statement 5, Statement 6's behind one of Statement 9...): statement, row,
// field and value; a double-click (or "&Abrir") on one opens what it is made of in turn, its
// postings or its own source rows.
class TfrmFontesLinha : public QDialog {
    Q_OBJECT
public:
    TfrmFontesLinha(const QString &linha, QList<LinhaFonte> fontes, QWidget *parent = nullptr);

    const QList<LinhaFonte> &fontes() const { return m_fontes; }
    void abre(int indice);

    QLabel *lblLinha = nullptr;
    QTableWidget *tbFontes = nullptr;
    QPushButton *BtnAbrir = nullptr;
    QPushButton *btnFechar = nullptr;

    // "cdsQ3" -> "QUADRO 3", "cdsQ5C" -> "QUADRO 5 (parte C)".
    static QString nomeDoQuadro(const QString &dataset);

private:
    QList<LinhaFonte> m_fontes;
};
