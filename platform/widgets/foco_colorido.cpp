/*
 * Follows the application's focus and paints the focused edit, combo box, list or text control
 * green, one control at a time: each change first gives the previous control its remembered
 * palette back, and the destructor does the same for the last one.
 */
#include "platform/widgets/foco_colorido.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// An editable combo box hands the focus to its line edit: the box is what gets painted.
QWidget *controle(QWidget *w) {
    if (!w)
        return nullptr;
    if (auto *combo = qobject_cast<QComboBox *>(w->parentWidget());
        combo && qobject_cast<QLineEdit *>(w))
        return combo;
    return w;
}

} // namespace

FocoColorido::FocoColorido(QObject *parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, &FocoColorido::trocaFoco);
}

FocoColorido::~FocoColorido() {
    restaura();
}

bool FocoColorido::colore(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QListWidget *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w);
}

void FocoColorido::trocaFoco(QWidget *, QWidget *novo) {
    novo = controle(novo);
    // Focus moving from an editable combo box to its own line edit, or back, arrives here as the
    // same control and changes nothing.
    if (novo == m_atual)
        return;
    restaura();
    if (!novo || !colore(novo))
        return;
    m_atual = novo;
    // Remembered so restaura can either put the control's own palette back or drop the override,
    // letting the control inherit its parent's palette again.
    m_paletaPropria = novo->testAttribute(Qt::WA_SetPalette);
    m_paleta = novo->palette();
    QPalette p = m_paleta;
    p.setColor(QPalette::Base, clMoneyGreen());
    // A combo box without free text paints its face with the button colour.
    if (qobject_cast<QComboBox *>(novo))
        p.setColor(QPalette::Button, clMoneyGreen());
    novo->setPalette(p);
}

void FocoColorido::restaura() {
    if (!m_atual)
        return;
    if (m_paletaPropria) {
        m_atual->setPalette(m_paleta);
    } else {
        m_atual->setPalette(QPalette());
        m_atual->setAttribute(Qt::WA_SetPalette, false);
    }
    m_atual = nullptr;
}
