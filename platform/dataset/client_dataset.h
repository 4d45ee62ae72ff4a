#pragma once

#include "platform/dataset/dataset_error.h"
#include "platform/dataset/field_def.h"
#include "platform/dataset/filter_expression.h"
#include "platform/dataset/locate_index.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace ds {

struct DataPacket;

// The in-memory table behind every statement: field definitions, rows in append order, a
// cursor over the rows that pass the filter in index order, append/edit/post, locate, sums,
// copies, and the binary and XML data packets.
//
// Closing keeps the rows: open() shows them again. Moving the cursor, locating, or changing
// the filter while a row is being appended or edited posts that row first.
class ClientDataSet {
public:
    using Compute = std::function<QVariant(const ClientDataSet &)>;

    explicit ClientDataSet(QString name = {});
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;
    ClientDataSet(ClientDataSet &&) noexcept;
    ClientDataSet &operator=(ClientDataSet &&) noexcept;
    ~ClientDataSet();

    QString name() const { return m_name; }

    // Definitions. Changing them drops the rows; the dataset must be closed.
    void addFieldDef(const QString &name, FieldType type, int size = 0);
    const QList<FieldDef> &fieldDefs() const { return m_defs; }
    void clearFieldDefs();
    bool hasFieldDefs() const { return !m_defs.isEmpty(); }

    // A field computed from the current row whenever it is read (the function reads the
    // other fields through value()); not stored, not in packets, usable in filters, indexes,
    // locate and sum.
    void addCalculatedField(const QString &name, FieldType type, int size, Compute compute);
    QList<FieldDef> calculatedFields() const;

    void createDataSet(); // an empty table from the definitions, opened
    void open();
    void close();
    bool isOpen() const { return m_open; }
    void emptyDataSet(); // removes every row, keeps the definitions

    // Navigation over the rows that pass the filter, in index order (else append order).
    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    int recordCount() const; // rows that pass the filter; 0 when closed
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const; // 1-based position of the current row; 0 when there is none

    // Editing. edit() on an empty selection appends, as the classic dataset does.
    void append();
    void edit();
    void post();
    void cancel();
    bool isEditing() const { return m_state != State::Browse; }
    // append + one value per field in definition order (missing ones NULL) + post.
    void appendRecord(const QVariantList &values);

    // Values of the current row (of the row being edited, while editing); NULL is an invalid
    // QVariant, and so is every field when there is no current row.
    QVariant value(const QString &field) const;
    // Every field's value(), by field name, the calculated fields' included.
    QVariantMap currentValues() const;
    void setValue(const QString &field, const QVariant &v);
    bool isNull(const QString &field) const;
    double asFloat(const QString &field) const; // NULL reads 0
    int asInteger(const QString &field) const;  // NULL reads 0
    bool asBoolean(const QString &field) const; // NULL reads false
    QString asString(const QString &field) const;
    int fieldIndex(const QString &name) const; // -1 if absent; case-insensitive
    FieldType fieldType(const QString &name) const;

    // Finds the first row in append order, among those that pass the filter, whose fields
    // "A;B;C" equal the values exactly (a NULL text equals the empty text) and makes it
    // current. Returns false, leaving the cursor where it was, when there is none.
    bool locate(const QString &fields, const QVariantList &values);

    // Filter: parsed when set (DataSetError quoting the text when malformed), applied while
    // filtered() is on. Changing either moves to the first row.
    void setFilter(const QString &expression);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // Index "A;B;C": ascending, stable, NULL first, texts case-sensitive; empty for append order.
    void setIndexFieldNames(const QString &fields);
    QString indexFieldNames() const { return m_indexText; }

    // Sum of a numeric field over the rows that pass the filter (NULL counts as 0).
    double sum(const QString &field) const;

    // Definitions and every posted row of another dataset, in its append order; this one keeps
    // its filter, index and calculated fields, and is opened.
    void copyFrom(const ClientDataSet &other);

    void saveToFile(const QString &path) const; // binary packet
    void loadFromFile(const QString &path);     // binary or XML packet
    QByteArray saveToBinary() const;
    void loadFromBinary(const QByteArray &bytes);
    QByteArray saveToXml() const;
    void loadFromXml(const QByteArray &xml);

private:
    enum class State { Browse, Insert, Edit };
    using Row = QList<QVariant>;
    struct Calculated {
        FieldDef def;
        Compute compute;
    };
    struct Resolved {
        QList<int> columns;
        QList<FieldType> types;
    };
    struct LocateCache {
        Resolved resolved;
        LocateIndex index;
    };

    [[noreturn]] void fail(const QString &message) const;
    void requireOpen() const;
    void requireClosed(const char *operation) const;
    int requireColumn(const QString &name) const;
    FieldType columnType(int column) const;
    Resolved resolveList(const QString &fields) const;
    void checkNewName(const QString &name) const;
    void rebuildNames();

    QVariant cell(const Row &row, int column) const;
    const Row *currentRowData() const;
    bool passesFilter(const Row &row) const;
    bool filterActive() const;
    void bindFilter() const;
    FilterExpression::Resolver columnResolver() const;

    void ensureView() const;
    void ensurePositions() const;
    int positionOf(int row) const;
    void invalidateView();
    void resetCaches();
    void resync(int preferredPosition);
    void checkBrowseMode();
    void moveTo(int position);
    void setColumn(int column, const QVariant &v);

    QByteArray keyOf(const Row &row, const Resolved &r) const;
    const LocateIndex &locateIndex(const Resolved &r) const;
    void indexAppendedRow(int row);
    void indexEditedRow(int row, const Row &before);

    DataPacket packet() const;
    void adopt(DataPacket &&packet);

    QString m_name;
    QList<FieldDef> m_defs;
    QList<Calculated> m_calculated;
    QHash<QString, int> m_columnByName; // upper-case name -> column

    bool m_created = false;
    bool m_open = false;
    QList<Row> m_rows;

    State m_state = State::Browse;
    Row m_buffer;
    int m_editRow = -1;

    int m_current = -1; // row number, -1 when there is none
    bool m_eof = true;
    bool m_bof = true;

    QString m_filterText;
    std::unique_ptr<FilterExpression> m_filter;
    bool m_filtered = false;
    QString m_indexText;

    // Caches, rebuilt on demand.
    mutable bool m_filterBound = false;
    mutable QList<int> m_indexColumns;
    mutable bool m_indexResolved = false;
    mutable QList<int> m_view; // rows that pass the filter, in index order
    mutable bool m_viewValid = false;
    mutable QList<int> m_positions; // row -> position in m_view, or -1
    mutable bool m_positionsValid = false;
    mutable QHash<QString, LocateCache> m_locateIndexes; // by column list
    mutable const Row *m_context = nullptr; // row being read by a calculated field or filter
    mutable int m_calcDepth = 0;
};

} // namespace ds
