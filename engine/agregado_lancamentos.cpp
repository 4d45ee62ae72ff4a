#include "engine/agregado_lancamentos.h"

#include "host/progresso_trabalho.h"
#include "platform/db/db_error.h"
#include "platform/process/termination_request.h"

#include <QHash>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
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

// The record number in a RDB$DB_KEY: its low 32 bits little-endian in bytes 4 to 7, the high
// byte in byte 2. Rows of a table read in storage order come in increasing record numbers.
std::optional<quint64> numeroDoRegistro(QByteArrayView chave) {
    if (chave.size() != 8)
        return std::nullopt;
    const auto b = [&](int i) { return static_cast<quint64>(static_cast<uchar>(chave[i])); };
    return (b(2) << 32) | (b(7) << 24) | (b(6) << 16) | (b(5) << 8) | b(4);
}

constexpr long long kLoteProgresso = 4096;

// One attachment's sums over its stretch of the table, in the order its combinations first
// came.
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
    QList<db::Column> colunas;
    // With record numbers read: the row before the stretch (read, not summed), the last row
    // summed, and whether they all came in increasing order.
    std::optional<quint64> anterior;
    std::optional<quint64> ultimoRegistro;
    bool crescente = true;
    bool planejado = false; // a stretch the plan gave rows to
};

// The layout of the rows read and how one row goes into a stretch's sums.
class Leitura {
public:
    // `lidas`: the key columns read, in the order of colunasChave(); the others stay NULL.
    Leitura(const QList<QDate> &datas, const QStringList &lidas, const QString &filtro,
            bool comRegistro)
        : m_comRegistro(comRegistro), m_filtro(filtro) {
        for (const QDate &d : datas)
            m_dias.push_back(d.toJulianDay());
        const QStringList &chave = AgregadoLancamentos::colunasChave();
        QStringList selecionadas;
        for (qsizetype k = 0; k < chave.size(); ++k) {
            const int posicao =
                lidas.contains(chave[k]) ? static_cast<int>(selecionadas.size()) : -1;
            m_posicaoNaLeitura.push_back(posicao);
            if (posicao < 0)
                continue;
            selecionadas << chave[k];
            if (chave[k] == QStringLiteral("MES"))
                m_soMes = {posicao};
            else
                m_colunasSemMes.push_back(posicao);
        }
        m_n = static_cast<int>(selecionadas.size());
        m_sql = QStringLiteral("SELECT ") +
                (selecionadas + QStringList{QStringLiteral("DATAE"), QStringLiteral("DEBIT"),
                                            QStringLiteral("CREDI")})
                    .join(QStringLiteral(", ")) +
                (comRegistro ? QStringLiteral(", RDB$DB_KEY") : QString()) +
                QStringLiteral(" FROM CONDIA_TCE") +
                (filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro);
    }

    bool filtrada() const { return !m_filtro.isEmpty(); }
    // The rows the stretches are cut from; with a filter, those it keeps and, as the reading no
    // longer sees the others, MAX(DATAE) of every posting.
    QString contagem() const {
        if (!filtrada())
            return QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE");
        return QStringLiteral("SELECT COUNT(*), COUNT(CASE WHEN ") + m_filtro +
               QStringLiteral(" THEN 1 END), MAX(DATAE) FROM CONDIA_TCE");
    }

    int colunaDebito() const { return m_n + 1; }
    int colunaCredito() const { return m_n + 2; }

    // The table from row `primeira` (1 = the first; a later one is the row before the stretch,
    // read for its record number only) to row `ultima`, or to the end with 0.
    QString sql(long long primeira = 1, long long ultima = 0) const {
        QString s = m_sql;
        if (primeira > 1)
            s += QStringLiteral(" OFFSET ") + QString::number(primeira - 1) +
                 QStringLiteral(" ROWS");
        if (ultima > 0)
            s += QStringLiteral(" FETCH NEXT ") + QString::number(ultima - primeira + 1) +
                 QStringLiteral(" ROWS ONLY");
        return s;
    }

