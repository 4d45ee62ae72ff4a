/*
 * Turns a filter text into a token list, scanning left to right and skipping whitespace. The list
 * always ends with an End token whose position is the text's length, so an error found at the end
 * of the text points just past its last character. Keywords carry no text; identifiers, numbers
 * and text literals carry theirs, and every token keeps its offset for error messages.
 */
#include "platform/dataset/filter_lexer.h"

#include "platform/dataset/dataset_error.h"

namespace ds {

namespace {

using Kind = FilterToken::Kind;

// An identifier cannot start with a digit, so "1A" is read as a bad number, not as a name.
bool startsIdentifier(QChar c) {
    return c.isLetter() || c == u'_';
}
bool continuesIdentifier(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The whole word is upper-cased, so "and", "And" and "AND" are one keyword.
Kind keywordKind(const QString &word) {
    const QString upper = word.toUpper();
    if (upper == u"AND")
        return Kind::And;
    if (upper == u"OR")
        return Kind::Or;
    if (upper == u"NOT")
        return Kind::Not;
    if (upper == u"LIKE")
        return Kind::Like;
    if (upper == u"IS")
        return Kind::Is;
    if (upper == u"NULL")
        return Kind::Null;
    return Kind::Identifier;
}

} // namespace

// The offset is 0-based, so 1 is added: the first character is reported as position 1.
void throwFilterError(const QString &expression, const QString &reason, qsizetype position) {
    throw DataSetError(QStringLiteral("Filtro inválido \"") + expression + QStringLiteral("\": ") +
                       reason + QStringLiteral(" (posição ") + QString::number(position + 1) +
                       QStringLiteral(")."));
}

QList<FilterToken> tokenizeFilter(const QString &expression) {
    QList<FilterToken> tokens;
    const qsizetype n = expression.size();
    qsizetype i = 0;
    // Moves i past the token; every branch except whitespace and the errors calls it, so the loop
    // always advances.
    auto push = [&](Kind kind, qsizetype start, qsizetype length, QString text = {}) {
        tokens.append(FilterToken{kind, std::move(text), start});
        i = start + length;
    };
    while (i < n) {
        const QChar c = expression[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        // A null QChar at the end, so a trailing "<" is read as Less.
        const QChar next = i + 1 < n ? expression[i + 1] : QChar();
        if (startsIdentifier(c)) {
            qsizetype j = i + 1;
            while (j < n && continuesIdentifier(expression[j]))
                ++j;
            const QString word = expression.mid(start, j - start);
            const Kind kind = keywordKind(word);
            push(kind, start, j - start, kind == Kind::Identifier ? word : QString());
        } else if (c == u'[') {
            const qsizetype close = expression.indexOf(u']', i + 1);
            if (close < 0)
                throwFilterError(expression, QStringLiteral("nome de campo sem \"]\""), start);
            const QString name = expression.mid(i + 1, close - i - 1).trimmed();
            if (name.isEmpty())
                throwFilterError(expression, QStringLiteral("nome de campo vazio"), start);
            push(Kind::Identifier, start, close + 1 - start, name);
        } else if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && expression[j].isDigit())
                ++j;
            // A fraction needs a digit after the dot: in "1." the dot is left and fails the check
            // below, as does "1.2.3" or "12AB".
            if (j + 1 < n && expression[j] == u'.' && expression[j + 1].isDigit()) {
                j += 2;
                while (j < n && expression[j].isDigit())
                    ++j;
            }
            if (j < n && (continuesIdentifier(expression[j]) || expression[j] == u'.'))
                throwFilterError(expression, QStringLiteral("número inválido"), start);
            // No sign is read here; a minus is its own token and the parser joins it to the
            // number.
            push(Kind::Number, start, j - start, expression.mid(start, j - start));
        } else if (c == u'\'') {
            QString text;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    throwFilterError(expression, QStringLiteral("texto sem aspa final"), start);
                if (expression[j] == u'\'') {
                    // A doubled quote inside a text stands for one quote: 'it''s' gives it's, and
                    // '' gives the empty text.
                    if (j + 1 < n && expression[j + 1] == u'\'') {
                        text += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += expression[j++];
            }
            // The length includes the closing quote, so scanning resumes after it.
            push(Kind::Text, start, j + 1 - start, text);
        } else if (c == u'=') {
            push(Kind::Equal, start, 1);
        } else if (c == u'<' && next == u'>') {
            push(Kind::NotEqual, start, 2);
        } else if (c == u'<' && next == u'=') {
            push(Kind::LessEqual, start, 2);
        } else if (c == u'<') {
            push(Kind::Less, start, 1);
        } else if (c == u'>' && next == u'=') {
            push(Kind::GreaterEqual, start, 2);
        } else if (c == u'>') {
            push(Kind::Greater, start, 1);
        } else if (c == u'(') {
            push(Kind::LeftParen, start, 1);
        } else if (c == u')') {
            push(Kind::RightParen, start, 1);
        } else if (c == u'-') {
            push(Kind::Minus, start, 1);
        } else {
            throwFilterError(expression, QStringLiteral("caractere inesperado \"") + c + u'"',
                             start);
        }
    }
    tokens.append(FilterToken{Kind::End, QString(), n});
    return tokens;
}

} // namespace ds
