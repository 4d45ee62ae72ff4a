#pragma once

#include <QString>

namespace ds {

enum class FieldType { Integer, Float, String, Boolean, Date, DateTime, Blob };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // strings only
};

// The type's name as messages show it ("inteiro", "texto"...).
QString fieldTypeName(FieldType type);

bool isNumericType(FieldType type);

} // namespace ds
