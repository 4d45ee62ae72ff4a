#pragma once

#include "engine/leitura_em_trechos.h"
#include "engine/plano_leitura.h"
#include "platform/db/connection.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class AgregadoLancamentos;
class BaseRascunho;
class LeiturasGuardadas;

// The host's postings cannot stand in a reading for this database: why, as the user reads it.
class LeituraIndisponivel : public std::runtime_error {
public:
    explicit LeituraIndisponivel(const QString &motivo)
        : std::runtime_error(motivo.toStdString()), m_motivo(motivo) {}
    const QString &motivo() const { return m_motivo; }

private:
    QString m_motivo;
};

// One reading of the host's postings for a plan: summed (AgregadoLancamentos) and, at the first
// query that needs them, written with copies of the master tables into a private database
// (BaseRascunho), where the marked queries run. A print makes it, or holds one made before it.
// Its sums come from the postings' sums per day, read now or kept from an earlier print while
// the engine confirms they are current (LeiturasGuardadas).
class LeituraLancamentos {
public:
    // Reads the postings through `host`. Throws LeituraIndisponivel when the sums cannot stand
    // for the postings of this database (DATAE is not a timestamp: its date classes are kept
    // as a second before or after a date), db::DbError on a database failure and
    // std::overflow_error when a sum does not fit the engine's.
    // With `guardadas`, sums kept there answer when current, and those read are kept there;
    // with `adiada` too, kept sums answer while the engine's pass confirms them
    // (confirmada()).
    LeituraLancamentos(db::Connection &host, const PlanoDeLeitura &plano,
                       const OpcoesLeitura &opcoes = {}, LeiturasGuardadas *guardadas = nullptr,
                       bool adiada = false);
    ~LeituraLancamentos();
    LeituraLancamentos(const LeituraLancamentos &) = delete;
    LeituraLancamentos &operator=(const LeituraLancamentos &) = delete;

    const PlanoDeLeitura &plano() const { return m_plano; }
    // MAX(DATAE) of every posting (QDateTime, or NULL when there is none).
    QVariant ultimaData() const { return m_ultimaData; }
    // The attachments whose stretches made the sums (1 when the table was read whole).
    int leiturasUsadas() const { return m_leituras; }
    long long lancamentos() const { return m_lancamentos; }
    // Whether the sums were kept from an earlier reading (the postings were not read now).
    bool guardada() const { return m_guardada; }
    // Whether the sums stand for the postings as they are: true once the engine's pass gave
    // what kept sums were made from (waited for here when it goes on) or when they were read
    // now. Throws the pass's error when the program is being ended or the host went away;
    // any other failure of the pass is a false.
    bool confirmada();
    // Whether the engine's pass over kept sums goes on while they answer.
    bool confirmacaoAdiada() const { return bool(m_confirmacao); }
    // The key columns read where some postings hold a blank text and others NULL (the
    // statements' datasets take both as one blank value).
    const QStringList &colunasComBrancoENulo() const { return m_brancoENulo; }

    // The private database with the sums, made now if it is not yet. Throws as the constructor
    // when the engine cannot make it.
    BaseRascunho &base();
    bool temBase() const { return m_base != nullptr; }

    // Why the summed postings cannot stand for those of the database of `host`; empty when
    // they can.
    static QString motivoIndisponivel(db::Connection &host);

private:
    db::Connection &m_host;
    PlanoDeLeitura m_plano;
    std::unique_ptr<AgregadoLancamentos> m_agregado;
    std::unique_ptr<BaseRascunho> m_base;
    QVariant m_ultimaData;
    int m_leituras = 1;
    long long m_lancamentos = 0;
    bool m_guardada = false;
    QStringList m_brancoENulo;
    // The pass confirming kept sums that answer meanwhile, and its verdict once given.
    std::function<bool()> m_confirmacao;
    std::optional<bool> m_confirmada;
};
