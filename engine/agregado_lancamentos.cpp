#include "engine/agregado_lancamentos.h"

#include "engine/leitura_em_trechos.h"
#include "host/progresso_trabalho.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Heterogeneous lookup: the key of each row is built in one reused buffer and looked up
// without copying it; only a new combination is stored.
struct HashTexto {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

void soma(qint64 &total, qint64 parcela) {
    if (__builtin_add_overflow(total, parcela, &total))
        throw std::overflow_error("soma dos lançamentos fora do alcance");
}

struct Somas {
    bool temDebito = false;
    bool temCredito = false;
    qint64 debito = 0;
    qint64 credito = 0;

    void junta(const Somas &outra) {
        temDebito = temDebito || outra.temDebito;
        temCredito = temCredito || outra.temCredito;
        soma(debito, outra.debito);
        soma(credito, outra.credito);
    }
};

bool depois(const db::TimestampParts &a, const db::TimestampParts &b) {
    return a.julianDay > b.julianDay || (a.julianDay == b.julianDay && a.fraction > b.fraction);
}

constexpr long long kLoteProgresso = 4096;

// One stretch's sums, in the order its combinations first came.
struct Parcial {
    struct Grupo {
        std::string semMes; // the key as stored but for the month: values and date class
        QVariantList chave;
        int classe = -1;
        Somas somas;
    };
    std::unordered_map<std::string, size_t, HashTexto, std::equal_to<>> indice;
    std::vector<Grupo> grupos;
    db::TimestampParts ultima;
    bool temUltima = false;
    long long lancamentos = 0;
    std::string buffer;
};

// The layout of the rows read and how one row goes into a stretch's sums.
class Leitura {
public:
    // `lidas`: the key columns read, in the order of PlanoDeLeitura::colunasChave(); the others
    // stay NULL.
    Leitura(const QList<QDate> &datas, const QStringList &lidas) {
        for (const QDate &d : datas)
            m_dias.push_back(d.toJulianDay());
        const QStringList &chave = PlanoDeLeitura::colunasChave();
        for (qsizetype k = 0; k < chave.size(); ++k) {
            const int posicao =
                lidas.contains(chave[k]) ? static_cast<int>(m_selecionadas.size()) : -1;
            m_posicaoNaLeitura.push_back(posicao);
            if (posicao < 0)
                continue;
            m_selecionadas << chave[k];
            if (chave[k] == QStringLiteral("MES"))
                m_soMes = {posicao};
            else
                m_colunasSemMes.push_back(posicao);
        }
        m_n = static_cast<int>(m_selecionadas.size());
    }

    // The columns of the reading: the key columns read, the date and the two amounts.
    QString colunas() const {
        return (m_selecionadas + QStringList{QStringLiteral("DATAE"), QStringLiteral("DEBIT"),
                                             QStringLiteral("CREDI")})
            .join(QStringLiteral(", "));
    }
    int colunaDebito() const { return m_n + 1; }
    int colunaCredito() const { return m_n + 2; }

    void acumula(const db::RowView &r, Parcial &p) const {
        ++p.lancamentos;
        std::string &buffer = p.buffer;
        buffer.clear();
        r.appendStored(buffer, m_colunasSemMes);
        const int colData = m_n;
        int c = -1;
        if (!r.isNull(colData)) {
            const db::TimestampParts t = r.timestamp(colData);
            c = classe(t);
            if (!p.temUltima || depois(t, p.ultima)) {
                p.ultima = t;
                p.temUltima = true;
            }
        }
        buffer.append(reinterpret_cast<const char *>(&c), sizeof c);
        const size_t semMes = buffer.size();
        r.appendStored(buffer, m_soMes);

        auto it = p.indice.find(std::string_view(buffer));
        if (it == p.indice.end()) {
            Parcial::Grupo novo;
            novo.semMes = buffer.substr(0, semMes);
            for (const int posicao : m_posicaoNaLeitura)
                novo.chave.append(posicao < 0 ? QVariant() : r.value(posicao));
            novo.classe = c;
            p.grupos.push_back(std::move(novo));
            it = p.indice.emplace(buffer, p.grupos.size() - 1).first;
        }
        Somas &s = p.grupos[it->second].somas;
        if (!r.isNull(colunaDebito())) {
            s.temDebito = true;
            soma(s.debito, r.integer(colunaDebito()));
        }
        if (!r.isNull(colunaCredito())) {
            s.temCredito = true;
            soma(s.credito, r.integer(colunaCredito()));
        }
    }

private:
    // The class of a timestamp: 2i before date i (and after date i-1), 2i+1 exactly on date i,
    // 2k after the last of the k dates.
    int classe(const db::TimestampParts &t) const {
        for (size_t i = 0; i < m_dias.size(); ++i) {
            if (t.julianDay < m_dias[i])
                return static_cast<int>(2 * i);
            if (t.julianDay == m_dias[i])
                return static_cast<int>(t.fraction == 0 ? 2 * i + 1 : 2 * i + 2);
        }
        return static_cast<int>(2 * m_dias.size());
    }

