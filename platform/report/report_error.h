#pragma once

#include <QString>

#include <stdexcept>

namespace rpt {

// A report that cannot be produced (an output file that cannot be written, a device that
// refuses to paint); what() is the UTF-8 form of the message.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace rpt
