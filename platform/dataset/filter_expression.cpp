/*
 * Parses a filter text into a tree of Node objects and evaluates that tree against one row at a
 * time with three-valued logic. Parser walks the tokens from tokenizeFilter by recursive descent:
 * OR binds loosest, then AND, then NOT, then a single predicate, and it limits both tree depth and
 * its own nesting. bind must run after parse and before evaluate, which throws until it has; bind
 * resolves every field operand to a column and type. While evaluating, each operand becomes a Side
 * that carries the row's value and a comparison category, and compareSides chooses how two
 * categories meet.
 */
#include "platform/dataset/filter_expression.h"

#include "platform/dataset/dataset_error.h"
#include "platform/dataset/field_value.h"
#include "platform/dataset/filter_lexer.h"
#include "platform/dataset/like_pattern.h"

namespace ds {

namespace {

using TokenKind = FilterToken::Kind;

// A leaf of a predicate. binding is set by bind only for Field operands; a Text literal's number
// is parsed once at parse time, so every row reuses it.
struct Operand {
    enum class Kind { Field, Text, Number };
    Kind kind = Kind::Text;
    QString text;                 // field name, text literal or spelling of a number
    std::optional<double> number; // the number, or a text literal that reads as one
    FilterColumn binding;
};

// How a value takes part in a comparison.
enum class Category { Number, Text, Boolean, Date, DateTime, Bytes };

// The final return is reached only by a value outside the listed enumerators.
Category categoryOf(FieldType type) {
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float:
        return Category::Number;
    case FieldType::String:
        return Category::Text;
    case FieldType::Boolean:
        return Category::Boolean;
    case FieldType::Date:
        return Category::Date;
    case FieldType::DateTime:
        return Category::DateTime;
    case FieldType::Blob:
        return Category::Bytes;
    }
    return Category::Text;
}

// One side of a comparison for the row at hand.
struct Side {
    // Borrowed from the tree's node; valid only while the expression lives.
    const Operand *operand = nullptr;
    QVariant value;
    Category category = Category::Text;

    bool isNull() const { return !value.isValid() || value.isNull(); }

    // A Number side gives its value directly; a Text literal reuses its pre-parsed number; a text
    // field is parsed per row; Date, DateTime, Boolean and Bytes give nullopt, which makes the
    // comparison Unknown. Example: an Integer field holding 5 against '5.0' gives 5 and 5.0, so
    // they are equal.
    std::optional<double> number() const {
        if (category == Category::Number)
            return value.toDouble();
        if (operand->kind == Operand::Kind::Text)
            return operand->number;
        if (category == Category::Text)
            return parseNumber(value.toString());
        return std::nullopt;
    }

