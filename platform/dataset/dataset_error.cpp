/*
 * Stores the message as UTF-8 in runtime_error and decodes it back in message().
 */
#include "platform/dataset/dataset_error.h"

namespace ds {

DataSetError::DataSetError(const QString &message)
    : std::runtime_error(message.toUtf8().toStdString()) {}

QString DataSetError::message() const {
    return QString::fromUtf8(what());
}

} // namespace ds
