#pragma once

#include "platform/dataset/field_def.h"

#include <QList>
#include <QVariant>

namespace ds {

// What a data packet carries: the field definitions and the rows in append order, each row
// one stored value per field (see field_value.h), an invalid QVariant for NULL.
struct DataPacket {
    QList<FieldDef> fields;
    QList<QList<QVariant>> rows;
};

} // namespace ds
