#pragma once

#include <QDate>
#include <QString>

// The date a date field holds once the user leaves it, from its text in the day/month/year
// form (blanks or zeros where nothing was typed): a missing year is the current one, a missing
// month the current month, a month above 12 is 12, a missing day is today's day, and a day
// beyond the month's length is the month's last day. A one- or two-digit year is taken in the
// 2000s. A text without any day, month or year gives the null date (the empty field).
// `anoPadrao`, when not 0, is the year a date typed without one takes instead of today's (the
// fiscal year of the database the date is for).
QDate CompletaData(const QString &texto, const QDate &hoje, int anoPadrao = 0);
