#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace rpt {

// A display format in the host's notation: up to three sections "positive;negative;zero" of
// digit placeholders ("0" always shown, "#" only when needed), "," for thousands grouping, "."
// for the decimal point, and literal text ("%" is literal: 25 prints "25,00 %"). A negative
// value takes the second section as written, so "#,0.00;#,0.00" prints it without a sign; with
// one section the minus sign comes first. Numbers print in the default QLocale; NULL prints
// blank; text values print as they are. With no pattern a number prints plainly ("1234,5").
class DisplayFormat {
public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString &pattern);

    const QString &pattern() const { return m_pattern; }
    bool isEmpty() const { return m_sections.isEmpty(); }
    QString format(const QVariant &value) const;

    static QString format(const QVariant &value, const QString &pattern);

private:
    struct Section {
        QString prefix;
        QString suffix;
        int minIntegerDigits = 0;
        int minDecimals = 0;
        int maxDecimals = 0;
        bool grouping = false;
        bool empty = true;
    };

    static Section parseSection(const QString &text);
    QString formatNumber(double value) const;
    static QString formatPlain(const QVariant &value);

    QString m_pattern;
    QList<Section> m_sections;
};

} // namespace rpt
