/*
 * Implements an in-memory table: stored field definitions plus calculated fields, rows of
 * QVariant, and a cursor with Browse, Insert and Edit states over a one-row edit buffer. Reads go
 * through a view, the row numbers that pass the filter sorted by the index fields, and through a
 * map from row number to view position. Both are rebuilt lazily after invalidation. locate uses
 * hash indexes kept per list of fields and updated on post. Rows come from appends or from an
 * adopted data packet. Edits reach the rows only on post, which each navigation call forces first.
 */
#include "platform/dataset/client_dataset.h"

#include "platform/dataset/data_packet.h"
#include "platform/dataset/data_packet_binary.h"
#include "platform/dataset/data_packet_xml.h"
#include "platform/dataset/field_value.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace ds {

namespace {

// Limit on calculated fields evaluating other calculated fields. Reaching it is reported as a
// field that depends on itself.
constexpr int kMaxCalculatedDepth = 16;

QString quoted(const QString &text) {
    return u'"' + text + u'"';
}

} // namespace

ClientDataSet::ClientDataSet(QString name) : m_name(std::move(name)) {}
ClientDataSet::ClientDataSet(ClientDataSet &&) noexcept = default;
ClientDataSet &ClientDataSet::operator=(ClientDataSet &&) noexcept = default;
ClientDataSet::~ClientDataSet() = default;

// ---- errors and names ------------------------------------------------------------------------

void ClientDataSet::fail(const QString &message) const {
    // Each error carries the dataset's name as its prefix when it has one, as in "cdsAux: campo
    // …".
    throw DataSetError(m_name.isEmpty() ? message : m_name + QStringLiteral(": ") + message);
}

void ClientDataSet::requireOpen() const {
    if (!m_open)
        fail(QStringLiteral("o conjunto de dados está fechado."));
}

void ClientDataSet::requireClosed(const char *operation) const {
    if (m_open)
        fail(QString::fromUtf8(operation) + QStringLiteral(" exige o conjunto de dados fechado."));
}

int ClientDataSet::fieldIndex(const QString &name) const {
    // Names match trimmed and case-insensitively, against the uppercase keys built by
    // rebuildNames. An unknown name gives -1.
    return m_columnByName.value(name.trimmed().toUpper(), -1);
}

int ClientDataSet::requireColumn(const QString &name) const {
    const int column = fieldIndex(name);
    if (column < 0)
        fail(QStringLiteral("campo ") + quoted(name) + QStringLiteral(" não encontrado."));
    return column;
}

FieldType ClientDataSet::columnType(int column) const {
    // Stored fields are numbered first and calculated fields after them: with three stored fields,
    // column 4 is the second calculated field.
    return column < m_defs.size() ? m_defs[column].type
                                  : m_calculated[column - m_defs.size()].def.type;
}

FieldType ClientDataSet::fieldType(const QString &name) const {
    return columnType(requireColumn(name));
}

ClientDataSet::Resolved ClientDataSet::resolveList(const QString &fields) const {
    Resolved r;
    // An empty item, as in "A;;B" or a trailing ";", is an error, and so is an unknown name.
    const QStringList names = fields.split(u';');
    for (const QString &name : names) {
        if (name.trimmed().isEmpty())
            fail(QStringLiteral("lista de campos ") + quoted(fields) +
                 QStringLiteral(" inválida."));
        const int column = requireColumn(name);
        r.columns.append(column);
        r.types.append(columnType(column));
    }
    return r;
}

void ClientDataSet::checkNewName(const QString &name) const {
    const QString n = name.trimmed();
    // A ";" in a name is refused because the name could then never be used in a field list.
    // Duplicates are checked across both stored and calculated fields.
    if (n.isEmpty() || n.contains(u';'))
        fail(QStringLiteral("nome de campo ") + quoted(name) + QStringLiteral(" inválido."));
    if (m_columnByName.contains(n.toUpper()))
        fail(QStringLiteral("campo ") + quoted(n) + QStringLiteral(" definido duas vezes."));
}

