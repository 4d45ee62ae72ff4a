#include "engine/agregado_lancamentos.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

void soma(qint64 &total, qint64 parcela) {
    if (__builtin_add_overflow(total, parcela, &total))
        throw std::overflow_error("soma dos lançamentos fora do alcance");
}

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

// The class of a day's postings against the sorted Julian days `datas`: 2i before date i (and
// after date i-1), 2i+1 exactly on date i (midnight), 2k after the last of the k dates; -1
// without a date.
int classe(const SomasDiarias::Dia &d, const std::vector<qint64> &datas) {
    if (d.dia == SomasDiarias::kSemData)
        return -1;
    for (size_t i = 0; i < datas.size(); ++i) {
        if (d.dia < datas[i])
            return static_cast<int>(2 * i);
        if (d.dia == datas[i])
            return static_cast<int>(d.meiaNoite ? 2 * i + 1 : 2 * i + 2);
    }
    return static_cast<int>(2 * datas.size());
}

// A timestamp that compares with every date of the plan as the postings of class `c` do.
QVariant representante(int c, const QList<QDate> &datas) {
    if (c < 0)
        return {};
    const auto k = static_cast<qsizetype>(c / 2);
    if (datas.isEmpty())
        return QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    if (c % 2 == 1)
        return QDateTime(datas[k], QTime(0, 0), Qt::UTC);
    if (k == 0)
        return QDateTime(datas.first(), QTime(0, 0), Qt::UTC).addSecs(-1);
    return QDateTime(datas[k - 1], QTime(0, 0), Qt::UTC).addSecs(1);
}

} // namespace

AgregadoLancamentos::AgregadoLancamentos(db::Connection &conexao, const PlanoDeLeitura &plano,
                                         const OpcoesLeitura &opcoes) {
    const SomasDiarias somas(conexao, plano, opcoes);
    *this = AgregadoLancamentos(conexao, somas, plano, somas.ultimaData());
}

AgregadoLancamentos::AgregadoLancamentos(db::Connection &conexao, const SomasDiarias &somas,
                                         const PlanoDeLeitura &plano, const QVariant &ultimaData)
    : m_plano(plano), m_escalaDebito(somas.escalaDebito()), m_escalaCredito(somas.escalaCredito()),
      m_ultimaData(ultimaData), m_leiturasUsadas(somas.leiturasUsadas()) {
    if (!somas.cobre(plano))
        throw std::invalid_argument("somas que não cobrem o plano da impressão");
    std::sort(m_plano.datas.begin(), m_plano.datas.end());
    m_plano.datas.erase(std::unique(m_plano.datas.begin(), m_plano.datas.end()),
                        m_plano.datas.end());
    m_plano.datas.removeIf([](const QDate &d) { return !d.isValid(); });
    const QList<QDate> &datas = m_plano.datas;
    std::vector<qint64> dias;
    for (const QDate &d : datas)
        dias.push_back(d.toJulianDay());

    const QStringList &todas = PlanoDeLeitura::colunasChave();
    const auto colMes = todas.indexOf(QStringLiteral("MES"));
    const auto colConta = todas.indexOf(QStringLiteral("BALCO"));
    std::vector<qsizetype> agrupadas; // the plan's columns but the month, by position
    for (qsizetype k = 0; k < todas.size(); ++k)
        if (k != colMes && m_plano.colunas.contains(todas[k]))
            agrupadas.push_back(k);
    const bool comMes = m_plano.colunas.contains(QStringLiteral("MES"));
    // Sums read for fewer accounts keep those the plan reads, as the reading's own filter
    // compares them (the statements' prefixes are digits, which no collation tells apart).
    const bool filtraContas = !m_plano.contas.isEmpty() && m_plano.contas != somas.forma().contas;

    // Which combinations the plan keeps, and the month's class of each: the database classes
    // each month value with the column's own comparison rules, and the value of the first
    // posting of a class stands for it.
    const QList<SomasDiarias::Chave> &chaves = somas.chaves();
    std::vector<char> mantida(static_cast<size_t>(chaves.size()), 1);
    QHash<QString, int> classeDoMes;
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        const QVariantList &v = chaves[i].valores;
        if (filtraContas) {
            const QString conta = v[colConta].toString();
            mantida[static_cast<size_t>(i)] =
                !v[colConta].isNull() &&
                std::any_of(m_plano.contas.begin(), m_plano.contas.end(),
                            [&](const QString &p) { return conta.startsWith(p); });
        }
        if (comMes && mantida[static_cast<size_t>(i)] && !v[colMes].isNull())
            classeDoMes.insert(v[colMes].toString(), 0);
    }
    m_meses = m_plano.meses();
    classificaMeses(conexao, m_meses, classeDoMes);
    // Each combination kept, by the plan's columns but the month and by the month's class: the
    // group its days sum into, one per date class. Worked out once per combination, which are
    // many times fewer than their days.
    std::unordered_map<std::string, quint32> grupos;
    std::vector<quint32> grupoDaChave(static_cast<size_t>(chaves.size()), 0);
    std::string chave;
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        if (!mantida[static_cast<size_t>(i)])
            continue;
        const SomasDiarias::Chave &k = chaves[i];
        chave.clear();
        for (const qsizetype c : agrupadas)
            chave += k.bytes[static_cast<size_t>(c)];
        const int classeMes = comMes && !k.valores[colMes].isNull()
                                  ? classeDoMes.value(k.valores[colMes].toString())
                                  : -1;
        chave.append(reinterpret_cast<const char *>(&classeMes), sizeof classeMes);
        grupoDaChave[static_cast<size_t>(i)] =
            grupos.try_emplace(chave, static_cast<quint32>(grupos.size())).first->second;
    }

    struct Somas {
        bool temDebito = false;
        bool temCredito = false;
        qint64 debito = 0;
        qint64 credito = 0;
        qint64 lancamentos = 0;
    };
    std::unordered_map<quint64, size_t> posicao;
    std::vector<Somas> totais;
    for (const SomasDiarias::Dia &d : somas.dias()) {
        if (!mantida[d.chave])
            continue;
        const int classeData = classe(d, dias);
        const quint64 grupoDoDia =
            (quint64(grupoDaChave[d.chave]) << 32) | quint64(quint32(classeData));
        const auto [it, nova] = posicao.try_emplace(grupoDoDia, totais.size());
        if (nova) {
            const SomasDiarias::Chave &k = chaves[static_cast<qsizetype>(d.chave)];
            QVariantList valores;
            for (qsizetype c = 0; c < todas.size(); ++c)
                valores.append(m_plano.colunas.contains(todas[c]) ? k.valores[c] : QVariant());
            m_linhas.append(
                {valores, representante(classeData, datas), std::nullopt, std::nullopt});
            totais.emplace_back();
        }
        Somas &s = totais[it->second];
        s.temDebito = s.temDebito || d.temDebito;
        s.temCredito = s.temCredito || d.temCredito;
        soma(s.debito, d.debito);
        soma(s.credito, d.credito);
        s.lancamentos += d.lancamentos;
        m_lancamentos += d.lancamentos;
    }
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        const Somas &s = totais[static_cast<size_t>(i)];
        if (s.temDebito)
            m_linhas[i].debito = s.debito;
        if (s.temCredito)
            m_linhas[i].credito = s.credito;
        m_linhas[i].lancamentos = s.lancamentos;
    }
}
