#include "engine/somas_diarias.h"

#include "host/progresso_trabalho.h"
#include "platform/db/db_error.h"
#include "platform/db/numeric.h"
#include "platform/process/termination_request.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>

#include <algorithm>
#include <functional>
#include <future>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

// Heterogeneous lookup: the key of each row is built in one reused buffer and looked up
// without copying it; only a new combination is stored.
struct HashTexto {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using IndiceTexto = std::unordered_map<std::string, size_t, HashTexto, std::equal_to<>>;

void soma(qint64 &total, qint64 parcela) {
    if (__builtin_add_overflow(total, parcela, &total))
        throw std::overflow_error("soma dos lançamentos fora do alcance");
}

void junta(SomasDiarias::Dia &total, const SomasDiarias::Dia &parcela) {
    total.temDebito = total.temDebito || parcela.temDebito;
    total.temCredito = total.temCredito || parcela.temCredito;
    soma(total.debito, parcela.debito);
    soma(total.credito, parcela.credito);
    total.lancamentos += parcela.lancamentos;
}

bool depois(const db::TimestampParts &a, const db::TimestampParts &b) {
    return a.julianDay > b.julianDay || (a.julianDay == b.julianDay && a.fraction > b.fraction);
}

// The day and midnight of a row's DATAE, as the bytes that follow its key.
void acrescentaDia(std::string &buffer, qint32 dia, bool meiaNoite) {
    buffer.append(reinterpret_cast<const char *>(&dia), sizeof dia);
    buffer.push_back(meiaNoite ? '\1' : '\0');
}

// The place of each (combination, day) in a stretch's days: open addressing over one array, a
// lookup costing one cache line where a node-based map costs several (every posting looks one
// up, and a year has hundreds of thousands of them).
class IndiceDias {
public:
    IndiceDias() : m_posicoes(1024, kVazia) {}
    // The place of `chave`, `nova` (then stored) when it has none.
    quint32 procura(quint64 chave, quint32 nova, bool &encontrada) {
        if (2 * (m_usadas + 1) > m_posicoes.size())
            cresce();
        size_t i = espalha(chave) & (m_posicoes.size() - 1);
        while (m_posicoes[i].valor != kVazia.valor) {
            if (m_posicoes[i].chave == chave) {
                encontrada = true;
                return m_posicoes[i].valor;
            }
            i = (i + 1) & (m_posicoes.size() - 1);
        }
        m_posicoes[i] = {chave, nova};
        ++m_usadas;
        encontrada = false;
        return nova;
    }

private:
    struct Posicao {
        quint64 chave;
        quint32 valor;
    };
    static constexpr Posicao kVazia{0, UINT32_MAX};
    static size_t espalha(quint64 x) {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }
    void cresce() {
        std::vector<Posicao> antigas(m_posicoes.size() * 2, kVazia);
        antigas.swap(m_posicoes);
        m_usadas = 0;
        bool encontrada = false;
        for (const Posicao &p : antigas)
            if (p.valor != kVazia.valor)
                procura(p.chave, p.valor, encontrada);
    }
    std::vector<Posicao> m_posicoes;
    size_t m_usadas = 0;
};

// One stretch's sums, in the order its combinations and days first came.
struct Parcial {
    IndiceTexto indiceChaves;
    std::vector<std::string> bytesChaves;
    size_t ultimaChave = SIZE_MAX; // consecutive postings often share their combination
    QList<SomasDiarias::Chave> chaves;
    IndiceDias indiceDias;
    std::vector<SomasDiarias::Dia> dias;
    VersoesLancamentos versoes;
    db::TimestampParts ultima;
    bool temUltima = false;
    long long lancamentos = 0;
    std::string buffer;
};

// The layout of the rows read and how one row goes into a stretch's sums.
class Leitura {
public:
    explicit Leitura(const QStringList &lidas) {
        const QStringList &chave = PlanoDeLeitura::colunasChave();
        for (qsizetype k = 0; k < chave.size(); ++k) {
            const int posicao =
                lidas.contains(chave[k]) ? static_cast<int>(m_selecionadas.size()) : -1;
            m_posicaoNaLeitura.push_back(posicao);
            if (posicao < 0)
                continue;
            m_selecionadas << chave[k];
            m_lidas.push_back(posicao);
        }
        m_n = static_cast<int>(m_selecionadas.size());
    }