void ClientDataSet::rebuildNames() {
    m_columnByName.clear();
    for (qsizetype i = 0; i < m_defs.size(); ++i)
        m_columnByName.insert(m_defs[i].name.toUpper(), int(i));
    for (qsizetype i = 0; i < m_calculated.size(); ++i)
        m_columnByName.insert(m_calculated[i].def.name.toUpper(), int(m_defs.size() + i));
    // Column numbers may have moved under the filter, the index and the locate caches.
    m_filterBound = false;
    m_indexResolved = false;
    m_locateIndexes.clear();
    invalidateView();
}

// ---- definitions and life cycle ---------------------------------------------------------------

void ClientDataSet::addFieldDef(const QString &name, FieldType type, int size) {
    requireClosed("Definir campos");
    checkNewName(name);
    if (size < 0)
        fail(QStringLiteral("tamanho negativo para o campo ") + quoted(name) + u'.');
    // Adding a field discards every row and marks the table as not created, so the next open
    // starts empty. Only String fields keep a size.
    m_defs.append(FieldDef{name.trimmed(), type, type == FieldType::String ? size : 0});
    m_created = false;
    m_rows.clear();
    resetCaches();
    rebuildNames();
}

void ClientDataSet::clearFieldDefs() {
    requireClosed("Apagar as definições de campos");
    m_defs.clear();
    m_created = false;
    m_rows.clear();
    resetCaches();
    rebuildNames();
}

// Calculated fields hold no data, so they may be added while the dataset is open; a negative size
// becomes 0.
void ClientDataSet::addCalculatedField(const QString &name, FieldType type, int size,
                                       Compute compute) {
    checkNewName(name);
    if (!compute)
        fail(QStringLiteral("campo calculado ") + quoted(name) + QStringLiteral(" sem cálculo."));
    m_calculated.append(
        Calculated{FieldDef{name.trimmed(), type, type == FieldType::String ? qMax(0, size) : 0},
                   std::move(compute)});
    rebuildNames();
}

QList<FieldDef> ClientDataSet::calculatedFields() const {
    QList<FieldDef> defs;
    for (const Calculated &c : m_calculated)
        defs.append(c.def);
    return defs;
}

// Unlike open, this always empties the rows and leaves the dataset open with no current row, even
// when it was open already.
void ClientDataSet::createDataSet() {
    if (m_defs.isEmpty())
        fail(QStringLiteral("não há definições de campos para criar a tabela."));
    m_state = State::Browse;
    m_buffer.clear();
    m_rows.clear();
    m_created = true;
    resetCaches();
    m_open = true;
    first();
}

void ClientDataSet::open() {
    if (m_open)
        return;
    // Opening a created table keeps its rows. A table never created needs definitions, and it
    // starts with no rows.
    if (!m_created) {
        if (m_defs.isEmpty())
            fail(QStringLiteral("não há definições de campos nem dados para abrir."));
        m_created = true;
        m_rows.clear();
        resetCaches();
    }
    m_open = true;
    first();
}

// A pending insert or edit is dropped, not posted. Rows and definitions stay, so a later open
// shows them again.
void ClientDataSet::close() {
    m_state = State::Browse;
    m_buffer.clear();
    m_open = false;
    m_current = -1;
    m_eof = m_bof = true;
}

// Removes every row but keeps the definitions, the filter and the index. The dataset stays open
// with no current row.
void ClientDataSet::emptyDataSet() {
    requireOpen();
    m_state = State::Browse;
    m_buffer.clear();
    m_rows.clear();
    resetCaches();
    m_current = -1;
    m_eof = m_bof = true;
}

// ---- values -----------------------------------------------------------------------------------

