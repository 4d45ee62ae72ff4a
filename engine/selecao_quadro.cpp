/*
 * Reads another statement's dataset through a filter: sums a field, or takes the first row's
 * value, telling the print's source collection which rows were read.
 */
#include "engine/selecao_quadro.h"

#include "engine/origem_celulas.h"

namespace {

void seleciona(ds::ClientDataSet &cds, const QString &filtro) {
    cds.setFilter(filtro);
    cds.setFiltered(true);
    cds.first();
}

} // namespace

double SomaSelecao(Impressao &impressao, ds::ClientDataSet &cds, const QString &filtro,
                   const QString &campo) {
    seleciona(cds, filtro);
    // A composite row being built keeps the rows it adds up.
    if (ColetaDeFontes::coletando(impressao)) {
        for (; !cds.eof(); cds.next())
            ColetaDeFontes::leu(impressao, cds, campo);
        // The walk leaves the cursor at eof; going back to the first row keeps the dataset where
        // seleciona left it.
        cds.first();
    }
    return cds.sum(campo);
}

double ValorPrimeiraSelecao(Impressao &impressao, ds::ClientDataSet &cds, const QString &filtro,
                            const QString &campo) {
    seleciona(cds, filtro);
    // When no row passes, no source is recorded.
    if (cds.isEmpty())
        return 0.0;
    ColetaDeFontes::leu(impressao, cds, campo);
    return cds.asFloat(campo);
}

QString CondicoesE(std::initializer_list<QString> condicoes) {
    QString out;
    for (const QString &c : condicoes) {
        if (!out.isEmpty())
            out += QStringLiteral(" AND ");
        out += c;
    }
    return out;
}