    // The columns of the reading: the key columns read, the date, the two amounts and the
    // record's version.
    QString colunas() const {
        return (m_selecionadas + QStringList{QStringLiteral("DATAE"), QStringLiteral("DEBIT"),
                                             QStringLiteral("CREDI"),
                                             QStringLiteral("RDB$RECORD_VERSION")})
            .join(QStringLiteral(", "));
    }

    void acumula(const db::RowView &r, Parcial &p) const {
        ++p.lancamentos;
        p.versoes.acumula(r.integer(m_n + 3));
        std::string &buffer = p.buffer;
        buffer.clear();
        r.appendStored(buffer, m_lidas);
        const size_t tamanhoChave = buffer.size();
        qint32 dia = SomasDiarias::kSemData;
        bool meiaNoite = false;
        if (!r.isNull(m_n)) {
            const db::TimestampParts t = r.timestamp(m_n);
            dia = static_cast<qint32>(t.julianDay);
            meiaNoite = t.fraction == 0;
            if (!p.temUltima || depois(t, p.ultima)) {
                p.ultima = t;
                p.temUltima = true;
            }
        }
        // The combination, then its day: the days of the year are many times the combinations.
        const quint32 k = static_cast<quint32>(chave(r, p, tamanhoChave));
        const quint64 diaDaChave =
            (quint64(k) << 33) | (quint64(quint32(dia)) << 1) | quint64(meiaNoite ? 1 : 0);
        bool encontrada = false;
        const quint32 posicao =
            p.indiceDias.procura(diaDaChave, static_cast<quint32>(p.dias.size()), encontrada);
        if (!encontrada) {
            SomasDiarias::Dia novo;
            novo.chave = k;
            novo.dia = dia;
            novo.meiaNoite = meiaNoite;
            p.dias.push_back(novo);
        }
        SomasDiarias::Dia &s = p.dias[posicao];
        ++s.lancamentos;
        if (!r.isNull(m_n + 1)) {
            s.temDebito = true;
            soma(s.debito, r.integer(m_n + 1));
        }
        if (!r.isNull(m_n + 2)) {
            s.temCredito = true;
            soma(s.credito, r.integer(m_n + 2));
        }
    }

private:
    // The stretch's combination of the row's key (the first `tamanho` bytes of the buffer),
    // kept with its values and each column's bytes when new.
    size_t chave(const db::RowView &r, Parcial &p, size_t tamanho) const {
        const std::string_view bytes(p.buffer.data(), tamanho);
        if (p.ultimaChave < p.bytesChaves.size() && p.bytesChaves[p.ultimaChave] == bytes)
            return p.ultimaChave;
        const auto it = p.indiceChaves.find(bytes);
        if (it != p.indiceChaves.end())
            return p.ultimaChave = it->second;
        SomasDiarias::Chave nova;
        for (const int posicao : m_posicaoNaLeitura) {
            nova.valores.append(posicao < 0 ? QVariant() : r.value(posicao));
            std::string coluna;
            if (posicao >= 0)
                r.appendStored(coluna, {posicao});
            nova.bytes.push_back(std::move(coluna));
        }
        p.chaves.append(std::move(nova));
        p.bytesChaves.emplace_back(bytes);
        p.ultimaChave = p.chaves.size() - 1;
        return p.indiceChaves.emplace(std::string(bytes), p.chaves.size() - 1).first->second;
    }