QVariant ClientDataSet::cell(const Row &row, int column) const {
    // Row::value gives an invalid QVariant past the end of a shorter row.
    if (column < m_defs.size())
        return row.value(column);
    const Calculated &c = m_calculated[column - m_defs.size()];
    if (m_calcDepth >= kMaxCalculatedDepth)
        fail(QStringLiteral("o campo calculado ") + quoted(c.def.name) +
             QStringLiteral(" depende de si mesmo."));
    // Context makes value() inside compute read this row, and it counts the nesting. Its
    // destructor restores both, even when compute throws.
    struct Context {
        const ClientDataSet &ds;
        const Row *saved;
        Context(const ClientDataSet &d, const Row *row) : ds(d), saved(d.m_context) {
            ds.m_context = row;
            ++ds.m_calcDepth;
        }
        ~Context() {
            ds.m_context = saved;
            --ds.m_calcDepth;
        }
    };
    QVariant raw;
    {
        Context context(*this, &row);
        raw = c.compute(*this);
    }
    // The computed value is converted to the declared type. A value that does not convert is an
    // error; it is not kept as computed.
    const auto converted = toFieldValue(raw, c.def.type);
    if (!converted)
        fail(QStringLiteral("o campo calculado ") + quoted(c.def.name) +
             QStringLiteral(" deu um valor que não é ") + fieldTypeName(c.def.type) + u'.');
    return *converted;
}

// The row of a calculated field being computed comes first, then the edit buffer while inserting
// or editing, then the current row. With none of these, the result is null.
const ClientDataSet::Row *ClientDataSet::currentRowData() const {
    if (m_context)
        return m_context;
    if (m_state != State::Browse)
        return &m_buffer;
    if (m_current >= 0 && m_current < m_rows.size())
        return &m_rows[m_current];
    return nullptr;
}

QVariant ClientDataSet::value(const QString &field) const {
    // Inside a calculation the open check is skipped. With no current row, value gives an invalid
    // QVariant instead of failing.
    if (!m_context)
        requireOpen();
    const int column = requireColumn(field);
    const Row *row = currentRowData();
    return row ? cell(*row, column) : QVariant();
}

QVariantMap ClientDataSet::currentValues() const {
    QVariantMap valores;
    for (const FieldDef &f : fieldDefs())
        valores.insert(f.name, value(f.name));
    for (const FieldDef &f : calculatedFields())
        valores.insert(f.name, value(f.name));
    return valores;
}

bool ClientDataSet::isNull(const QString &field) const {
    const QVariant v = value(field);
    return !v.isValid() || v.isNull();
}

// Null gives 0. A value that does not convert to a number is an error.
double ClientDataSet::asFloat(const QString &field) const {
    const QVariant v = value(field);
    if (!v.isValid() || v.isNull())
        return 0;
    const auto f = toFieldValue(v, FieldType::Float);
    if (!f)
        fail(QStringLiteral("o valor do campo ") + quoted(field) +
             QStringLiteral(" não é um número."));
    return f->toDouble();
}

int ClientDataSet::asInteger(const QString &field) const {
    const QVariant v = value(field);
    if (!v.isValid() || v.isNull())
        return 0;
    // A Float field is rounded, not truncated: 2.5 gives 3.
    if (fieldType(field) == FieldType::Float)
        return qRound(v.toDouble());
    const auto i = toFieldValue(v, FieldType::Integer);
    if (!i)
        fail(QStringLiteral("o valor do campo ") + quoted(field) +
             QStringLiteral(" não é um número inteiro."));
    return i->toInt();
}

bool ClientDataSet::asBoolean(const QString &field) const {
    const QVariant v = value(field);
    if (!v.isValid() || v.isNull())
        return false;
    const auto b = toFieldValue(v, FieldType::Boolean);
    if (!b)
        fail(QStringLiteral("o valor do campo ") + quoted(field) +
             QStringLiteral(" não é lógico."));
    return b->toBool();
}

QString ClientDataSet::asString(const QString &field) const {
    // Unlike the other readers, there is no separate null case here: fieldValueText receives the
    // value and the field's type.
    return fieldValueText(value(field), fieldType(field));
}