    QStringList m_selecionadas;
    int m_n = 0;
    std::vector<int> m_posicaoNaLeitura; // per key column, its place in the row read or -1
    std::vector<int> m_colunasSemMes;
    std::vector<int> m_soMes; // empty when the month is not read
    std::vector<qint64> m_dias;
};

// Each month value's class against the sorted `meses`: 2i below month i, 2i+1 equal to it,
// 2k above all k of them; asked of the database, which compares them as it compares the
// column in the statements' queries (its character set and collation).
void classificaMeses(db::Connection &conexao, const QStringList &meses,
                     QHash<QString, int> &classes) {
    // Without dates there is no month to compare with: every value is of the one class 0.
    if (classes.isEmpty() || meses.isEmpty())
        return;
    QString caso = QStringLiteral("CASE");
    for (qsizetype i = 0; i < meses.size(); ++i) {
        const QString literal = QLatin1Char('\'') + meses[i] + QLatin1Char('\'');
        caso += QStringLiteral(" WHEN M < ") + literal + QStringLiteral(" THEN ") +
                QString::number(2 * i) + QStringLiteral(" WHEN M = ") + literal +
                QStringLiteral(" THEN ") + QString::number(2 * i + 1);
    }
    caso += QStringLiteral(" ELSE ") + QString::number(2 * meses.size()) + QStringLiteral(" END");
    db::Statement classe(conexao, QStringLiteral("SELECT ") + caso +
                                      QStringLiteral(" FROM (SELECT CAST(? AS TYPE OF COLUMN "
                                                     "CONDIA_TCE.MES) AS M FROM RDB$DATABASE)"));
    for (auto it = classes.begin(); it != classes.end(); ++it)
        it.value() = static_cast<int>(classe.query({it.key()}).rows[0][0].toLongLong());
}

// The rows of the accounts starting with any of `contas`, as the statements' own filters
// compare the account (LIKE, with the column's collation); empty for every row.
QString filtroDasContas(const QStringList &contas) {
    QStringList partes;
    for (const QString &conta : contas) {
        // Digits only: written into the text, and never a pattern of their own.
        if (conta.isEmpty() || !std::all_of(conta.begin(), conta.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            }))
            throw std::invalid_argument("conta que não é um prefixo de dígitos");
        partes.append(QStringLiteral("BALCO LIKE '") + conta + QStringLiteral("%'"));
    }
    return partes.isEmpty()
               ? QString()
               : QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

AgregadoLancamentos::AgregadoLancamentos(db::Connection &conexao, const PlanoDeLeitura &plano,
                                         const OpcoesLeitura &opcoes)
    : m_plano(plano) {
    std::sort(m_plano.datas.begin(), m_plano.datas.end());
    m_plano.datas.erase(std::unique(m_plano.datas.begin(), m_plano.datas.end()),
                        m_plano.datas.end());
    m_plano.datas.removeIf([](const QDate &d) { return !d.isValid(); });
    const QList<QDate> &datas = m_plano.datas;
    const QString filtro = filtroDasContas(m_plano.contas);
    ProgressoTrabalho::etapa(QStringLiteral("Lendo os lançamentos"));

    const Leitura leitura(datas, m_plano.colunas);
    std::vector<Parcial> partes;
    TabelaLida tabela{leitura.colunas(), QStringLiteral("CONDIA_TCE"), filtro, QString()};
    // With the accounts filtered the reading no longer sees every posting: the count that plans
    // the stretches gives the last posting's date of them all.
    if (!filtro.isEmpty())
        tabela.resumo = QStringLiteral("MAX(DATAE)");
    const ResultadoLeitura lida = LeTabela(
        conexao, tabela, opcoes,
        [&](int n) {
            partes.clear();
            partes.resize(static_cast<size_t>(n));
        },
        [&](int i, const db::RowView &r) {
            Parcial &parte = partes[static_cast<size_t>(i)];
            leitura.acumula(r, parte);
            // The wait window's percentage, told in batches: the stretches' threads share it.
            if (parte.lancamentos % kLoteProgresso == 0)
                ProgressoTrabalho::avanca(kLoteProgresso);
        });
    partes.resize(static_cast<size_t>(lida.trechos));
    m_colunas = lida.colunas;
    m_leiturasUsadas = static_cast<int>(partes.size());

    // The month column (CHAR(2), compared as text with the months of the print's dates) is
    // kept by its class too; the database classes each month value read, with the column's
    // own comparison rules, and the class's first value read stands for it.
    m_meses = m_plano.meses();
    const auto colMes = PlanoDeLeitura::colunasChave().indexOf(QStringLiteral("MES"));
    QHash<QString, int> classeDoMes;
    for (const Parcial &p : partes)
        for (const Parcial::Grupo &g : p.grupos)
            if (!g.chave[colMes].isNull())
                classeDoMes.insert(g.chave[colMes].toString(), 0);
    classificaMeses(conexao, m_meses, classeDoMes);

    // The stretches' sums joined in table order: a combination stands where it first came,
    // with the values of the row it first came in, as one reading of the whole table has it.
    const auto representante = [&](int c) -> QVariant {
        if (c < 0)
            return {};
        const auto k = static_cast<qsizetype>(c / 2);
        QDateTime t;
        if (datas.isEmpty())
            t = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
        else if (c % 2 == 1)
            t = QDateTime(datas[k], QTime(0, 0), Qt::UTC);
        else if (k == 0)
            t = QDateTime(datas.first(), QTime(0, 0), Qt::UTC).addSecs(-1);
        else
            t = QDateTime(datas[k - 1], QTime(0, 0), Qt::UTC).addSecs(1);
        return t;
    };
    std::unordered_map<std::string, size_t> posicao;
    std::vector<Somas> somas;
    db::TimestampParts ultima;
    bool temUltima = false;
    std::string chave;
    for (const Parcial &p : partes) {
        m_lancamentos += p.lancamentos;
        if (p.temUltima && (!temUltima || depois(p.ultima, ultima))) {
            ultima = p.ultima;
            temUltima = true;
        }
        for (const Parcial::Grupo &g : p.grupos) {
            const QVariant &mes = g.chave[colMes];
            const int classe = mes.isNull() ? -1 : classeDoMes.value(mes.toString());
            chave = g.semMes;
            chave.append(reinterpret_cast<const char *>(&classe), sizeof classe);
            const auto [it, nova] = posicao.try_emplace(chave, somas.size());
            if (!nova) {
                somas[it->second].junta(g.somas);
                continue;
            }
            somas.push_back(g.somas);
            m_linhas.append({g.chave, representante(g.classe), std::nullopt, std::nullopt});
        }
    }
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        const Somas &s = somas[static_cast<size_t>(i)];
        if (s.temDebito)
            m_linhas[i].debito = s.debito;
        if (s.temCredito)
            m_linhas[i].credito = s.credito;
    }

    if (!filtro.isEmpty()) {
        // The last posting of the year, whatever its account.
        m_ultimaData = lida.resumo ? lida.resumo->value(0)
                                   : conexao
                                         .query(QStringLiteral("SELECT MAX(DATAE) FROM "
                                                               "CONDIA_TCE"))
                                         .rows[0][0];
    } else if (temUltima) {
        // As the database layer decodes a timestamp: milliseconds, no time zone (UTC).
        const quint32 ms = ultima.fraction / 10;
        m_ultimaData = QDateTime(QDate::fromJulianDay(ultima.julianDay),
                                 QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
    }
    for (const db::Column &c : std::as_const(m_colunas)) {
        if (c.name == QStringLiteral("DEBIT"))
            m_escalaDebito = c.scale;
        else if (c.name == QStringLiteral("CREDI"))
            m_escalaCredito = c.scale;
    }
}
