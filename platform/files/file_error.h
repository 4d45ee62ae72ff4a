#pragma once

#include <QString>

#include <stdexcept>

namespace files {

// A file that cannot be written, with the system's reason; what() is the UTF-8 form.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace files
