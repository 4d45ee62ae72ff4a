#include "engine/impressao.h"

#include "engine/base_rascunho.h"
#include "engine/consulta_conjunta.h"
#include "engine/leitura_lancamentos.h"
#include "host/interacao.h"
#include "platform/db/db_error.h"

#include <QSet>

#include <stdexcept>
#include <utility>

namespace {

// The memory's key: the text, and the bound values with their types.
QString chaveMemoria(const QString &sql, const QVariantList &parametros) {
    QString chave = sql;
    for (const QVariant &p : parametros)
        chave += QChar(0) + QString::fromLatin1(p.typeName()) + QLatin1Char(':') + p.toString();
    return chave;
}

// Once per print, since it happens once: the figures stay the host's, but the print takes
// many times longer, and the user should know why.
void avisaCaminhoLento(const QString &motivo) {
    interacao().aviso(QStringLiteral("os lançamentos desta impressão são lidos no banco de dados "
                                     "do sistema, consulta a consulta (mais lento), porque a "
                                     "base temporária de cálculo não pôde ser usada: ") +
                      motivo);
}

// What unwinds a print computed from kept sums the engine's pass then found out of date.
struct LeituraSuperada {};

} // namespace

Impressao::Impressao(db::Connection &conexao, OpcoesImpressao opcoes,
                     std::function<PlanoDeLeitura()> plano)
    : m_conexao(conexao), m_opcoes(std::move(opcoes)), m_plano(std::move(plano)),
      m_estatisticas(m_opcoes.estatisticas ? m_opcoes.estatisticas : &m_proprias) {}

Impressao::Impressao(db::Connection &conexao, std::shared_ptr<LeituraLancamentos> leitura,
                     OpcoesImpressao opcoes)
    : Impressao(conexao, std::move(opcoes)) {
    m_leitura = std::move(leitura);
    if (m_leitura && m_leitura->temBase())
        m_leitura->base().esqueceCadastros();
}

Impressao::~Impressao() = default;

void Impressao::registra(const ConsultaAgrupada &consulta) {
    if (m_opcoes.registro)
        m_opcoes.registro->append(consulta);
}

db::QueryResult Impressao::consultaHost(const QString &sql, const QVariantList &parametros) {
    ++m_estatisticas->enviadas;
    return m_conexao.query(sql, parametros);
}

// The print's reading of the postings (and, with `comBase`, its private database), made now if
// it is not yet; null when the print has none (another path, nothing to read) or it could not
// be made: its queries then go to the host.
LeituraLancamentos *Impressao::garanteLeitura(bool comBase) {
    if (m_opcoes.caminho != CaminhoConsultas::Passagem || m_leituraFalhou)
        return nullptr;
    try {
        if (!m_leitura) {
            const PlanoDeLeitura plano = m_plano ? m_plano() : PlanoDeLeitura();
            if (plano.vazio()) {
                m_leituraFalhou = true; // no query of the print is for the summed postings
                return nullptr;
            }
            ++m_estatisticas->enviadas;
            m_leitura = std::make_shared<LeituraLancamentos>(
                m_conexao, plano, m_opcoes.leitura, m_opcoes.guardadas.get(), m_confirmacaoAdiada);
            if (m_leitura->confirmacaoAdiada())
                ++m_estatisticas->adiadas;
            if (m_leitura->guardada())
                ++m_estatisticas->guardadasUsadas;
            else
                m_estatisticas->leiturasUsadas = m_leitura->leiturasUsadas();
        }
        if (comBase)
            m_leitura->base();
        return m_leitura.get();
    } catch (const LeituraIndisponivel &e) {
        m_motivoSemLeitura = e.motivo();
    } catch (const db::DbError &e) {
        // A program being ended, or a host that went away: that is the print's error too.
        if (e.cancelled() || e.connectionLost())
            throw;
        m_motivoSemLeitura = e.message();
    } catch (const std::overflow_error &) {
        // The host's own sums would overflow too: its queries say so.
        m_motivoSemLeitura = QStringLiteral("uma soma dos lançamentos excede o limite do cálculo");
    }
    m_leituraFalhou = true;
    avisaCaminhoLento(m_motivoSemLeitura);
    return nullptr;
}

db::QueryResult Impressao::responde(const ConsultaAgrupada &consulta, const QString &sql) {
    if (m_opcoes.caminho == CaminhoConsultas::Passagem && consulta.somas) {
        const SomasDaConsulta &somas = *consulta.somas;
        if (m_opcoes.verificacao && !m_opcoes.verificacao(consulta).isEmpty()) {
            ++m_estatisticas->recusadas;
        } else if (LeituraLancamentos *leitura = garanteLeitura(true)) {
            switch (leitura->plano().falta(somas)) {
            case PlanoDeLeitura::Falta::Coluna:
                ++m_estatisticas->comColunaNaoLida;
                break;
            case PlanoDeLeitura::Falta::Conta:
                ++m_estatisticas->foraDasContasLidas;
                break;
            case PlanoDeLeitura::Falta::Data:
                ++m_estatisticas->foraDasDatasLidas;
                break;
            case PlanoDeLeitura::Falta::Nada: {
                QSet<QString> cadastros;
                for (const QString &t : somas.cadastros)
                    cadastros.insert(t);
                try {
                    db::QueryResult r = leitura->base().consulta(consulta.textoNaLeitura(),
                                                                 consulta.parametros, cadastros);
                    ++m_estatisticas->naPassagem;
                    return r;
                } catch (const db::DbError &e) {
                    if (e.cancelled() || e.connectionLost())
                        throw;
                    // An error there (a conversion the host's data makes fail, a table the
                    // private database does not copy) is asked of the host, whose answer or
                    // error is the one the user gets.
                }
                break;
            }
            }
        }
    }
    return consultaHost(sql, consulta.parametros);
}

