#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// A date field typed as day/month/four-digit year over a mask, with a button that drops down a
// month calendar. The empty field shows "00/00/0000". Leaving the field completes what was
// typed (see CompletaData); the date value read while the user is still typing is completed
// the same way, so that Enter on the window's default button sees what focus-out would.
class TEvDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEvDateEdit(QWidget *parent = nullptr);

    QDate date() const; // null when empty
    void setDate(const QDate &date);
    QString texto() const; // "dd/mm/yyyy", "00/00/0000" when empty
    bool isEmpty() const { return date().isNull(); }

    void completa(); // what leaving the field does
    // The year a date typed without one takes, and the one the empty field's calendar opens
    // on; 0 (the default): today's.
    void defineAnoPadrao(int ano) { m_anoPadrao = ano; }
    int anoPadrao() const { return m_anoPadrao; }
    QCalendarWidget *calendario() const { return m_calendario; }
    void abreCalendario();

    static QString textoVazio() { return QStringLiteral("00/00/0000"); }

    // Room for the whole date and the calendar button.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void escolhe(const QDate &date);
    // Today, in the default year when there is one.
    QDate hoje() const;
    QCalendarWidget *m_calendario = nullptr;
    int m_anoPadrao = 0;
};
