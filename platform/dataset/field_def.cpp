/*
 * Gives each FieldType the Portuguese name that error messages show, for example in the XML
 * reader's invalid-value message, and tells which types are numeric. A value outside the enum
 * reads as "desconhecido".
 */
#include "platform/dataset/field_def.h"

namespace ds {

QString fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Integer:
        return QStringLiteral("inteiro");
    case FieldType::Float:
        return QStringLiteral("real");
    case FieldType::String:
        return QStringLiteral("texto");
    case FieldType::Boolean:
        return QStringLiteral("lógico");
    case FieldType::Date:
        return QStringLiteral("data");
    case FieldType::DateTime:
        return QStringLiteral("data e hora");
    case FieldType::Blob:
        return QStringLiteral("binário");
    }
    return QStringLiteral("desconhecido");
}

// Only Integer and Float count as numeric; Boolean does not.
bool isNumericType(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Float;
}

} // namespace ds
