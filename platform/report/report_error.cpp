/*
 * Keeps the QString alongside the UTF-8 copy given to runtime_error.
 */
#include "report_error.h"

namespace rpt {

ReportError::ReportError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

} // namespace rpt
