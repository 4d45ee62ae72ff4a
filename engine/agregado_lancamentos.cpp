#include "engine/agregado_lancamentos.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Heterogeneous lookup: the key of each row is built in one reused buffer and looked up
// without copying it; only a new combination is stored.
struct HashTexto {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Somas {
    qsizetype linha = 0;
    bool temDebito = false;
    bool temCredito = false;
    qint64 debito = 0;
    qint64 credito = 0;
};

void soma(qint64 &total, qint64 parcela) {
    if (__builtin_add_overflow(total, parcela, &total))
        throw std::overflow_error("soma dos lançamentos fora do alcance");
}

// One tenth of a millisecond, the engine's unit of time of day.
constexpr quint32 kUmSegundo = 10000;

} // namespace

const QStringList &AgregadoLancamentos::colunasChave() {
    static const QStringList colunas = {
        QStringLiteral("BALCO"),     QStringLiteral("CODRE"),      QStringLiteral("MES"),
        QStringLiteral("IE"),        QStringLiteral("UG"),         QStringLiteral("CONTA"),
        QStringLiteral("FONGRUPO"),  QStringLiteral("VINGRUPO"),   QStringLiteral("VINCODIGO"),
        QStringLiteral("FICHA_DES"), QStringLiteral("PKEMP"),      QStringLiteral("CDCATEC"),
        QStringLiteral("CDFUNCAO"),  QStringLiteral("CDSUBFUNCAO")};
    return colunas;
}

AgregadoLancamentos::AgregadoLancamentos(db::Connection &conexao, QList<QDate> datas) {
    std::sort(datas.begin(), datas.end());
    datas.erase(std::unique(datas.begin(), datas.end()), datas.end());
    datas.removeIf([](const QDate &d) { return !d.isValid(); });
    m_datas = datas;
    std::vector<qint64> dias;
    for (const QDate &d : m_datas)
        dias.push_back(d.toJulianDay());

    // The month column (CHAR(2), compared as text with the months of the print's dates) is
    // kept by its class too, which the database works out with its own comparison rules; the
    // class's first value read stands for it. The other postings of a month class compare
    // with those months just as that value does.
    for (const QDate &d : m_datas)
        m_meses.append(d.toString(QStringLiteral("MM")));
    std::sort(m_meses.begin(), m_meses.end());
    m_meses.erase(std::unique(m_meses.begin(), m_meses.end()), m_meses.end());
    QString classeMes = QStringLiteral("CASE WHEN MES IS NULL THEN -1");
    for (qsizetype i = 0; i < m_meses.size(); ++i) {
        const QString literal = QLatin1Char('\'') + m_meses[i] + QLatin1Char('\'');
        classeMes += QStringLiteral(" WHEN MES < ") + literal + QStringLiteral(" THEN ") +
                     QString::number(2 * i) + QStringLiteral(" WHEN MES = ") + literal +
                     QStringLiteral(" THEN ") + QString::number(2 * i + 1);
    }
    classeMes +=
        QStringLiteral(" ELSE ") + QString::number(2 * m_meses.size()) + QStringLiteral(" END");

    const QStringList &chave = colunasChave();
    const int n = static_cast<int>(chave.size());
    const int colMes = static_cast<int>(chave.indexOf(QStringLiteral("MES")));
    const QString sql = QStringLiteral("SELECT ") + chave.join(QStringLiteral(", ")) +
                        QStringLiteral(", DATAE, DEBIT, CREDI, ") + classeMes +
                        QStringLiteral(" FROM CONDIA_TCE");
    const int colData = n, colDebito = n + 1, colCredito = n + 2, colClasseMes = n + 3;

    // The class of a timestamp: 2i before date i (and after date i-1), 2i+1 exactly on date i,
    // 2k after the last of the k dates; -1 for NULL.
    const auto classe = [&](const db::TimestampParts &t) {
        for (size_t i = 0; i < dias.size(); ++i) {
            if (t.julianDay < dias[i])
                return static_cast<int>(2 * i);
            if (t.julianDay == dias[i])
                return static_cast<int>(t.fraction == 0 ? 2 * i + 1 : 2 * i + 2);
        }
        return static_cast<int>(2 * dias.size());
    };
    const auto representante = [&](int c) -> QVariant {
        if (c < 0)
            return {};
        const auto k = static_cast<qsizetype>(c / 2);
        QDateTime t;
        if (m_datas.isEmpty())
            t = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
        else if (c % 2 == 1)
            t = QDateTime(m_datas[k], QTime(0, 0), Qt::UTC);
        else if (k == 0)
            t = QDateTime(m_datas.first(), QTime(0, 0), Qt::UTC).addSecs(-1);
        else
            t = QDateTime(m_datas[k - 1], QTime(0, 0), Qt::UTC).addSecs(1);
        return t;
    };

    // The key of a row: the stored key columns (MES by its class) and the date's class.
    std::vector<int> colunasDaChave;
    for (int i = 0; i < n; ++i)
        colunasDaChave.push_back(i == colMes ? colClasseMes : i);

    db::TimestampParts ultima;
    bool temUltima = false;
    std::unordered_map<std::string, Somas, HashTexto, std::equal_to<>> grupos;
    std::string buffer;
    db::Statement leitura(conexao, sql);
    m_colunas = leitura.stream({}, [&](const db::RowView &r) {
        ++m_lancamentos;
        buffer.clear();
        r.appendStored(buffer, colunasDaChave);
        int c = -1;
        if (!r.isNull(colData)) {
            const db::TimestampParts t = r.timestamp(colData);
            c = classe(t);
            if (!temUltima || t.julianDay > ultima.julianDay ||
                (t.julianDay == ultima.julianDay && t.fraction > ultima.fraction)) {
                ultima = t;
                temUltima = true;
            }
        }
        buffer.append(reinterpret_cast<const char *>(&c), sizeof c);

        auto it = grupos.find(std::string_view(buffer));
        if (it == grupos.end()) {
            Linha nova;
            for (int i = 0; i < n; ++i)
                nova.chave.append(r.value(i));
            nova.data = representante(c);
            m_linhas.append(nova);
            it = grupos.emplace(buffer, Somas{m_linhas.size() - 1}).first;
        }
        Somas &s = it->second;
        if (!r.isNull(colDebito)) {
            s.temDebito = true;
            soma(s.debito, r.integer(colDebito));
        }
        if (!r.isNull(colCredito)) {
            s.temCredito = true;
            soma(s.credito, r.integer(colCredito));
        }
    });
    if (temUltima) {
        // As the database layer decodes a timestamp: milliseconds, no time zone (UTC).
        const quint32 ms = ultima.fraction / 10;
        m_ultimaData = QDateTime(QDate::fromJulianDay(ultima.julianDay),
                                 QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
    }
    m_escalaDebito = m_colunas[colDebito].scale;
    m_escalaCredito = m_colunas[colCredito].scale;
    for (const auto &[texto, s] : grupos) {
        Linha &l = m_linhas[s.linha];
        if (s.temDebito)
            l.debito = s.debito;
        if (s.temCredito)
            l.credito = s.credito;
    }
}