    // A field is rendered by fieldValueText under its bound type, so LIKE or a prefix applied to a
    // number or date field works on its text; a literal keeps its spelling, so a negative Number
    // operand reads "-3".
    QString text() const {
        if (operand->kind == Operand::Kind::Field)
            return fieldValueText(value, operand->binding.type);
        return operand->text;
    }
};

// A Number operand dereferences the number parsed when the operand was read.
Side sideOf(const Operand &operand, const FilterExpression::ValueAt &valueAt) {
    Side side;
    side.operand = &operand;
    switch (operand.kind) {
    case Operand::Kind::Field:
        side.value = valueAt(operand.binding.column);
        side.category = categoryOf(operand.binding.type);
        break;
    case Operand::Kind::Text:
        side.value = operand.text;
        side.category = Category::Text;
        break;
    case Operand::Kind::Number:
        side.value = *operand.number;
        side.category = Category::Number;
        break;
    }
    return side;
}

// Needs only operator<, so it serves double, int, QDate, QDateTime and QByteArray alike.
template <typename T> int threeWay(const T &a, const T &b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A Date becomes midnight as a naive date-time, so a Date equals a DateTime only when the latter's
// time is 00:00.
std::optional<QDateTime> asDateTime(const Side &s) {
    if (s.category == Category::DateTime)
        return s.value.toDateTime();
    if (s.category == Category::Date)
        return naiveDateTime(s.value.toDate(), QTime(0, 0));
    if (s.category == Category::Text)
        return parseDateTime(s.value.toString());
    return std::nullopt;
}

// A number is true when non-zero; a text goes through toFieldValue, and a text that yields NULL or
// cannot be read gives nullopt, hence Unknown.
std::optional<bool> asBoolean(const Side &s) {
    if (s.category == Category::Boolean)
        return s.value.toBool();
    if (s.category == Category::Number)
        return s.value.toDouble() != 0;
    if (s.category == Category::Text) {
        if (const auto v = toFieldValue(s.value, FieldType::Boolean); v && v->isValid())
            return v->toBool();
    }
    return std::nullopt;
}

// Compares two non-null sides; std::nullopt when they cannot be compared (unknown).
std::optional<int> compareSides(const Side &a, const Side &b) {
    const Category ca = a.category;
    const Category cb = b.category;
    // Checked first, so two texts compare as strings even when both read as numbers: '10' sorts
    // before '9'.
    if (ca == Category::Text && cb == Category::Text) {
        const int c = QString::compare(a.value.toString(), b.value.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // A number on either side makes the comparison numeric unless the other side is Boolean; a
    // text against a number uses Side::number(), so a Float field holding 2.5 equals '2.50'.
    if (ca == Category::Number || cb == Category::Number) {
        // Boolean against number compares as 0 and 1: true against 2 gives true against true, so
        // they are equal.
        if (ca == Category::Boolean || cb == Category::Boolean) {
            const auto x = asBoolean(a), y = asBoolean(b);
            if (!x || !y)
                return std::nullopt;
            return threeWay(int(*x), int(*y));
        }
        const auto x = a.number(), y = b.number();
        if (!x || !y)
            return std::nullopt;
        return threeWay(*x, *y);
    }
    if (ca == Category::Boolean || cb == Category::Boolean) {
        const auto x = asBoolean(a), y = asBoolean(b);
        if (!x || !y)
            return std::nullopt;
        return threeWay(int(*x), int(*y));
    }
    // Two dates compare as dates; a Date meeting a DateTime or a text goes through asDateTime
    // below.
    if (ca == Category::Date && cb == Category::Date)
        return threeWay(a.value.toDate(), b.value.toDate());
    if (ca == Category::Date || cb == Category::Date || ca == Category::DateTime ||
        cb == Category::DateTime) {
        const auto x = asDateTime(a), y = asDateTime(b);
        if (!x || !y)
            return std::nullopt;
        return threeWay(*x, *y);
    }
    // A Bytes value against any other category compares with that side's text encoded as UTF-8,
    // byte by byte.
    if (ca == Category::Bytes || cb == Category::Bytes) {
        const QByteArray x = ca == Category::Bytes ? a.value.toByteArray() : a.text().toUtf8();
        const QByteArray y = cb == Category::Bytes ? b.value.toByteArray() : b.text().toUtf8();
        return threeWay(x, y);
    }
    // Any remaining pairing is Unknown.
    return std::nullopt;
}

// A text field holds no empty text (it is NULL), so a comparison with the empty text is asked
// of the NULL: "CAMPO = ''" selects the blank rows and "CAMPO <> ''" the others.
void blankTextAsEmpty(Side &field, const Side &other) {
    // Applies only to a text field that is NULL and only against the empty text literal; it is
    // called only for Compare nodes, so IS NULL and LIKE still see the NULL.
    if (field.operand->kind == Operand::Kind::Field && field.category == Category::Text &&
        field.isNull() && other.operand->kind == Operand::Kind::Text &&
        other.operand->text.isEmpty())
        field.value = QStringLiteral("");
}

Truth truthOf(bool b) {
    return b ? Truth::True : Truth::False;
}

// Unknown stays Unknown, so NOT over a comparison with NULL still does not select the row.
Truth negate(Truth t) {
    if (t == Truth::Unknown)
        return t;
    return t == Truth::True ? Truth::False : Truth::True;
}

bool isComparison(TokenKind k) {
    return k == TokenKind::Equal || k == TokenKind::NotEqual || k == TokenKind::Less ||
           k == TokenKind::LessEqual || k == TokenKind::Greater || k == TokenKind::GreaterEqual;
}

} // namespace

// And and Or use left and right, Not uses only left; the other kinds use a, b, op, negated and
// prefix. depth is raised only by logical, so every leaf keeps 1.
struct FilterExpression::Node {
    enum class Kind { And, Or, Not, Compare, Prefix, Like, IsNull };
    Kind kind = Kind::Compare;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    Operand a;
    Operand b;
    TokenKind op = TokenKind::Equal;
    bool negated = false; // NOT LIKE, IS NOT NULL, <> with a '...*' text
    QString prefix;
    int depth = 1; // of the tree under it, this node included
};

namespace {

using Node = FilterExpression::Node;

// Parsing, evaluating and freeing a tree go down it recursively: a tree deeper than any real
// filter is refused before it can overflow the stack (found by fuzzing: a few thousand
// parentheses did).
constexpr int kMaxDepth = 200;

// m_text is a reference, so the QString passed in must outlive the parser. m_tokens always ends
// with the End token, which peek and take rely on.
class Parser {
public:
    explicit Parser(const QString &text) : m_text(text), m_tokens(tokenizeFilter(text)) {}

    // Every token must be consumed: in "A = 1 )" the ")" is left over and the parse fails there.
    std::unique_ptr<Node> parseAll() {
        if (peek().kind == TokenKind::End)
            fail(QStringLiteral("filtro vazio"));
        auto root = parseOr();
        if (peek().kind != TokenKind::End)
            fail(QStringLiteral("trecho inesperado"));
        return root;
    }

private:
    // Looking past the end clamps to the End token rather than indexing out of the list.
    const FilterToken &peek(qsizetype ahead = 0) const {
        return m_tokens[qMin(m_pos + ahead, m_tokens.size() - 1)];
    }
    // Never moves past End, so repeated takes at the end keep returning End.
    const FilterToken &take() {
        const FilterToken &t = peek();
        if (m_pos < m_tokens.size() - 1)
            ++m_pos;
        return t;
    }
    // Reports the position of the current token, which is where parsing stopped.
    [[noreturn]] void fail(const QString &reason) const {
        throwFilterError(m_text, reason, peek().position);
    }

    // Depth is checked before the children are attached; on the throw the unique_ptrs free them. A
    // chain of ANDs deepens by one per operator: the n-th AND has depth n + 1, so 199 ANDs pass
    // and 200 fail.
    std::unique_ptr<Node> logical(Node::Kind kind, std::unique_ptr<Node> l,
                                  std::unique_ptr<Node> r) const {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->depth = 1 + std::max(l ? l->depth : 0, r ? r->depth : 0);
        if (n->depth > kMaxDepth)
            fail(QStringLiteral("expressão aninhada demais"));
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // Nesting the parser itself goes through: parentheses and NOT.
    void entra() {
        // Needed besides depth because a parenthesised group adds no node, so "((((A=1))))" would
        // otherwise recurse without raising any depth. Callers decrement after the recursive call;
        // a throw abandons the parser, so nothing is restored then.
        if (++m_nesting > kMaxDepth)
            fail(QStringLiteral("expressão aninhada demais"));
    }

    // Left-associative: "A=1 OR B=2 AND C=3" becomes OR(A=1, AND(B=2, C=3)).
    std::unique_ptr<Node> parseOr() {
        auto left = parseAnd();
        while (peek().kind == TokenKind::Or) {
            take();
            left = logical(Node::Kind::Or, std::move(left), parseAnd());
        }
        return left;
    }

    std::unique_ptr<Node> parseAnd() {
        auto left = parseNot();
        while (peek().kind == TokenKind::And) {
            take();
            left = logical(Node::Kind::And, std::move(left), parseNot());
        }
        return left;
    }

    // NOT recurses, so NOT NOT X works, and it binds tighter than AND: "NOT A=1 AND B=2" is
    // AND(NOT A=1, B=2).
    std::unique_ptr<Node> parseNot() {
        if (peek().kind == TokenKind::Not) {
            take();
            entra();
            auto inner = parseNot();
            --m_nesting;
            return logical(Node::Kind::Not, std::move(inner), nullptr);
        }
        return parsePredicate();
    }

    std::unique_ptr<Node> parsePredicate() {
        // A group returns its inner node itself; no node stands for the parentheses.
        if (peek().kind == TokenKind::LeftParen) {
            take();
            entra();
            auto inner = parseOr();
            --m_nesting;
            if (peek().kind != TokenKind::RightParen)
                fail(QStringLiteral("\")\" esperado"));
            take();
            return inner;
        }
        auto node = std::make_unique<Node>();
        node->a = parseOperand();
        const TokenKind k = peek().kind;
        // IS [NOT] NULL uses only operand a; b stays default.
        if (k == TokenKind::Is) {
            take();
            node->kind = Node::Kind::IsNull;
            if (peek().kind == TokenKind::Not) {
                take();
                node->negated = true;
            }
            if (peek().kind != TokenKind::Null)
                fail(QStringLiteral("NULL esperado"));
            take();
            return node;
        }
        // NOT is taken here only when LIKE follows it; after an operand, any other NOT falls
        // through to the operator check and fails.
        if (k == TokenKind::Like || (k == TokenKind::Not && peek(1).kind == TokenKind::Like)) {
            node->negated = k == TokenKind::Not;
            if (node->negated)
                take();
            take();
            node->kind = Node::Kind::Like;
            node->b = parseOperand();
            return node;
        }
        if (!isComparison(k))
            fail(QStringLiteral("operador de comparação esperado"));
        node->op = take().kind;
        node->b = parseOperand();
        makePrefixIfStarred(*node);
        return node;
    }

    // "= 'abc*'" and "<> 'abc*'" compare the beginning of the other side.
    static void makePrefixIfStarred(Node &node) {
        // Only = and <> are turned into prefixes; with < and the others a trailing '*' is compared
        // literally.
        if (node.op != TokenKind::Equal && node.op != TokenKind::NotEqual)
            return;
        auto starred = [](const Operand &o) {
            return o.kind == Operand::Kind::Text && o.text.endsWith(u'*');
        };
        // A starred text on the left is swapped to the right, so a is always the tested value:
        // "'AB*' = NOME" tests whether NOME begins with AB.
        if (!starred(node.b) && starred(node.a))
            std::swap(node.a, node.b);
        if (!starred(node.b))
            return;
        node.kind = Node::Kind::Prefix;
        node.negated = node.op == TokenKind::NotEqual;
        // Only the last asterisk is removed: 'A**' gives prefix "A*", and '*' alone gives the
        // empty prefix, which every non-null value begins with.
        node.prefix = node.b.text.chopped(1);
    }

    // A minus is accepted only right before a number token, producing a negative Number; a minus
    // before a field or a text fails.
    Operand parseOperand() {
        Operand o;
        const FilterToken &t = peek();
        if (t.kind == TokenKind::Identifier) {
            o.kind = Operand::Kind::Field;
            o.text = take().text;
        } else if (t.kind == TokenKind::Text) {
            o.kind = Operand::Kind::Text;
            o.text = take().text;
            o.number = parseNumber(o.text);
        } else if (t.kind == TokenKind::Number) {
            o.kind = Operand::Kind::Number;
            o.text = take().text;
            o.number = parseNumber(o.text);
        } else if (t.kind == TokenKind::Minus && peek(1).kind == TokenKind::Number) {
            take();
            o.kind = Operand::Kind::Number;
            o.text = u'-' + take().text;
            o.number = parseNumber(o.text);
        } else {
            fail(QStringLiteral("campo ou valor esperado"));
        }
        return o;
    }

    const QString &m_text;
    QList<FilterToken> m_tokens;
    qsizetype m_pos = 0;
    int m_nesting = 0;
};

// Children come first, left before right, so leaves are met in the order they appear in the text;
// IsNull has only operand a.
template <typename F> void forEachOperand(Node &node, const F &f) {
    if (node.left)
        forEachOperand(*node.left, f);
    if (node.right)
        forEachOperand(*node.right, f);
    if (node.kind == Node::Kind::And || node.kind == Node::Kind::Or || node.kind == Node::Kind::Not)
        return;
    f(node.a);
    if (node.kind != Node::Kind::IsNull)
        f(node.b);
}

// AND returns False as soon as either side is False, even if the other is Unknown; OR likewise
// returns True. Example: Unknown AND False gives False, Unknown AND True gives Unknown.
Truth evaluateNode(const Node &node, const FilterExpression::ValueAt &valueAt) {
    switch (node.kind) {
    case Node::Kind::And: {
        const Truth l = evaluateNode(*node.left, valueAt);
        if (l == Truth::False)
            return l;
        const Truth r = evaluateNode(*node.right, valueAt);
        if (r == Truth::False)
            return r;
        return l == Truth::True && r == Truth::True ? Truth::True : Truth::Unknown;
    }
    case Node::Kind::Or: {
        const Truth l = evaluateNode(*node.left, valueAt);
        if (l == Truth::True)
            return l;
        const Truth r = evaluateNode(*node.right, valueAt);
        if (r == Truth::True)
            return r;
        return l == Truth::False && r == Truth::False ? Truth::False : Truth::Unknown;
    }
    case Node::Kind::Not:
        return negate(evaluateNode(*node.left, valueAt));
    case Node::Kind::IsNull: {
        const Side s = sideOf(node.a, valueAt);
        // IS NULL is never Unknown: it answers True or False for every row.
        return truthOf(s.isNull() != node.negated);
    }
    case Node::Kind::Prefix: {
        const Side s = sideOf(node.a, valueAt);
        // A NULL value is Unknown for both = and <> with a starred text.
        if (s.isNull())
            return Truth::Unknown;
        return truthOf(s.text().startsWith(node.prefix, Qt::CaseSensitive) != node.negated);
    }
    case Node::Kind::Like: {
        const Side s = sideOf(node.a, valueAt);
        const Side p = sideOf(node.b, valueAt);
        // The pattern comes from operand b, which may also be a field read from the row.
        if (s.isNull() || p.isNull())
            return Truth::Unknown;
        return truthOf(likeMatches(s.text(), p.text()) != node.negated);
    }
    case Node::Kind::Compare: {
        Side a = sideOf(node.a, valueAt);
        Side b = sideOf(node.b, valueAt);
        // Called both ways because the empty literal may stand on either side of the operator.
        blankTextAsEmpty(a, b);
        blankTextAsEmpty(b, a);
        if (a.isNull() || b.isNull())
            return Truth::Unknown;
        const auto c = compareSides(a, b);
        if (!c)
            return Truth::Unknown;
        switch (node.op) {
        case TokenKind::Equal:
            return truthOf(*c == 0);
        case TokenKind::NotEqual:
            return truthOf(*c != 0);
        case TokenKind::Less:
            return truthOf(*c < 0);
        case TokenKind::LessEqual:
            return truthOf(*c <= 0);
        case TokenKind::Greater:
            return truthOf(*c > 0);
        case TokenKind::GreaterEqual:
            return truthOf(*c >= 0);
        // Parsing sets op only to the six comparison kinds, so this is not reached for a parsed
        // tree.
        default:
            return Truth::Unknown;
        }
    }
    }
    return Truth::Unknown;
}

} // namespace

// Defined here because Node is complete only in this file, and unique_ptr<Node> needs the full
// type to be destroyed.
FilterExpression::FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression &&other) noexcept = default;
FilterExpression &FilterExpression::operator=(FilterExpression &&other) noexcept = default;
FilterExpression::~FilterExpression() = default;

FilterExpression FilterExpression::parse(const QString &text) {
    FilterExpression e;
    // The text is stored first because Parser keeps a reference to it; the parser is a temporary
    // that finishes before the return.
    e.m_text = text;
    e.m_root = Parser(e.m_text).parseAll();
    return e;
}

QStringList FilterExpression::fieldNames() const {
    QStringList names;
    forEachOperand(*m_root, [&](const Operand &o) {
        // Duplicates are dropped case-insensitively, keeping the first spelling: "a = 1 OR A = 2"
        // gives just "a".
        if (o.kind == Operand::Kind::Field && !names.contains(o.text, Qt::CaseInsensitive))
            names.append(o.text);
    });
    return names;
}

void FilterExpression::bind(const Resolver &resolve) {
    // Resolve everything first, so that a failure leaves the previous binding intact.
    QList<std::pair<Operand *, FilterColumn>> resolved;
    // Each field occurrence is resolved on its own, so a repeated name calls resolve again; the
    // collected pointers stay valid because the tree is not changed while binding.
    forEachOperand(*m_root, [&](Operand &o) {
        if (o.kind != Operand::Kind::Field)
            return;
        const auto column = resolve(o.text);
        if (!column)
            throw DataSetError(QStringLiteral("Filtro \"") + m_text +
                               QStringLiteral("\": campo \"") + o.text +
                               QStringLiteral("\" não encontrado."));
        resolved.append({&o, *column});
    });
    for (const auto &[operand, column] : resolved)
        operand->binding = column;
    // Set only after every name resolved; bind may be called again to tie the names to new
    // columns.
    m_bound = true;
}

Truth FilterExpression::evaluate(const ValueAt &valueAt) const {
    if (!m_bound)
        throw DataSetError(QStringLiteral("Filtro \"") + m_text +
                           QStringLiteral("\" usado antes de ligado aos campos."));
    return evaluateNode(*m_root, valueAt);
}

} // namespace ds