void ClientDataSet::setColumn(int column, const QVariant &v) {
    // Calculated columns cannot be written. Values are converted to the field's type first, so the
    // buffer only ever holds typed values.
    if (column >= m_defs.size())
        fail(QStringLiteral("o campo calculado ") +
             quoted(m_calculated[column - m_defs.size()].def.name) +
             QStringLiteral(" não pode ser alterado."));
    const FieldDef &def = m_defs[column];
    const auto converted = toFieldValue(v, def.type);
    if (!converted)
        fail(QStringLiteral("valor ") + quoted(v.toString()) +
             QStringLiteral(" inválido para o campo ") + quoted(def.name) + QStringLiteral(" (") +
             fieldTypeName(def.type) + QStringLiteral(")."));
    // The buffer has one slot per stored field: append sizes it that way, and edit copies the
    // current row.
    m_buffer[column] = *converted;
}

void ClientDataSet::setValue(const QString &field, const QVariant &v) {
    requireOpen();
    // Writes are only allowed during an insert or an edit: call append or edit first.
    if (m_state == State::Browse)
        fail(QStringLiteral("não está em inclusão nem em edição para alterar o campo ") +
             quoted(field) + u'.');
    setColumn(requireColumn(field), v);
}

// ---- filter and view --------------------------------------------------------------------------

FilterExpression::Resolver ClientDataSet::columnResolver() const {
    return [this](const QString &name) -> std::optional<FilterColumn> {
        const int column = fieldIndex(name);
        // An unknown name gives nullopt, so the filter itself decides how to report it.
        if (column < 0)
            return std::nullopt;
        return FilterColumn{column, columnType(column)};
    };
}

bool ClientDataSet::filterActive() const {
    // The filter applies only with Filtered on and a non-blank expression set.
    return m_filtered && m_filter;
}

void ClientDataSet::bindFilter() const {
    // Binding happens once per numbering of the columns. rebuildNames clears the flag whenever the
    // numbers may have moved.
    if (m_filterBound)
        return;
    m_filter->bind(columnResolver());
    m_filterBound = true;
}

bool ClientDataSet::passesFilter(const Row &row) const {
    bindFilter();
    // The filter reads cells on demand through cell(), so it can test calculated fields too.
    return m_filter->matches([&](int column) { return cell(row, column); });
}

void ClientDataSet::invalidateView() {
    // Marks the view and the positions stale without freeing them. resetCaches also empties them
    // and drops the locate indexes, for when the rows themselves are replaced.
    m_viewValid = false;
    m_positionsValid = false;
}

void ClientDataSet::resetCaches() {
    invalidateView();
    m_view.clear();
    m_positions.clear();
    m_locateIndexes.clear();
}

