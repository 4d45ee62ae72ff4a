#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

// Paints the background of the focused edit field, memo, combo box or list of every window of
// the application in one colour, and gives the control its own colours back when the focus
// leaves it. One instance follows the whole application while it lives.
class FocoColorido : public QObject {
    Q_OBJECT
public:
    explicit FocoColorido(QObject *parent = nullptr);
    ~FocoColorido() override;

    static QColor clMoneyGreen() { return QColor(192, 220, 192); }
    static bool colore(const QWidget *w); // a control of a kind that takes the colour

    void trocaFoco(QWidget *antigo, QWidget *novo);

private:
    void restaura();
    QPointer<QWidget> m_atual;
    QPalette m_paleta;
    bool m_paletaPropria = false;
};
