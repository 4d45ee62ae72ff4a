#pragma once

#include <QString>

#include <stdexcept>

namespace demo {

// A demo installation that cannot be made (bad option, existing file, folder not writable);
// what() carries the message in UTF-8.
class DemoError : public std::runtime_error {
public:
    explicit DemoError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace demo
