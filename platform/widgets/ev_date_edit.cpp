/*
 * Provides a masked dd/MM/yyyy line edit with a calendar popup. When focus leaves the field, the
 * typed text is completed through CompletaData and written back. Picking a day in the popup sets
 * the text and returns focus to the field. Focus moves caused by the popup neither complete the
 * text nor reset the selection.
 */
#include "platform/widgets/ev_date_edit.h"
#include "platform/widgets/icone_pintado.h"

#include "platform/widgets/completa_data.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

namespace {

// Paints a 16x16 calendar: a frame, a coloured strip across the top, and a grid of three rows by
// four dots.
QIcon iconeCalendario() {
    return IconePintado(16, 16, [](QPainter &g) {
        g.setPen(QColor(60, 60, 60));
        g.setBrush(Qt::white);
        g.drawRect(1, 2, 13, 12);
        g.fillRect(2, 3, 12, 3, QColor(0, 123, 123));
        g.setPen(QColor(90, 90, 90));
        for (int y = 8; y <= 12; y += 2) {
            for (int x = 3; x <= 12; x += 3)
                g.drawPoint(x, y);
        }
    });
}

} // namespace

TEvDateEdit::TEvDateEdit(QWidget *parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setText(textoVazio());
    QAction *botao = addAction(iconeCalendario(), QLineEdit::TrailingPosition);
    botao->setToolTip(QStringLiteral("Calendário"));
    connect(botao, &QAction::triggered, this, &TEvDateEdit::abreCalendario);

    m_calendario = new QCalendarWidget(this);
    m_calendario->setWindowFlags(Qt::Popup);
    m_calendario->setGridVisible(true);
    m_calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(m_calendario, &QCalendarWidget::clicked, this, &TEvDateEdit::escolhe);
    connect(m_calendario, &QCalendarWidget::activated, this, &TEvDateEdit::escolhe);
}

QSize TEvDateEdit::minimumSizeHint() const {
    QSize s = QLineEdit::minimumSizeHint();
    // The sample text is one digit longer than a full date. 16 makes room for the icon.
    const int texto = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000"));
    s.setWidth(std::max(s.width(), texto + 16 + 20));
    return s;
}

QSize TEvDateEdit::sizeHint() const {
    QSize s = QLineEdit::sizeHint();
    s.setWidth(minimumSizeHint().width() + 8);
    return s;
}

// Today's month and day moved into the default year. A day the month lacks there becomes its last
// day, so 29 February becomes 28 in a common year.
QDate TEvDateEdit::hoje() const {
    const QDate hoje = QDate::currentDate();
    if (m_anoPadrao == 0 || m_anoPadrao == hoje.year())
        return hoje;
    const QDate mes(m_anoPadrao, hoje.month(), 1);
    return QDate(m_anoPadrao, hoje.month(), std::min(hoje.day(), mes.daysInMonth()));
}

// The date is read from the text as typed without changing the field; completa writes it back.
QDate TEvDateEdit::date() const {
    return CompletaData(displayText(), QDate::currentDate(), m_anoPadrao);
}

void TEvDateEdit::setDate(const QDate &date) {
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : textoVazio());
}

QString TEvDateEdit::texto() const {
    const QDate d = date();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : textoVazio();
}

void TEvDateEdit::completa() {
    setDate(date());
}

void TEvDateEdit::abreCalendario() {
    const QDate atual = date();
    // An empty or partial field opens the calendar on hoje(). The popup is placed under the
    // field's bottom-left corner.
    m_calendario->setSelectedDate(atual.isValid() ? atual : hoje());
    m_calendario->adjustSize();
    m_calendario->move(mapToGlobal(QPoint(0, height())));
    m_calendario->show();
    m_calendario->setFocus();
}

void TEvDateEdit::escolhe(const QDate &date) {
    setDate(date);
    m_calendario->hide();
    setFocus();
}

void TEvDateEdit::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    // Typing starts over the whole date, as in the host's masked fields.
    if (event->reason() != Qt::PopupFocusReason)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void TEvDateEdit::focusOutEvent(QFocusEvent *event) {
    // Focus lost to the calendar popup leaves the typed text alone; completion waits until focus
    // really leaves the field.
    if (event->reason() != Qt::PopupFocusReason)
        completa();
    QLineEdit::focusOutEvent(event);
}
