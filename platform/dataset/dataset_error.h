#pragma once

#include <QString>

#include <stdexcept>

namespace ds {

// Raised by the in-memory dataset for every misuse and every unreadable packet; what() is UTF-8.
class DataSetError : public std::runtime_error {
public:
    explicit DataSetError(const QString &message);
    QString message() const;
};

} // namespace ds
