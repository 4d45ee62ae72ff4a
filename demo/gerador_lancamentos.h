#pragma once

#include "demo/catalogo_demo.h"
#include "demo/gerador_aleatorio.h"
#include "demo/lancamento_demo.h"

#include <array>
#include <functional>
#include <vector>

namespace demo {

// Makes the year's postings of the demo municipality. Most of them are the monthly flow of
// revenues, commitments and payments; the rest (forecasts, appropriations, bank movement,
// balances) follow from that flow, so that the figures agree with each other. The same seed
// gives the same postings.
class GeradorLancamentos {
public:
    using Destino = std::function<void(const LancamentoDemo &)>;

    GeradorLancamentos(const CatalogoDemo &catalogo, quint32 semente);

    // The smallest count that still gives every revenue and budget line a posting.
    int minimo() const;
    // Exactly `total` postings, in date order within each month of the flow.
    void gera(int total, const Destino &destino) const;

private:
    // One kind of monthly event: a revenue, a budget line or a commitment of earlier years.
    struct Fluxo {
        enum Tipo { Receita, Ficha, Resto } tipo;
        int indice;
        int tamanho; // postings per event
        int peso;
        qint64 totalAnual;
        int eventos = 0;
        qint64 media = 0;
    };

    // What the monthly flow adds up to, by revenue, budget line and bank account.
    struct Acumulados {
        std::vector<qint64> realizado;             // by revenue
        std::vector<qint64> empenhado;             // by budget line
        std::vector<std::array<qint64, 12>> entra; // by account and month
        std::vector<std::array<qint64, 12>> paga;
        std::array<qint64, 12> base{}; // tax revenue of the month
    };

    std::vector<Fluxo> distribui(int eventos) const;
    void geraFluxo(std::vector<Fluxo> &fluxos, Acumulados &a, const Destino &destino) const;
    void geraEvento(const Fluxo &f, int ordem, int mes, GeradorAleatorio &g, Acumulados &a,
                    const Destino &destino) const;
    // The postings that follow from the flow; their number does not depend on the amounts.
    void geraDerivados(const Acumulados &a, const Destino &destino) const;
    Acumulados acumuladosVazios() const;
    int quantosDerivados() const;

    const CatalogoDemo &m_catalogo;
    quint32 m_semente;
};

} // namespace demo
