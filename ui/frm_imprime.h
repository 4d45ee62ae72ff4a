#pragma once

#include "engine/info_quadro.h"

#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;
class QTreeWidget;

// The statement list: the ten statements with a tick for each one opened during this visit of
// the list; a click on a row, or Enter or Space on it, opens that statement's parameter window
// (modal, a new one each time). At the bottom, the module's help and a link to the audit
// court's spreadsheet.
class TFrmImprime : public QWidget {
    Q_OBJECT
public:
    explicit TFrmImprime(const QList<InfoQuadro> &quadros, QWidget *parent = nullptr);

    void ListView1Click();
    void spHelpClick();
    void lblPlanilhaClick();

    // The spreadsheet's address: QUELVAR / PlanilhaKormat of the settings file.
    static QString enderecoPlanilha();
    static QString mensagemSemPlanilha();

    QTreeWidget *ListView1 = nullptr;
    QToolButton *spHelp = nullptr;
    QLabel *lblPlanilha = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    QList<InfoQuadro> m_quadros;
};
