/*
 * Builds one reading of the host's postings. It first checks that CONDIA_TCE has a DATAE column of
 * the expected type, then takes the sums either from LeiturasGuardadas or from a fresh
 * AgregadoLancamentos. It copies the plan, last date and counts out of the aggregate and notes the
 * key columns that mix NULL with blank text. The confirmation of kept sums runs only when
 * confirmada() is called, and its verdict is cached. base() turns the aggregate into a
 * BaseRascunho once and then releases the aggregate, so afterwards only the copied fields remain
 * readable.
 */
#include "engine/leitura_lancamentos.h"

#include "engine/agregado_lancamentos.h"
#include "engine/base_rascunho.h"
#include "engine/leituras_guardadas.h"
#include "platform/db/db_error.h"

// An empty result means the column (or the table) is absent; a non-empty string is a reason meant
// for the user.
QString LeituraLancamentos::motivoIndisponivel(db::Connection &host) {
    const db::QueryResult r = host.query(QStringLiteral(
        "SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = 'CONDIA_TCE' AND RF.RDB$FIELD_NAME = 'DATAE'"));
    constexpr int kTimestamp = 35;
    if (r.isEmpty())
        return QStringLiteral("a tabela CONDIA_TCE não tem a coluna DATAE");
    if (r.rows[0][0].toInt() != kTimestamp)
        return QStringLiteral("a coluna DATAE de CONDIA_TCE não é TIMESTAMP");
    return {};
}

LeituraLancamentos::LeituraLancamentos(db::Connection &host, const PlanoDeLeitura &plano,
                                       const OpcoesLeitura &opcoes, LeiturasGuardadas *guardadas,
                                       bool adiada)
    : m_host(host) {
    // Checked before any sums are read or kept, so a database that fails the check leaves nothing
    // in LeiturasGuardadas.
    if (const QString motivo = motivoIndisponivel(host); !motivo.isEmpty())
        throw LeituraIndisponivel(motivo);
    if (guardadas) {
        const LeiturasGuardadas::Atual atual = guardadas->atual(host, plano, opcoes, adiada);
        // Both Memoria and Arquivo count as kept sums.
        m_guardada = atual.origem != LeiturasGuardadas::Origem::Lida;
        if (atual.confirmacao.valid())
            m_confirmacao = [atual] { return atual.confirmada(); };
        m_agregado =
            std::make_unique<AgregadoLancamentos>(host, *atual.somas, plano, atual.ultimaData);
    } else {
        m_agregado = std::make_unique<AgregadoLancamentos>(host, plano, opcoes);
    }
    // These are copied now because base() resets m_agregado, and these accessors must still answer
    // after that.
    m_plano = m_agregado->plano();
    m_ultimaData = m_agregado->ultimaData();
    m_leituras = m_agregado->leiturasUsadas();
    m_lancamentos = m_agregado->lancamentos();
    const QStringList &chave = PlanoDeLeitura::colunasChave();
    // For each key column k, the lines are scanned until both a NULL and a blank or
    // whitespace-only string have been seen. For example, values NULL, "  " and "A" list the
    // column, while NULL, NULL and "A" do not.
    for (qsizetype k = 0; k < chave.size(); ++k) {
        bool nulo = false;
        bool branco = false;
        for (const AgregadoLancamentos::Linha &l : m_agregado->linhas()) {
            const QVariant &v = l.chave.value(k);
            nulo = nulo || v.isNull();
            branco = branco || (!v.isNull() && v.typeId() == QMetaType::QString &&
                                v.toString().trimmed().isEmpty());
            if (nulo && branco)
                break;
        }
        // A column the reading left out is NULL in every line, never blank.
        if (nulo && branco)
            m_brancoENulo.append(chave[k]);
    }
}

LeituraLancamentos::~LeituraLancamentos() = default;

bool LeituraLancamentos::confirmada() {
    if (!m_confirmacao)
        return true;
    // The first verdict is cached; later calls never run the pass again.
    if (!m_confirmada) {
        try {
            m_confirmada = m_confirmacao();
        } catch (const db::DbError &e) {
            // A cancellation or lost connection is rethrown without caching a verdict, so a later
            // call asks the future again.
            if (e.cancelled() || e.connectionLost())
                throw;
            // Any other database failure of the pass is cached as not confirmed.
            m_confirmada = false;
        } catch (const std::exception &) {
            m_confirmada = false;
        }
    }
    return *m_confirmada;
}

BaseRascunho &LeituraLancamentos::base() {
    // The first call builds the base from the aggregate and then frees the aggregate; later calls
    // return that same base.
    if (!m_base) {
        m_base = std::make_unique<BaseRascunho>(m_host, *m_agregado);
        m_agregado.reset();
    }
    return *m_base;
}