db::QueryResult Impressao::executa(const ConsultaAgrupada &consulta) {
    registra(consulta);
    const QString sql = consulta.texto();
    const QString chave = chaveMemoria(sql, consulta.parametros);
    const auto it = m_respostas.constFind(chave);
    if (it != m_respostas.constEnd())
        return *it;
    db::QueryResult resultado = responde(consulta, sql);
    m_respostas.insert(chave, resultado);
    return resultado;
}

// With an index on the account column the host answers each filter from the index faster than
// one scan answers them all (measured: 6.0 s against 7.8 s for Statement 1 on a million
// postings; without the index 20.8 s against 9.8 s).
bool Impressao::indiceNaConta() {
    if (!m_indiceNaConta) {
        const db::QueryResult r = consultaHost(QStringLiteral(
            "SELECT COUNT(*) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON "
            "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
            "WHERE I.RDB$RELATION_NAME = 'CONDIA_TCE' AND S.RDB$FIELD_NAME = 'BALCO' "
            "AND S.RDB$FIELD_POSITION = 0 "
            "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0"));
        m_indiceNaConta = !r.isEmpty() && r.rows[0][0].toLongLong() > 0;
    }
    return *m_indiceNaConta;
}

QList<db::QueryResult> Impressao::executaConjunto(const QList<ConsultaAgrupada> &consultas) {
    QList<db::QueryResult> respostas;
    // The queries not answered yet: their place, text and key in the memory.
    QList<int> pendentes;
    QStringList textos, chaves;
    QList<ConsultaAgrupada> restantes;
    for (int i = 0; i < consultas.size(); ++i) {
        registra(consultas[i]);
        const QString sql = consultas[i].texto();
        const QString chave = chaveMemoria(sql, consultas[i].parametros);
        const auto it = m_respostas.constFind(chave);
        respostas.append(it != m_respostas.constEnd() ? *it : db::QueryResult());
        if (it == m_respostas.constEnd()) {
            pendentes.append(i);
            textos.append(sql);
            chaves.append(chave);
            restantes.append(consultas[i]);
        }
    }
    // With a reading of the postings each query costs next to nothing on its own.
    if (m_opcoes.caminho == CaminhoConsultas::Referencia || restantes.size() < 2 ||
        garanteLeitura(true) || !FormaConjunta(restantes) || indiceNaConta()) {
        for (int k = 0; k < restantes.size(); ++k) {
            respostas[pendentes[k]] = responde(restantes[k], textos[k]);
            m_respostas.insert(chaves[k], respostas[pendentes[k]]);
        }
        return respostas;
    }
    const QList<db::QueryResult> separadas =
        SeparaConjunta(consultaHost(ConsultaConjunta(restantes)), restantes);
    for (int k = 0; k < restantes.size(); ++k) {
        respostas[pendentes[k]] = separadas[k];
        m_respostas.insert(chaves[k], separadas[k]);
    }
    return respostas;
}

QVariant Impressao::ultimoLancamento() {
    if (LeituraLancamentos *leitura = garanteLeitura(false))
        return leitura->ultimaData();
    // Remembered as any answer: each statement of a print checks it.
    const QString sql = QStringLiteral("SELECT MAX(DATAE) AS \"DATA\" FROM CONDIA_TCE");
    auto it = m_respostas.constFind(chaveMemoria(sql, {}));
    if (it == m_respostas.constEnd())
        it = m_respostas.insert(chaveMemoria(sql, {}), consultaHost(sql));
    return it->isEmpty() ? QVariant() : it->rows[0][0];
}

void Impressao::exigeLeituraConfirmada() {
    if (m_leitura && !m_leitura->confirmada())
        throw LeituraSuperada();
}

void Impressao::quandoConfirmada(std::function<void()> feito) {
    if (m_confirmacaoAdiada)
        m_quandoConfirmada.append(std::move(feito));
    else
        feito();
}

void Impressao::comLeituraConfirmada(const std::function<void()> &corpo) {
    // Within another's (a statement the print runs inside it), that one confirms.
    if (m_dentroDaConfirmacao) {
        corpo();
        return;
    }
    struct Dentro {
        bool &dentro;
        explicit Dentro(bool &d) : dentro(d) { dentro = true; }
        ~Dentro() { dentro = false; }
    } dentro(m_dentroDaConfirmacao);
    // A print handed a reading, or one that has its own already, waits for nothing new.
    m_confirmacaoAdiada = !m_leitura && !m_leituraFalhou;
    m_quandoConfirmada.clear();
    try {
        corpo();
        exigeLeituraConfirmada();
        m_confirmacaoAdiada = false;
        for (const std::function<void()> &feito : std::exchange(m_quandoConfirmada, {}))
            feito();
        return;
    } catch (const LeituraSuperada &) {
        m_confirmacaoAdiada = false;
    } catch (...) {
        m_confirmacaoAdiada = false;
        m_quandoConfirmada.clear();
        // An error met while kept sums answered is the print's only if they were current.
        if (!m_leitura || m_leitura->confirmada())
            throw;
    }
    m_quandoConfirmada.clear();
    ++m_estatisticas->refeitas;
    m_leitura.reset();
    m_respostas.clear();
    corpo();
}

void Impressao::cadastrosAlterados() {
    m_respostas.clear();
    if (m_leitura && m_leitura->temBase())
        m_leitura->base().esqueceCadastros();
}
