#include "engine/leitura_em_trechos.h"

#include "host/progresso_trabalho.h"
#include "platform/db/db_error.h"
#include "platform/process/termination_request.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The record number in a RDB$DB_KEY: its low 32 bits little-endian in bytes 4 to 7, the high
// byte in byte 2. Rows of a table read in storage order come in increasing record numbers.
std::optional<quint64> numeroDoRegistro(QByteArrayView chave) {
    if (chave.size() != 8)
        return std::nullopt;
    const auto b = [&](int i) { return static_cast<quint64>(static_cast<uchar>(chave[i])); };
    return (b(2) << 32) | (b(7) << 24) | (b(6) << 16) | (b(5) << 8) | b(4);
}

// Skipping a row costs about a tenth of reading it (measured on a million postings). With a
// filter, skipping one of the rows kept means passing over the others too, each tested against
// the filter (about 1.7 times the plain pass), while reading one adds the same handing over as
// before: for a share `mantidas` of the rows kept, a skip costs 1.7 / (1.7 + 9 * mantidas) of
// a read.
constexpr double kPuloSemFiltro = 0.1;
double puloComFiltro(double mantidas) {
    constexpr double kPassagemComFiltro = 1.7;
    return kPassagemComFiltro / (kPassagemComFiltro + 9.0 * std::max(mantidas, 1e-9));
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

bool tabelaGrande(db::Connection &conexao, const QString &tabela, int paginas) {
    try {
        const db::QueryResult r =
            conexao.query(QStringLiteral("SELECT COUNT(*) FROM RDB$PAGES P JOIN RDB$RELATIONS R "
                                         "ON R.RDB$RELATION_ID = P.RDB$RELATION_ID "
                                         "WHERE R.RDB$RELATION_NAME = ? AND P.RDB$PAGE_TYPE = 4"),
                          {tabela});
        return !r.isEmpty() && r.rows[0][0].toLongLong() >= paginas;
    } catch (const db::DbError &e) {
        if (e.cancelled() || e.connectionLost())
            throw;
        return false;
    }
}

// The texts of the reading: whole, or a stretch with the record number as its last column.
class Consultas {
public:
    explicit Consultas(const TabelaLida &t) : m_t(t) {}
    db::Connection *conexaoDaContagem() const { return m_t.conexaoDaContagem; }

    bool filtrada() const { return !m_t.filtro.isEmpty(); }
    int colunaRegistro(const db::RowView &r) const { return r.size() - 1; }

    QString inteira() const { return selecao(QString()); }
    // The table from row `primeira` (1 = the first; a later one is the row before the stretch,
    // read for its record number only) to row `ultima`, or to the end with 0.
    QString trecho(long long primeira = 1, long long ultima = 0) const {
        QString s = selecao(QStringLiteral(", RDB$DB_KEY"));
        if (primeira > 1)
            s += QStringLiteral(" OFFSET ") + QString::number(primeira - 1) +
                 QStringLiteral(" ROWS");
        if (ultima > 0)
            s += QStringLiteral(" FETCH NEXT ") + QString::number(ultima - primeira + 1) +
                 QStringLiteral(" ROWS ONLY");
        return s;
    }
    // The rows the stretches are cut from (with a filter, every row and then those it keeps),
    // and the summary aggregates.
    QString contagem() const {
        QString s = QStringLiteral("SELECT COUNT(*)");
        if (filtrada())
            s += QStringLiteral(", COUNT(CASE WHEN ") + m_t.filtro + QStringLiteral(" THEN 1 END)");
        if (!m_t.resumo.isEmpty())
            s += QStringLiteral(", ") + m_t.resumo;
        return s + QStringLiteral(" FROM ") + m_t.tabela;
    }
    int colunasDaContagem() const { return filtrada() ? 2 : 1; }

private:
    QString selecao(const QString &extra) const {
        return QStringLiteral("SELECT ") + m_t.colunas + extra + QStringLiteral(" FROM ") +
               m_t.tabela + (filtrada() ? QStringLiteral(" WHERE ") + m_t.filtro : QString());
    }
    const TabelaLida &m_t;
};

// Where a stretch's record numbers stand: the row before it (read, not handed on), the last
// row handed on, and whether they all came in increasing order.
struct Registros {
    std::optional<quint64> anterior;
    std::optional<quint64> ultimo;
    bool crescente = true;
    bool planejado = false; // a stretch the plan gave rows to
    long long linhas = 0;
    QList<db::Column> colunas;
};

// Reads `sql` through `conexao` into stretch `i`; with `comAnterior` the first row only gives
// its record number. `continua`, given the rows handed on so far after each one, may stop the
// reading; the return tells whether the table was read to its end.
bool leTrecho(db::Connection &conexao, const Consultas &consultas, const QString &sql, int i,
              Registros &reg, bool comAnterior,
              const std::function<void(int, const db::RowView &)> &linha,
              const std::atomic<bool> *desiste = nullptr,
              const std::function<bool(long long)> &continua = {}) {
    bool primeira = comAnterior;
    bool parou = false;
    db::Statement leitura(conexao, sql);
    reg.colunas = leitura.stream({}, [&](const db::RowView &r) {
        if (desiste && desiste->load(std::memory_order_relaxed)) {
            parou = true;
            return false;
        }
        const std::optional<quint64> registro =
            numeroDoRegistro(r.bytes(consultas.colunaRegistro(r)));
        const std::optional<quint64> antes = reg.ultimo ? reg.ultimo : reg.anterior;
        if (!registro || (antes && *registro <= *antes))
            reg.crescente = false;
        if (primeira) {
            primeira = false;
            reg.anterior = registro;
            return true;
        }
        reg.ultimo = registro;
        ++reg.linhas;
        linha(i, r);
        if (continua && !continua(reg.linhas)) {
            parou = true;
            return false;
        }
        return true;
    });
    return !parou;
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
// through attachments of their own; with `esperaAntes` the first one waits for the plan before
// that row (0: even a small table is read in stretches). 0 when the stretches cannot be read or
// do not join (the caller then reads the table whole), else the stretches used.
int leEmTrechos(db::Connection &conexao, const Consultas &consultas, int leitores,
                std::optional<long long> esperaAntes, std::optional<QVariantList> &resumo,
                QList<db::Column> &colunas,
                const std::function<void(int, const db::RowView &)> &linha) {
    std::promise<std::vector<long long>> planoPrometido;
    std::shared_future<std::vector<long long>> plano = planoPrometido.get_future().share();
    std::atomic<bool> desiste{false};
    Parada parada;
    std::vector<Registros> trechos(static_cast<size_t>(leitores));
    std::vector<std::exception_ptr> falhas(static_cast<size_t>(leitores));
    const db::ConnectionParams parametros = conexao.params();
    const bool aoPedido = esperaAntes && *esperaAntes == 0;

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
            const db::QueryResult contagem = propria.query(consultas.contagem());
            long long linhas = contagem.rows[0][0].toLongLong();
            double pulo = kPuloSemFiltro;
            if (consultas.filtrada()) {
                const long long todas = linhas;
                linhas = contagem.rows[0][1].toLongLong();
                pulo = puloComFiltro(
                    todas > 0 ? static_cast<double>(linhas) / static_cast<double>(todas) : 1.0);
            }
            resumo = contagem.rows[0].mid(consultas.colunasDaContagem());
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
                        planeja(consultas.conexaoDaContagem() ? *consultas.conexaoDaContagem()
                                                              : propria);
                    const std::vector<long long> fins = plano.get();
                    if (fins.empty())
                        return;
                    const long long primeira = fins[static_cast<size_t>(i - 1)];
                    const long long ultima = fins[static_cast<size_t>(i)];
                    if (primeira < 1 || (ultima != 0 && ultima <= primeira))
                        return;
                    Registros &trecho = trechos[static_cast<size_t>(i)];
                    trecho.planejado = true;
                    leTrecho(propria, consultas, consultas.trecho(primeira, ultima), i, trecho,
                             true, linha, &desiste);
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
        return 0;
    }

    bool fimDaTabela = false;
    try {
        if (aoPedido)
            parada.esperaPedido();
        long long ate = 0;
        fimDaTabela = leTrecho(conexao, consultas, consultas.trecho(), 0, trechos[0], false, linha,
                               &desiste, [&](long long lidas) {
                                   parada.lidas.store(lidas, std::memory_order_relaxed);
                                   if (esperaAntes && lidas == *esperaAntes)
                                       parada.esperaPedido();
                                   if (ate == 0) {
                                       const long long pedida =
                                           parada.pedida.load(std::memory_order_relaxed);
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
            parada.responde(trechos[0].linhas, true);
    } catch (...) {
        desiste = true;
        parada.responde(0, true);
        throw;
    }
    for (std::thread &t : ajudantes)
        t.join();
    colunas = trechos[0].colunas;

    // A program being ended, or a host that went away, fails the reading; any other trouble of
    // a helper's attachment leaves the table to be read whole.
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
            return 0;
    }
    if (fimDaTabela)
        return 1;
    // Each stretch starts with the last row of the one before: the stretches then cover every
    // record number once, each as its attachment saw the table.
    std::optional<quint64> ate = trechos[0].ultimo;
    if (!ate || !trechos[0].crescente)
        return 0;
    for (size_t i = 1; i < trechos.size(); ++i) {
        const Registros &t = trechos[i];
        if (!t.planejado && i + 1 < trechos.size())
            continue; // planned empty: the next stretch starts where this one would have
        if (!t.anterior || *t.anterior != *ate || !t.crescente)
            return 0;
        if (t.ultimo)
            ate = t.ultimo;
    }
    return leitores;
}

} // namespace

int LeitoresDaMaquina() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
}

ResultadoLeitura LeTabela(db::Connection &conexao, const TabelaLida &tabela,
                          const OpcoesLeitura &opcoes, const std::function<void(int)> &inicio,
                          const std::function<void(int, const db::RowView &)> &linha) {
    const Consultas consultas(tabela);
    ResultadoLeitura r;
    int leitores = opcoes.leitores;
    std::optional<long long> esperaAntes = opcoes.planoAntesDaLinha;
    if (leitores > 0) {
        if (!esperaAntes)
            esperaAntes = 0;
    } else {
        leitores = opcoes.trechos && LeitoresDaMaquina() > 1 &&
                           tabelaGrande(conexao, tabela.tabela, opcoes.paginasParaDividir)
                       ? LeitoresDaMaquina()
                       : 1;
    }
    if (leitores > 1) {
        inicio(leitores);
        r.trechos =
            leEmTrechos(conexao, consultas, leitores, esperaAntes, r.resumo, r.colunas, linha);
        if (r.trechos > 0)
            return r;
    }
    inicio(1);
    r.trechos = 1;
    db::Statement leitura(conexao, consultas.inteira());
    r.colunas = leitura.stream({}, [&](const db::RowView &row) {
        linha(0, row);
        return true;
    });
    return r;
}
