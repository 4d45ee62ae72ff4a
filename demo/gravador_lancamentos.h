#pragma once

#include "demo/lancamento_demo.h"
#include "platform/db/connection.h"

#include <QVariant>
#include <QVariantList>

#include <array>

namespace demo {

// Writes postings into CONDIA_TCE through one prepared INSERT. Outside a caller's transaction
// it works in its own transactions, committed every `lote` rows, so that a million rows need
// neither one huge transaction nor a commit per row.
class GravadorLancamentos {
public:
    GravadorLancamentos(db::Connection &conexao, int ano, qint64 lote = 200000);
    ~GravadorLancamentos();
    GravadorLancamentos(const GravadorLancamentos &) = delete;
    GravadorLancamentos &operator=(const GravadorLancamentos &) = delete;

    void grava(const LancamentoDemo &l);
    // Commits what is pending (when the transactions are its own).
    void conclui();
    qint64 gravados() const { return m_gravados; }

private:
    const QVariant &dataDoDia(const QDate &data);

    db::Connection &m_conexao;
    db::Statement m_insert;
    int m_ano;
    qint64 m_lote;
    bool m_transacaoPropria;
    qint64 m_gravados = 0;
    QVariantList m_parametros;
    std::array<QVariant, 12> m_meses;
    std::array<QVariant, 367> m_datas; // midnight of each day of the year, made once
};

} // namespace demo
