#include "platform/db/query_result.h"

#include "platform/db/db_error.h"

namespace db {

// Returns the first column whose name matches ignoring case, or -1.
int QueryResult::columnIndex(const QString &name) const {
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant QueryResult::value(int row, const QString &column) const {
    const int c = columnIndex(column);
    // An unknown column name throws instead of returning an empty value.
    if (c < 0)
        throw DbError(QStringLiteral("Campo não encontrado no resultado: ") + column);
    return rows.at(row).at(c);
}

} // namespace db