// Builds the view in two steps: first the row numbers that pass the filter, in storage order, then
// a stable sort on the index fields. Rows with equal keys therefore keep the order in which they
// were stored.
void ClientDataSet::ensureView() const {
    if (m_viewValid)
        return;
    const bool filtering = filterActive();
    if (filtering)
        bindFilter(); // an unknown field shows up even before there are rows
    QList<int> view;
    view.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (!filtering || passesFilter(m_rows[i]))
            view.append(int(i));
    }
    if (!m_indexText.isEmpty()) {
        // An index set before the fields existed is resolved here on first use, and an unknown
        // name fails at this point.
        if (!m_indexResolved) {
            m_indexColumns = resolveList(m_indexText).columns;
            m_indexResolved = true;
        }
        QList<FieldType> types;
        for (const int column : std::as_const(m_indexColumns))
            types.append(columnType(column));
        // Keys are computed once per visible row and stored by row number, so the sort does not
        // rerun calculated fields on every comparison.
        std::vector<QList<QVariant>> keys(m_rows.size());
        for (const int row : std::as_const(view)) {
            for (const int column : std::as_const(m_indexColumns))
                keys[row].append(cell(m_rows[row], column));
        }
        std::stable_sort(view.begin(), view.end(), [&](int a, int b) {
            for (qsizetype i = 0; i < types.size(); ++i) {
                const int c = compareFieldValues(keys[a][i], keys[b][i], types[i]);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }
    m_view = std::move(view);
    m_viewValid = true;
    m_positionsValid = false;
}

void ClientDataSet::ensurePositions() const {
    ensureView();
    if (m_positionsValid)
        return;
    // Rows hidden by the filter map to -1.
    m_positions.fill(-1, m_rows.size());
    for (qsizetype p = 0; p < m_view.size(); ++p)
        m_positions[m_view[p]] = int(p);
    m_positionsValid = true;
}

int ClientDataSet::positionOf(int row) const {
    if (row < 0)
        return -1;
    ensurePositions();
    // A negative row, or a row beyond the map, gives -1.
    return row < m_positions.size() ? m_positions[row] : -1;
}

void ClientDataSet::setFilter(const QString &expression) {
    // A pending insert or edit is posted before the view it belongs to changes.
    if (m_open)
        checkBrowseMode();
    std::unique_ptr<FilterExpression> parsed;
    if (!expression.trimmed().isEmpty()) {
        // Parsing comes before any state changes, so a syntax error leaves the old filter in
        // place. The expression is bound now only when fields exist; otherwise it is bound on
        // first use. A blank expression removes the filter.
        parsed = std::make_unique<FilterExpression>(FilterExpression::parse(expression));
        if (!m_columnByName.isEmpty()) {
            parsed->bind(columnResolver());
        }
    }
    m_filterText = expression;
    m_filter = std::move(parsed);
    m_filterBound = m_filter && m_filter->isBound();
    invalidateView();
    // An open dataset goes back to its first visible row.
    if (m_open)
        first();
}

void ClientDataSet::setFiltered(bool on) {
    if (m_open)
        checkBrowseMode();
    // Turning filtering on with no expression set filters nothing.
    m_filtered = on;
    invalidateView();
    if (m_open)
        first();
}

void ClientDataSet::setIndexFieldNames(const QString &fields) {
    if (m_open)
        checkBrowseMode();
    const QString text = fields.trimmed();
    QList<int> columns;
    // With fields present, the names are resolved now, so an unknown name fails before the index
    // changes. With no fields yet, only the text is kept.
    const bool resolveNow = !text.isEmpty() && !m_columnByName.isEmpty();
    if (resolveNow)
        columns = resolveList(text).columns;
    m_indexText = text;
    m_indexColumns = columns;
    m_indexResolved = resolveNow;
    // Unlike setFilter, the cursor stays on the same row, even though its position in the new
    // order may differ.
    invalidateView();
}

// ---- navigation -------------------------------------------------------------------------------

void ClientDataSet::moveTo(int position) {
    ensureView();
    if (m_view.isEmpty()) {
        m_current = -1;
        m_eof = m_bof = true;
        return;
    }
    // Positions are clamped into the view: -1 gives the first visible row, and a position past the
    // end gives the last.
    m_current = m_view[qBound(0, position, int(m_view.size()) - 1)];
    m_eof = m_bof = false;
}

void ClientDataSet::resync(int preferredPosition) {
    ensureView();
    if (m_view.isEmpty()) {
        m_current = -1;
        m_eof = m_bof = true;
    } else if (positionOf(m_current) < 0) {
        moveTo(qMax(0, preferredPosition));
    }
}

void ClientDataSet::checkBrowseMode() {
    // A pending insert or edit is posted before moving, so navigation never drops changes.
    if (m_state != State::Browse)
        post();
}

void ClientDataSet::first() {
    requireOpen();
    checkBrowseMode();
    moveTo(0);
    // bof is set after the move, so a prior right after first does nothing. eof stays false unless
    // the view is empty.
    m_bof = true;
}

void ClientDataSet::last() {
    requireOpen();
    checkBrowseMode();
    ensureView();
    moveTo(int(m_view.size()) - 1);
    // eof is set after the move, so a next right after last does nothing.
    m_eof = true;
}

void ClientDataSet::next() {
    requireOpen();
    checkBrowseMode();
    ensureView();
    if (m_view.isEmpty()) {
        moveTo(0);
        return;
    }
    if (m_eof)
        return;
    // At the last row, next only sets eof and keeps that row current. A current row that the view
    // no longer holds moves the cursor to the first visible row.
    const int p = positionOf(m_current);
    m_bof = false;
    if (p < 0)
        moveTo(0);
    else if (p + 1 < m_view.size())
        m_current = m_view[p + 1];
    else
        m_eof = true;
}

void ClientDataSet::prior() {
    requireOpen();
    checkBrowseMode();
    ensureView();
    if (m_view.isEmpty()) {
        moveTo(0);
        return;
    }
    if (m_bof)
        return;
    // At the first row, prior only sets bof. A current row that is no longer visible moves the
    // cursor to the first visible row.
    const int p = positionOf(m_current);
    m_eof = false;
    if (p < 0)
        moveTo(0);
    else if (p > 0)
        m_current = m_view[p - 1];
    else
        m_bof = true;
}

bool ClientDataSet::eof() const {
    // A closed dataset reports both ends.
    return !m_open || m_eof;
}

bool ClientDataSet::bof() const {
    return !m_open || m_bof;
}

int ClientDataSet::recordCount() const {
    if (!m_open)
        return 0;
    ensureView();
    // Counts only the visible rows, so the filter changes the count.
    return int(m_view.size());
}

int ClientDataSet::recNo() const {
    if (!m_open || m_state == State::Insert)
        return 0;
    // The position in the view, counted from 1. It is 0 while closed, while inserting, and when
    // the current row is hidden or absent.
    return positionOf(m_current) + 1;
}

// ---- editing ----------------------------------------------------------------------------------

void ClientDataSet::append() {
    requireOpen();
    checkBrowseMode();
    // The new row lives only in the buffer, with every field invalid, until post. m_current stays
    // on the previous row.
    m_buffer = Row(m_defs.size());
    m_editRow = -1;
    m_state = State::Insert;
}

void ClientDataSet::edit() {
    requireOpen();
    // Does nothing during an insert or edit already in progress.
    if (m_state != State::Browse)
        return;
    // With no current row, edit starts an insert instead.
    if (m_current < 0) {
        append();
        return;
    }
    m_buffer = m_rows[m_current];
    m_editRow = m_current;
    m_state = State::Edit;
}

void ClientDataSet::cancel() {
    // Drops the buffer. A row being edited keeps its stored values.
    m_state = State::Browse;
    m_buffer.clear();
    m_editRow = -1;
}

void ClientDataSet::post() {
    requireOpen();
    if (m_state == State::Browse)
        fail(QStringLiteral("não há linha em inclusão ou edição para gravar."));
    const bool filtering = filterActive();
    // The view position held before the change. When the filter hides the posted row, the cursor
    // moves to the row now at that place.
    const int oldPosition = filtering ? positionOf(m_current) : -1;
    // New rows always go to the end of storage, whatever the index.
    const int row = m_state == State::Insert ? int(m_rows.size()) : m_editRow;

    if (m_state == State::Insert) {
        m_rows.append(m_buffer);
        m_state = State::Browse;
        m_buffer.clear();
        // The locate indexes take the new row before the view is touched.
        indexAppendedRow(row);
        // The common case of building a statement: no index, so the new row just goes last.
        if (m_viewValid && m_indexText.isEmpty()) {
            const bool visible = !filtering || passesFilter(m_rows[row]);
            if (visible)
                m_view.append(row);
            // The position map is extended in step only when it was valid; otherwise it is rebuilt
            // later.
            if (m_positionsValid)
                m_positions.append(visible ? int(m_view.size()) - 1 : -1);
        } else {
            invalidateView();
        }
        m_current = row;
        m_eof = m_bof = false;
    } else {
        // The old values are kept so that the row's entries can be moved in the locate indexes.
        const Row before = m_rows[row];
        m_rows[row] = m_buffer;
        m_state = State::Browse;
        m_buffer.clear();
        m_editRow = -1;
        indexEditedRow(row, before);
        // An edit may change filter results or sort keys, so with either in force the view is
        // rebuilt.
        if (filtering || !m_indexText.isEmpty())
            invalidateView();
        m_current = row;
    }
    // A posted row that fails the filter does not stay current.
    if (filtering && !passesFilter(m_rows[row]))
        resync(oldPosition);
}

void ClientDataSet::appendRecord(const QVariantList &values) {
    requireOpen();
    // Fewer values than fields leave the remaining fields null.
    if (values.size() > m_defs.size())
        fail(QStringLiteral("%1 valores para %2 campos.").arg(values.size()).arg(m_defs.size()));
    append();
    try {
        for (qsizetype i = 0; i < values.size(); ++i)
            setColumn(int(i), values[i]);
    } catch (...) {
        // A value that fails conversion cancels the insert, so the dataset is back in Browse mode
        // before the error is rethrown.
        cancel();
        throw;
    }
    post();
}

// ---- locate -----------------------------------------------------------------------------------

QByteArray ClientDataSet::keyOf(const Row &row, const Resolved &r) const {
    QList<QVariant> values;
    values.reserve(r.columns.size());
    for (const int column : r.columns)
        values.append(cell(row, column));
    return LocateIndex::keyOf(values, r.types);
}

// One index per list of column numbers, keyed as in "0;2". It is built over every stored row,
// hidden ones included, on first use, and post keeps it current from then on.
const LocateIndex &ClientDataSet::locateIndex(const Resolved &r) const {
    QStringList parts;
    for (const int column : r.columns)
        parts.append(QString::number(column));
    const QString cacheKey = parts.join(u';');
    auto it = m_locateIndexes.find(cacheKey);
    if (it == m_locateIndexes.end()) {
        LocateCache cache{r, {}};
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            cache.index.add(keyOf(m_rows[i], r), int(i));
        it = m_locateIndexes.insert(cacheKey, std::move(cache));
    }
    return it->index;
}

void ClientDataSet::indexAppendedRow(int row) {
    for (LocateCache &cache : m_locateIndexes)
        cache.index.add(keyOf(m_rows[row], cache.resolved), row);
}

void ClientDataSet::indexEditedRow(int row, const Row &before) {
    for (LocateCache &cache : m_locateIndexes)
        cache.index.move(keyOf(before, cache.resolved), keyOf(m_rows[row], cache.resolved), row);
}

bool ClientDataSet::locate(const QString &fields, const QVariantList &values) {
    requireOpen();
    // A pending insert or edit is posted first.
    checkBrowseMode();
    const Resolved r = resolveList(fields);
    if (values.size() != r.columns.size())
        fail(QStringLiteral("locate em ") + quoted(fields) +
             QStringLiteral(" com %1 valores para %2 campos.")
                 .arg(values.size())
                 .arg(r.columns.size()));
    QList<QVariant> wanted;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const auto converted = toFieldValue(values[i], r.types[i]);
        if (!converted)
            return false; // a value the field cannot hold matches no row
        wanted.append(*converted);
    }
    // The first candidate row that passes the filter becomes current. When none does, the cursor
    // stays where it was.
    const QList<int> *rows = locateIndex(r).rows(LocateIndex::keyOf(wanted, r.types));
    if (!rows)
        return false;
    const bool filtering = filterActive();
    for (const int row : *rows) {
        if (!filtering || passesFilter(m_rows[row])) {
            m_current = row;
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

// ---- aggregates and copies --------------------------------------------------------------------

double ClientDataSet::sum(const QString &field) const {
    requireOpen();
    const int column = requireColumn(field);
    if (!isNumericType(columnType(column)))
        fail(QStringLiteral("soma do campo ") + quoted(field) +
             QStringLiteral(", que não é numérico."));
    ensureView();
    double total = 0;
    for (const int row : std::as_const(m_view)) {
        const QVariant v = cell(m_rows[row], column);
        if (v.isValid() && !v.isNull())
            total += v.toDouble();
    }
    return total;
}

void ClientDataSet::copyFrom(const ClientDataSet &other) {
    if (&other == this)
        return;
    // Only the other dataset's stored definitions and rows are taken. This dataset keeps its own
    // calculated fields, filter and index.
    adopt(DataPacket{other.m_defs, other.m_rows});
}

DataPacket ClientDataSet::packet() const {
    return DataPacket{m_defs, m_rows};
}

// Replaces the definitions and rows in one step and leaves the dataset open at its first row. Its
// own calculated fields, filter and index text are kept and rebound. A stored field that has a
// calculated field's name is refused before anything changes.
void ClientDataSet::adopt(DataPacket &&packet) {
    for (const FieldDef &f : std::as_const(packet.fields)) {
        for (const Calculated &c : std::as_const(m_calculated)) {
            if (c.def.name.compare(f.name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("o campo ") + quoted(f.name) +
                     QStringLiteral(" dos dados tem o nome de um campo calculado."));
        }
    }
    m_state = State::Browse;
    m_buffer.clear();
    m_defs = std::move(packet.fields);
    m_rows = std::move(packet.rows);
    QList<int> textColumns;
    for (qsizetype i = 0; i < m_defs.size(); ++i) {
        if (m_defs[i].type == FieldType::String)
            textColumns.append(int(i));
    }
    for (Row &row : m_rows) {
        // Short rows are padded with invalid values, and long rows are cut to the field count.
        row.resize(m_defs.size());
        // A packet written elsewhere may hold empty texts; here they are NULL, as if assigned.
        for (const int column : std::as_const(textColumns)) {
            QVariant &v = row[column];
            if (v.isValid() && v.toString().isEmpty())
                v = QVariant();
        }
    }
    m_created = true;
    resetCaches();
    rebuildNames();
    m_open = true;
    first();
}

// ---- packets ----------------------------------------------------------------------------------

QByteArray ClientDataSet::saveToBinary() const {
    return DataPacketBinary::write(packet());
}

void ClientDataSet::loadFromBinary(const QByteArray &bytes) {
    adopt(DataPacketBinary::read(bytes));
}

QByteArray ClientDataSet::saveToXml() const {
    return DataPacketXml::write(packet());
}

void ClientDataSet::loadFromXml(const QByteArray &xml) {
    adopt(DataPacketXml::read(xml));
}

void ClientDataSet::saveToFile(const QString &path) const {
    const QByteArray bytes = saveToBinary();
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed save leaves the existing file
    // untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("não foi possível gravar o arquivo ") + quoted(path) +
             QStringLiteral(": ") + file.errorString());
}

void ClientDataSet::loadFromFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("não foi possível abrir o arquivo ") + quoted(path) +
             QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("não foi possível ler o arquivo ") + quoted(path) +
             QStringLiteral(": ") + file.errorString());
    DataPacket packet;
    try {
        // The binary signature decides the format. Anything else must start with "<", or with the
        // three bytes tested, once the first 64 bytes are trimmed of whitespace, to be read as
        // XML.
        if (DataPacketBinary::hasSignature(bytes)) {
            packet = DataPacketBinary::read(bytes);
        } else {
            const QByteArray start = bytes.left(64).trimmed();
            if (!start.startsWith('<') && !start.startsWith("\xEF\xBB\xBF"))
                fail(QStringLiteral("o arquivo ") + quoted(path) +
                     QStringLiteral(" não é um pacote de dados."));
            packet = DataPacketXml::read(bytes);
        }
    } catch (const DataSetError &e) {
        fail(QStringLiteral("arquivo ") + quoted(path) + QStringLiteral(": ") + e.message());
    }
    adopt(std::move(packet));
}

} // namespace ds