    QStringList m_selecionadas;
    int m_n = 0;
    std::vector<int> m_posicaoNaLeitura; // per key column, its place in the row read or -1
    std::vector<int> m_lidas;
};

// Values of the few types the key columns and dates take, written and read back exactly.
enum class Tipo : quint8 { Nulo, Inteiro, Real, Texto, Data, Hora, DataHora, Numerico, Logico };

bool gravaValor(QDataStream &s, const QVariant &v) {
    if (v.isNull()) {
        s << quint8(Tipo::Nulo);
        return true;
    }
    const QMetaType tipo = v.metaType();
    if (tipo == QMetaType::fromType<db::Numeric>()) {
        const auto n = v.value<db::Numeric>();
        s << quint8(Tipo::Numerico) << qint64(n.scaled) << qint32(n.scale);
    } else if (tipo.id() == QMetaType::LongLong) {
        s << quint8(Tipo::Inteiro) << v.toLongLong();
    } else if (tipo.id() == QMetaType::Double) {
        s << quint8(Tipo::Real) << v.toDouble();
    } else if (tipo.id() == QMetaType::QString) {
        s << quint8(Tipo::Texto) << v.toString();
    } else if (tipo.id() == QMetaType::QDate) {
        s << quint8(Tipo::Data) << qint64(v.toDate().toJulianDay());
    } else if (tipo.id() == QMetaType::QTime) {
        s << quint8(Tipo::Hora) << qint32(v.toTime().msecsSinceStartOfDay());
    } else if (tipo.id() == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        s << quint8(Tipo::DataHora) << qint64(t.date().toJulianDay())
          << qint32(t.time().msecsSinceStartOfDay()) << qint32(t.timeSpec());
    } else if (tipo.id() == QMetaType::Bool) {
        s << quint8(Tipo::Logico) << v.toBool();
    } else {
        return false;
    }
    return true;
}

bool leValor(QDataStream &s, QVariant &v) {
    quint8 t = 0;
    s >> t;
    switch (static_cast<Tipo>(t)) {
    case Tipo::Nulo:
        v = QVariant();
        return true;
    case Tipo::Inteiro: {
        qint64 i = 0;
        s >> i;
        v = QVariant(static_cast<qlonglong>(i));
        return true;
    }
    case Tipo::Real: {
        double d = 0;
        s >> d;
        v = d;
        return true;
    }
    case Tipo::Texto: {
        QString texto;
        s >> texto;
        v = texto;
        return true;
    }
    case Tipo::Data: {
        qint64 dia = 0;
        s >> dia;
        v = QDate::fromJulianDay(dia);
        return true;
    }
    case Tipo::Hora: {
        qint32 ms = 0;
        s >> ms;
        v = QTime::fromMSecsSinceStartOfDay(ms);
        return true;
    }
    case Tipo::DataHora: {
        qint64 dia = 0;
        qint32 ms = 0, fuso = 0;
        s >> dia >> ms >> fuso;
        v = QDateTime(QDate::fromJulianDay(dia), QTime::fromMSecsSinceStartOfDay(ms),
                      static_cast<Qt::TimeSpec>(fuso));
        return true;
    }
    case Tipo::Numerico: {
        qint64 n = 0;
        qint32 escala = 0;
        s >> n >> escala;
        v = QVariant::fromValue(db::Numeric{n, escala});
        return true;
    }
    case Tipo::Logico: {
        bool b = false;
        s >> b;
        v = b;
        return true;
    }
    }
    return false;
}

const char kMarca[] = "NORV-ENSINO SOMAS DIARIAS";
// Changes whenever what the file holds or how it is read changes.
constexpr quint32 kFormato = 2;
constexpr qsizetype kTamanhoResumo = 32; // SHA-256
constexpr long long kLoteProgresso = 4096;

// A snapshot of the database on an attachment of its own, started now; null when no
// attachment can be had (a server limiting them).
std::unique_ptr<db::Connection> instantaneo(db::Connection &host) {
    auto c = std::make_unique<db::Connection>();
    try {
        c->open(host.params());
        c->startSnapshot();
    } catch (const db::DbError &e) {
        if (e.cancelled() || e.connectionLost())
            throw;
        return nullptr;
    }
    return c;
}

} // namespace

