#include "engine/selecao_quadro.h"

namespace {

void seleciona(ds::ClientDataSet &cds, const QString &filtro) {
    cds.setFilter(filtro);
    cds.setFiltered(true);
    cds.first();
}

} // namespace

double SomaSelecao(ds::ClientDataSet &cds, const QString &filtro, const QString &campo) {
    seleciona(cds, filtro);
    return cds.sum(campo);
}

double ValorPrimeiraSelecao(ds::ClientDataSet &cds, const QString &filtro, const QString &campo) {
    seleciona(cds, filtro);
    return cds.isEmpty() ? 0.0 : cds.asFloat(campo);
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
