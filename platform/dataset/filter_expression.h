#pragma once

#include "platform/dataset/field_def.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace ds {

// Three-valued result of a filter: a comparison with NULL is Unknown, and only True selects.
enum class Truth { False, True, Unknown };

struct FilterColumn {
    int column = -1;
    FieldType type = FieldType::String;
};

// A parsed row-selection expression: = <> < <= > >=, AND, OR, NOT, parentheses,
// [NOT] LIKE with % and _, IS [NOT] NULL. Numbers compare as numbers (also a text that reads
// as one against a number); '...*' with = or <> compares the beginning of a value.
class FilterExpression {
public:
    using Resolver = std::function<std::optional<FilterColumn>(const QString &name)>;
    using ValueAt = std::function<QVariant(int column)>;

    // Throws DataSetError quoting the text when it is malformed.
    static FilterExpression parse(const QString &text);

    FilterExpression(FilterExpression &&other) noexcept;
    FilterExpression &operator=(FilterExpression &&other) noexcept;
    ~FilterExpression();

    const QString &text() const { return m_text; }
    QStringList fieldNames() const;

    // Ties every field name to a column; throws DataSetError naming an unknown field.
    void bind(const Resolver &resolve);
    bool isBound() const { return m_bound; }

    // valueAt gives the stored value of a bound column of the row being tested.
    Truth evaluate(const ValueAt &valueAt) const;
    bool matches(const ValueAt &valueAt) const { return evaluate(valueAt) == Truth::True; }

    struct Node;

private:
    FilterExpression();

    QString m_text;
    std::unique_ptr<Node> m_root;
    bool m_bound = false;
};

} // namespace ds
