#pragma once

#include <QList>
#include <QString>

#include <stdexcept>

namespace db {

// A database or client-library failure, carrying the server's own message text and the
// engine's error codes (the gds codes of its status vector, outermost first; none for the
// failures of this layer itself).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, QList<qint64> codes = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_codes(std::move(codes)) {
    }
    QString message() const { return m_message; }
    const QList<qint64> &codes() const { return m_codes; }
    bool hasCode(qint64 code) const { return m_codes.contains(code); }
    // The attachment is gone (the server stopped or the network failed); the connection
    // opens a new one for the next statement outside a transaction.
    bool connectionLost() const;
    // The operation was cancelled from another thread (the program is ending, or a person
    // cancelled the work).
    bool cancelled() const;
    // Another transaction changed or locked the same rows first (another program's).
    bool updateConflict() const;

private:
    QString m_message;
    QList<qint64> m_codes;
};

} // namespace db