QString FiltroDasContas(const QStringList &contas) {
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

SomasDiarias::SomasDiarias(db::Connection &host, const PlanoDeLeitura &forma,
                           const OpcoesLeitura &opcoes) {
    m_forma.colunas = forma.colunas;
    m_forma.contas = forma.contas;
    const QString filtro = FiltroDasContas(m_forma.contas);

    // Sums of some accounts are vouched for by every posting as they stood before the reading
    // (geral()): a snapshot started now gives their record versions and last date.
    const std::unique_ptr<db::Connection> antes = filtro.isEmpty() ? nullptr : instantaneo(host);
    ProgressoTrabalho::etapa(QStringLiteral("Lendo os lançamentos"));
    const Leitura leitura(m_forma.colunas);
    std::vector<Parcial> partes;
    TabelaLida tabela{leitura.colunas(), QStringLiteral("CONDIA_TCE"), filtro, QString()};
    // With the accounts filtered the reading no longer sees every posting: the count that plans
    // the stretches gives the last posting's date of them all, and, made on the snapshot, their
    // record versions.
    if (!filtro.isEmpty())
        tabela.resumo = QStringLiteral("MAX(DATAE)");
    if (antes) {
        tabela.resumo += QStringLiteral(", ") + VersoesLancamentos::agregados();
        tabela.conexaoDaContagem = antes.get();
    }
    const ResultadoLeitura lida = LeTabela(
        host, tabela, opcoes,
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
    m_leiturasUsadas = static_cast<int>(partes.size());

    // The stretches' sums joined in table order: a combination and a day stand where they first
    // came, as one reading of the whole table has them.
    IndiceTexto indiceChaves, indiceDias;
    std::string chave;
    db::TimestampParts ultima;
    bool temUltima = false;
    for (Parcial &p : partes) {
        m_lancamentos += p.lancamentos;
        m_versoes.junta(p.versoes);
        if (p.temUltima && (!temUltima || depois(p.ultima, ultima))) {
            ultima = p.ultima;
            temUltima = true;
        }
        std::vector<quint32> global(p.bytesChaves.size());
        for (size_t i = 0; i < p.bytesChaves.size(); ++i) {
            const auto [it, nova] = indiceChaves.try_emplace(p.bytesChaves[i], m_chaves.size());
            if (nova)
                m_chaves.append(std::move(p.chaves[static_cast<qsizetype>(i)]));
            global[i] = static_cast<quint32>(it->second);
        }
        for (Dia d : p.dias) {
            d.chave = global[d.chave];
            chave.assign(reinterpret_cast<const char *>(&d.chave), sizeof d.chave);
            acrescentaDia(chave, d.dia, d.meiaNoite);
            const auto [it, novo] = indiceDias.try_emplace(chave, m_dias.size());
            if (novo)
                m_dias.push_back(d);
            else
                junta(m_dias[it->second], d);
        }
        p = Parcial();
    }

    if (!filtro.isEmpty()) {
        // The last posting of the year, whatever its account; with the snapshot (the count was
        // made on it), every posting's versions. Without the count, the snapshot answers the
        // same aggregates itself.
        std::optional<QVariantList> todos = lida.resumo;
        if (!todos && antes) {
            try {
                todos = antes
                            ->query(QStringLiteral("SELECT ") + tabela.resumo +
                                    QStringLiteral(" FROM CONDIA_TCE"))
                            .rows[0];
            } catch (const db::DbError &e) {
                if (e.cancelled() || e.connectionLost())
                    throw;
            }
        }
        if (todos && antes)
            m_geral = Estado{VersoesLancamentos::de(*todos, 1), todos->value(0)};
        m_ultimaData =
            todos ? todos->value(0)
                  : host.query(QStringLiteral("SELECT MAX(DATAE) FROM CONDIA_TCE")).rows[0][0];
    } else if (temUltima) {
        // As the database layer decodes a timestamp: milliseconds, no time zone (UTC).
        const quint32 ms = ultima.fraction / 10;
        m_ultimaData = QDateTime(QDate::fromJulianDay(ultima.julianDay),
                                 QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
    }
    for (const db::Column &c : lida.colunas) {
        if (c.name == QStringLiteral("DEBIT"))
            m_escalaDebito = c.scale;
        else if (c.name == QStringLiteral("CREDI"))
            m_escalaCredito = c.scale;
    }
    if (filtro.isEmpty())
        m_geral = Estado{m_versoes, m_ultimaData};
}

VersoesLancamentos SomasDiarias::versoesGerais(db::Connection &host) {
    return VersoesLancamentos::de(host.query(QStringLiteral("SELECT ") +
                                             VersoesLancamentos::agregados() +
                                             QStringLiteral(" FROM CONDIA_TCE"))
                                      .rows[0]);
}

bool SomasDiarias::cobre(const PlanoDeLeitura &forma, const PlanoDeLeitura &plano) {
    for (const QString &c : plano.colunas)
        if (!forma.colunas.contains(c))
            return false;
    if (forma.contas.isEmpty())
        return true;
    if (plano.contas.isEmpty())
        return false;
    return std::all_of(plano.contas.begin(), plano.contas.end(), [&](const QString &conta) {
        return std::any_of(forma.contas.begin(), forma.contas.end(),
                           [&](const QString &lida) { return conta.startsWith(lida); });
    });
}

SomasDiarias::Estado SomasDiarias::estadoAtual(db::Connection &host) const {
    const QString filtro = FiltroDasContas(m_forma.contas);
    const QString sql = QStringLiteral("SELECT ") + VersoesLancamentos::agregados() +
                        QStringLiteral(", ") +
                        (filtro.isEmpty() ? QStringLiteral("MAX(DATAE) FROM CONDIA_TCE")
                                          : QStringLiteral("0 FROM CONDIA_TCE WHERE ") + filtro);
    if (filtro.isEmpty()) {
        const db::QueryResult r = host.query(sql);
        return {VersoesLancamentos::de(r.rows[0], 0), r.rows[0][4]};
    }
    // The last posting's date of every account is one more pass, made at once by an
    // attachment of its own on the other processor.
    std::future<QVariant> ultima;
    {
        const proc::TerminationSignalsKeptAway semSinais;
        ultima = std::async(std::launch::async, [parametros = host.params()] {
            db::Connection propria;
            propria.open(parametros);
            return propria.query(QStringLiteral("SELECT MAX(DATAE) FROM CONDIA_TCE")).rows[0][0];
        });
    }
    db::QueryResult r;
    try {
        r = host.query(sql);
    } catch (...) {
        ultima.wait();
        throw;
    }
    return {VersoesLancamentos::de(r.rows[0], 0), ultima.get()};
}

QByteArray SomasDiarias::grava(const QString &identidade) const {
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_0);
        s.writeRawData(kMarca, sizeof kMarca);
        s << kFormato << identidade << m_forma.colunas << m_forma.contas << qint32(m_escalaDebito)
          << qint32(m_escalaCredito) << qint64(m_lancamentos) << qint32(m_leiturasUsadas)
          << m_versoes.linhas << m_versoes.maior << m_versoes.soma << m_versoes.bits;
        if (!gravaValor(s, m_ultimaData))
            return {};
        s << m_geral.has_value();
        if (m_geral) {
            const VersoesLancamentos &v = m_geral->versoes;
            s << v.linhas << v.maior << v.soma << v.bits;
            if (!gravaValor(s, m_geral->ultimaData))
                return {};
        }
        s << quint32(m_chaves.size());
        for (const Chave &c : m_chaves) {
            for (qsizetype k = 0; k < c.valores.size(); ++k) {
                if (!gravaValor(s, c.valores[k]))
                    return {};
                const std::string &b = c.bytes[static_cast<size_t>(k)];
                s << QByteArray(b.data(), static_cast<qsizetype>(b.size()));
            }
        }
        s << quint64(m_dias.size());
        for (const Dia &d : m_dias)
            s << d.chave << d.dia << d.meiaNoite << d.temDebito << d.temCredito << d.debito
              << d.credito << d.lancamentos;
    }
    bytes += QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return bytes;
}

std::shared_ptr<const SomasDiarias> SomasDiarias::de(const QByteArray &bytes,
                                                     const QString &identidade) {
    if (bytes.size() < kTamanhoResumo + qsizetype(sizeof kMarca))
        return nullptr;
    const QByteArray corpo = bytes.first(bytes.size() - kTamanhoResumo);
    if (QCryptographicHash::hash(corpo, QCryptographicHash::Sha256) != bytes.last(kTamanhoResumo))
        return nullptr;
    QDataStream s(corpo);
    s.setVersion(QDataStream::Qt_6_0);
    char marca[sizeof kMarca];
    if (s.readRawData(marca, sizeof marca) != int(sizeof marca) ||
        std::string_view(marca, sizeof marca) != std::string_view(kMarca, sizeof kMarca))
        return nullptr;
    quint32 formato = 0;
    QString deQual;
    s >> formato;
    if (formato != kFormato)
        return nullptr;
    s >> deQual;
    if (deQual != identidade)
        return nullptr;
    std::shared_ptr<SomasDiarias> somas(new SomasDiarias);
    qint32 escalaDebito = 0, escalaCredito = 0, leituras = 0;
    qint64 lancamentos = 0;
    s >> somas->m_forma.colunas >> somas->m_forma.contas >> escalaDebito >> escalaCredito >>
        lancamentos >> leituras >> somas->m_versoes.linhas >> somas->m_versoes.maior >>
        somas->m_versoes.soma >> somas->m_versoes.bits;
    somas->m_escalaDebito = escalaDebito;
    somas->m_escalaCredito = escalaCredito;
    somas->m_lancamentos = lancamentos;
    somas->m_leiturasUsadas = leituras;
    if (!leValor(s, somas->m_ultimaData))
        return nullptr;
    bool temGeral = false;
    s >> temGeral;
    std::optional<Estado> g;
    if (temGeral) {
        g.emplace();
        s >> g->versoes.linhas >> g->versoes.maior >> g->versoes.soma >> g->versoes.bits;
        if (!leValor(s, g->ultimaData))
            return nullptr;
    }
    somas->m_geral = std::move(g);
    const qsizetype colunas = PlanoDeLeitura::colunasChave().size();
    quint32 nChaves = 0;
    s >> nChaves;
    for (quint32 i = 0; i < nChaves && s.status() == QDataStream::Ok; ++i) {
        Chave c;
        for (qsizetype k = 0; k < colunas; ++k) {
            QVariant v;
            QByteArray b;
            if (!leValor(s, v))
                return nullptr;
            s >> b;
            c.valores.append(v);
            c.bytes.emplace_back(b.constData(), static_cast<size_t>(b.size()));
        }
        somas->m_chaves.append(std::move(c));
    }
    quint64 nDias = 0;
    s >> nDias;
    for (quint64 i = 0; i < nDias && s.status() == QDataStream::Ok; ++i) {
        Dia d;
        s >> d.chave >> d.dia >> d.meiaNoite >> d.temDebito >> d.temCredito >> d.debito >>
            d.credito >> d.lancamentos;
        if (d.chave >= nChaves)
            return nullptr;
        somas->m_dias.push_back(d);
    }
    if (s.status() != QDataStream::Ok || !s.atEnd())
        return nullptr;
    return somas;
}
