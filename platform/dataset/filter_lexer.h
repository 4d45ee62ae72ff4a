#pragma once

#include <QList>
#include <QString>

namespace ds {

struct FilterToken {
    enum class Kind {
        Identifier,
        Text,
        Number,
        Equal,
        NotEqual,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        LeftParen,
        RightParen,
        Minus,
        And,
        Or,
        Not,
        Like,
        Is,
        Null,
        End
    };
    Kind kind = Kind::End;
    QString text;           // field name, content of a text literal, spelling of a number
    qsizetype position = 0; // offset in the expression
};

// Splits a filter expression into tokens. Keywords are case-insensitive; a field name may be
// written in brackets ([AND]) to use a keyword as a name. Throws DataSetError quoting the
// expression on an unknown character or an unterminated text.
QList<FilterToken> tokenizeFilter(const QString &expression);

// Throws the DataSetError of a malformed filter: it quotes the expression and the position.
[[noreturn]] void throwFilterError(const QString &expression, const QString &reason,
                                   qsizetype position);

} // namespace ds