    // Reads `sql` into `p`; with `comAnterior` the first row only gives its record number.
    // `continua`, given the rows summed so far after each one, may stop the reading; the
    // return tells whether the table was read to its end.
    bool le(db::Connection &conexao, const QString &sql, Parcial &p, bool comAnterior,
            const std::atomic<bool> *desiste = nullptr,
            const std::function<bool(long long)> &continua = {}) const {
        std::string buffer;
        bool primeira = comAnterior;
        bool parou = false;
        db::Statement leitura(conexao, sql);
        p.colunas = leitura.stream({}, [&](const db::RowView &r) {
            if (desiste && desiste->load(std::memory_order_relaxed)) {
                parou = true;
                return false;
            }
            if (m_comRegistro) {
                const std::optional<quint64> registro = numeroDoRegistro(r.bytes(m_n + 3));
                const std::optional<quint64> antes =
                    p.ultimoRegistro ? p.ultimoRegistro : p.anterior;
                if (!registro || (antes && *registro <= *antes))
                    p.crescente = false;
                if (primeira) {
                    primeira = false;
                    p.anterior = registro;
                    return true;
                }
                p.ultimoRegistro = registro;
            }
            acumula(r, p, buffer);
            // The wait window's percentage, told in batches: the stretches' threads share it.
            if (p.lancamentos % kLoteProgresso == 0)
                ProgressoTrabalho::avanca(kLoteProgresso);
            if (continua && !continua(p.lancamentos)) {
                parou = true;
                return false;
            }
            return true;
        });
        return !parou;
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

    void acumula(const db::RowView &r, Parcial &p, std::string &buffer) const {
        ++p.lancamentos;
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

    bool m_comRegistro;
    QString m_filtro;
    int m_n = 0;
    std::vector<int> m_posicaoNaLeitura; // per key column, its place in the row read or -1
    std::vector<int> m_colunasSemMes;
    std::vector<int> m_soMes; // empty when the month is not read
    std::vector<qint64> m_dias;
    QString m_sql;
};

// Below this many pointer pages (about a hundred thousand postings each) one attachment reads
// the table sooner than several start.
constexpr int kPaginasParaDividir = 2;

bool tabelaGrande(db::Connection &conexao) {
    try {
        const db::QueryResult r = conexao.query(
            QStringLiteral("SELECT COUNT(*) FROM RDB$PAGES P JOIN RDB$RELATIONS R "
                           "ON R.RDB$RELATION_ID = P.RDB$RELATION_ID "
                           "WHERE R.RDB$RELATION_NAME = 'CONDIA_TCE' AND P.RDB$PAGE_TYPE = 4"));
        return !r.isEmpty() && r.rows[0][0].toLongLong() >= kPaginasParaDividir;
    } catch (const db::DbError &e) {
        if (e.cancelled() || e.connectionLost())
            throw;
        return false;
    }
}

// The last row of each stretch (1-based) for `linhas` rows, the first stretch's reader being
// at row `lido` already, so that every attachment is done at about the same time: a stretch
// further on first skips the rows before it, at `pulo` times the cost of reading one.
std::vector<long long> fimDosTrechos(long long linhas, long long lido, int leitores, double pulo) {
    const auto ultimoCoberto = [&](double tempo, std::vector<long long> *fins) {
        double fim = static_cast<double>(lido) + tempo;
        for (int i = 0; i < leitores; ++i) {
            if (i > 0)
                fim += std::max(0.0, tempo - pulo * fim);
            if (fins)
                fins->push_back(std::min(linhas, static_cast<long long>(fim)));
        }
        return fim;
    };
    double baixo = 0, alto = static_cast<double>(linhas);
    for (int i = 0; i < 60; ++i) {
        const double meio = (baixo + alto) / 2;
        (ultimoCoberto(meio, nullptr) >= static_cast<double>(linhas) ? alto : baixo) = meio;
    }
    std::vector<long long> fins;
    ultimoCoberto(alto, &fins);
    fins.back() = 0; // the last stretch reads to the end, whatever was written since the count
    return fins;
}

// Skipping a posting costs about a tenth of reading it (measured on a million postings). With a
// filter of the accounts, skipping one of the rows kept means passing over the others too,
// each tested against the filter (about 1.7 times the plain pass), while reading one adds the
// same handing over as before: for a share `mantidas` of the postings kept, a skip costs
// 1.7 / (1.7 + 9 * mantidas) of a read.
constexpr double kPuloSemFiltro = 0.1;
double puloComFiltro(double mantidas) {
    constexpr double kPassagemComFiltro = 1.7;
    return kPassagemComFiltro / (kPassagemComFiltro + 9.0 * std::max(mantidas, 1e-9));
}

// Where the first attachment stops, agreed while it reads: it starts at once, a helper counts
// the rows meanwhile and asks it to stop at a row; it answers with the row it stops at (that
// one, or the one it is at when it is past it), or that it read the whole table.
struct Parada {
    std::mutex m;
    std::condition_variable cv;
    std::atomic<long long> pedida{0}; // 0 while not asked
    std::atomic<long long> lidas{0};  // the rows the first attachment has read so far
    long long linha = 0;              // the answer, under m
    bool respondida = false;
    bool fimDaTabela = false;
    bool semPedido = false; // under m: no stop will be asked (the helper failed)

    void pede(long long ate) {
        const std::lock_guard<std::mutex> trava(m);
        pedida = ate;
        cv.notify_all();
    }
    void naoPede() {
        const std::lock_guard<std::mutex> trava(m);
        semPedido = true;
        cv.notify_all();
    }
    void esperaPedido() {
        std::unique_lock<std::mutex> trava(m);
        cv.wait(trava, [&] { return semPedido || pedida.load() != 0; });
    }

    void responde(long long ate, bool fim) {
        const std::lock_guard<std::mutex> trava(m);
        if (respondida)
            return;
        linha = ate;
        fimDaTabela = fim;
        respondida = true;
        cv.notify_all();
    }
    // The row the first attachment stops at, or 0 when it read the whole table.
    long long espera() {
        std::unique_lock<std::mutex> trava(m);
        cv.wait(trava, [&] { return respondida; });
        return fimDaTabela ? 0 : linha;
    }
};

// Reads the table in `leitores` stretches at once, the first through `conexao`, the others
// through attachments of their own; `aoPedido`: the first one starts once it is asked where to
// stop, so that even a small table is read in stretches. Empty when the stretches cannot be
// read or do not join: the caller then reads the table whole.
// With a filtered reading the count also gives MAX(DATAE) of every posting: `ultimaDeTodos`,
// when the count was made.
std::vector<Parcial> leEmTrechos(db::Connection &conexao, const Leitura &leitura, int leitores,
                                 bool aoPedido, std::optional<QVariant> &ultimaDeTodos) {
    std::promise<std::vector<long long>> planoPrometido;
    std::shared_future<std::vector<long long>> plano = planoPrometido.get_future().share();
    std::atomic<bool> desiste{false};
    Parada parada;
    std::vector<Parcial> partes(static_cast<size_t>(leitores));
    std::vector<std::exception_ptr> falhas(static_cast<size_t>(leitores));
    const db::ConnectionParams parametros = conexao.params();

    // Whatever happens, every helper learns its stretch (none, after a failure).
    const auto semPlano = [&] {
        parada.naoPede();
        try {
            planoPrometido.set_value({});
        } catch (const std::future_error &) {
            // the plan was made already
        }
    };
    // The first helper counts the rows, asks the first attachment to stop where the stretches
    // come out even, and gives every helper its stretch once the answer comes.
    const auto planeja = [&](db::Connection &propria) {
        try {
            const db::QueryResult contagem = propria.query(leitura.contagem());
            long long linhas = contagem.rows[0][0].toLongLong();
            double pulo = kPuloSemFiltro;
            if (leitura.filtrada()) {
                const long long todas = linhas;
                linhas = contagem.rows[0][1].toLongLong();
                ultimaDeTodos = contagem.rows[0][2];
                pulo = puloComFiltro(
                    todas > 0 ? static_cast<double>(linhas) / static_cast<double>(todas) : 1.0);
            }
            ProgressoTrabalho::defineTotal(linhas);
            std::vector<long long> fins =
                fimDosTrechos(linhas, parada.lidas.load(std::memory_order_relaxed), leitores, pulo);
            // The first attachment alone is done sooner: the others would pass over the whole
            // table to reach what is left (a filter that keeps few rows).
            if (!aoPedido && fins.front() >= linhas) {
                semPlano();
                return;
            }
            parada.pede(std::max(1LL, fins.front()));
            const long long ate = parada.espera();
            if (ate == 0) {
                semPlano();
                return;
            }
            fins.front() = ate;
            for (size_t i = 1; i + 1 < fins.size(); ++i)
                fins[i] = std::max(fins[i], fins[i - 1]);
            planoPrometido.set_value(fins);
        } catch (...) {
            semPlano();
            throw;
        }
    };

    std::vector<std::thread> ajudantes;
    struct Junta {
        std::vector<std::thread> &threads;
        ~Junta() {
            for (std::thread &t : threads)
                if (t.joinable())
                    t.join();
        }
    } junta{ajudantes};
    try {
        // The attachments' threads leave the termination signals to the program's own.
        const proc::TerminationSignalsKeptAway semSinais;
        for (int i = 1; i < leitores; ++i) {
            ajudantes.emplace_back([&, i] {
                try {
                    db::Connection propria;
                    propria.open(parametros);
                    if (i == 1)
                        planeja(propria);
                    const std::vector<long long> fins = plano.get();
                    if (fins.empty())
                        return;
                    const long long primeira = fins[static_cast<size_t>(i - 1)];
                    const long long ultima = fins[static_cast<size_t>(i)];
                    if (primeira < 1 || (ultima != 0 && ultima <= primeira))
                        return;
                    Parcial &parte = partes[static_cast<size_t>(i)];
                    parte.planejado = true;
                    leitura.le(propria, leitura.sql(primeira, ultima), parte, true, &desiste);
                } catch (...) {
                    falhas[static_cast<size_t>(i)] = std::current_exception();
                    desiste = true;
                    if (i == 1)
                        semPlano();
                }
            });
        }
    } catch (const std::system_error &) {
        // No thread to be had: the table is read whole.
        desiste = true;
        semPlano();
        return {};
    }

    bool fimDaTabela = false;
    try {
        if (aoPedido)
            parada.esperaPedido();
        long long ate = 0;
        fimDaTabela =
            leitura.le(conexao, leitura.sql(), partes[0], false, &desiste, [&](long long lidas) {
                parada.lidas.store(lidas, std::memory_order_relaxed);
                if (ate == 0) {
                    const long long pedida = parada.pedida.load(std::memory_order_relaxed);
                    if (pedida == 0)
                        return true;
                    ate = std::max(pedida, lidas);
                    parada.responde(ate, false);
                }
                return lidas < ate;
            });
        // Read to its end before the answer, or after it when rows went away meanwhile: the
        // first stretch is the whole table.
        if (fimDaTabela)
            parada.responde(partes[0].lancamentos, true);
    } catch (...) {
        desiste = true;
        parada.responde(0, true);
        throw;
    }
    for (std::thread &t : ajudantes)
        t.join();

    // A program being ended, or a host that went away, fails the print; any other trouble of a
    // helper's attachment leaves the table to be read whole.
    for (const std::exception_ptr &falha : falhas) {
        if (!falha)
            continue;
        try {
            std::rethrow_exception(falha);
        } catch (const db::DbError &e) {
            if (e.cancelled() || e.connectionLost())
                throw;
        } catch (const std::overflow_error &) {
            throw;
        } catch (...) {
        }
        if (!fimDaTabela)
            return {};
    }
    if (fimDaTabela) {
        partes.resize(1);
        return partes;
    }
    // Each stretch starts with the last row of the one before: the stretches then cover every
    // record number once, each as its attachment saw the table.
    std::optional<quint64> ate = partes[0].ultimoRegistro;
    if (!ate || !partes[0].crescente)
        return {};
    for (size_t i = 1; i < partes.size(); ++i) {
        const Parcial &p = partes[i];
        if (!p.planejado && i + 1 < partes.size())
            continue; // planned empty: the next stretch starts where this one would have
        if (!p.anterior || *p.anterior != *ate || !p.crescente)
            return {};
        if (p.ultimoRegistro)
            ate = p.ultimoRegistro;
    }
    return partes;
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

const QStringList &AgregadoLancamentos::colunasChave() {
    static const QStringList colunas = {
        QStringLiteral("BALCO"),     QStringLiteral("CODRE"),      QStringLiteral("MES"),
        QStringLiteral("IE"),        QStringLiteral("UG"),         QStringLiteral("CONTA"),
        QStringLiteral("FONGRUPO"),  QStringLiteral("VINGRUPO"),   QStringLiteral("VINCODIGO"),
        QStringLiteral("FICHA_DES"), QStringLiteral("PKEMP"),      QStringLiteral("CDCATEC"),
        QStringLiteral("CDFUNCAO"),  QStringLiteral("CDSUBFUNCAO")};
    return colunas;
}

int AgregadoLancamentos::leitoresDaMaquina() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
}

AgregadoLancamentos::AgregadoLancamentos(db::Connection &conexao, QList<QDate> datas, int leitores,
                                         QStringList colunas, QStringList contas) {
    std::sort(datas.begin(), datas.end());
    datas.erase(std::unique(datas.begin(), datas.end()), datas.end());
    datas.removeIf([](const QDate &d) { return !d.isValid(); });
    m_datas = datas;
    if (colunas.isEmpty())
        colunas = colunasChave();
    m_colunasLidas = colunas;
    m_contasLidas = contas;
    const QString filtro = filtroDasContas(contas);
    ProgressoTrabalho::etapa(QStringLiteral("Lendo os lançamentos"));

    const bool escolhidos = leitores > 0;
    if (leitores == 0)
        leitores = leitoresDaMaquina() > 1 && tabelaGrande(conexao) ? leitoresDaMaquina() : 1;
    std::vector<Parcial> partes;
    std::optional<QVariant> ultimaDeTodos;
    if (leitores > 1) {
        const Leitura emTrechos(m_datas, colunas, filtro, true);
        partes = leEmTrechos(conexao, emTrechos, leitores, escolhidos, ultimaDeTodos);
    }
    if (partes.empty()) {
        const Leitura inteira(m_datas, colunas, filtro, false);
        partes.resize(1);
        inteira.le(conexao, inteira.sql(), partes[0], false);
    }
    m_leiturasUsadas = static_cast<int>(partes.size());

    // The month column (CHAR(2), compared as text with the months of the print's dates) is
    // kept by its class too; the database classes each month value read, with the column's
    // own comparison rules, and the class's first value read stands for it.
    for (const QDate &d : m_datas)
        m_meses.append(d.toString(QStringLiteral("MM")));
    std::sort(m_meses.begin(), m_meses.end());
    m_meses.erase(std::unique(m_meses.begin(), m_meses.end()), m_meses.end());
    const auto colMes = colunasChave().indexOf(QStringLiteral("MES"));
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
    std::unordered_map<std::string, size_t> posicao;
    std::vector<Somas> somas;
    db::TimestampParts ultima;
    bool temUltima = false;
    std::string chave;
    for (const Parcial &p : partes) {
        if (m_colunas.isEmpty())
            m_colunas = p.colunas;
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
        if (!ultimaDeTodos)
            ultimaDeTodos =
                conexao.query(QStringLiteral("SELECT MAX(DATAE) FROM CONDIA_TCE")).rows[0][0];
        m_ultimaData = *ultimaDeTodos;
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
