#pragma once

#include <QString>

#include <stdexcept>

// An error of the program's own rules (a folder that cannot be made, a value that is not a
// number...), carrying a message meant for the user; what() is its UTF-8 form.
class EnsinoError : public std::runtime_error {
public:
    explicit EnsinoError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
