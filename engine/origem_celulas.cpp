#include "engine/origem_celulas.h"

namespace {

OrigensDasCelulas *g_ativo = nullptr;

// A value as a key part: NULL apart from every text, numbers by their text.
QString parte(const QVariant &v) {
    return v.isNull() ? QStringLiteral("\x01") : v.toString().trimmed();
}

} // namespace

QString OrigensDasCelulas::chave(const ds::ClientDataSet *cds, const QStringList &campos,
                                 const std::function<QVariant(const QString &)> &valor,
                                 const QString &campo) const {
    QString k =
        QString::number(reinterpret_cast<quintptr>(cds)) + QLatin1Char('\x1f') + campo.toUpper();
    for (const QString &c : campos)
        k += QLatin1Char('\x1f') + parte(valor(c));
    return k;
}

void OrigensDasCelulas::registra(const ds::ClientDataSet &cds, const QString &camposLinha,
                                 const QString &campo, const ConsultaAgrupada &consulta,
                                 const QVariantList &grupo, int sinal, bool substitui) {
    const QStringList campos = camposLinha.split(QLatin1Char(';'));
    m_campos.insert(&cds, campos);
    QList<ParcelaCelula> &lista = m_celulas[chave(
        &cds, campos, [&](const QString &c) { return cds.value(c); }, campo)];
    if (substitui)
        lista.clear();
    lista.append({consulta, grupo, sinal});
}

void OrigensDasCelulas::combina(const ds::ClientDataSet &cds, const QString &camposLinha,
                                const QString &campo,
                                std::initializer_list<std::pair<QString, int>> origens) {
    const QStringList campos = camposLinha.split(QLatin1Char(';'));
    m_campos.insert(&cds, campos);
    const auto valor = [&](const QString &c) { return cds.value(c); };
    QList<ParcelaCelula> todas;
    for (const auto &[origem, sinal] : origens) {
        for (ParcelaCelula p : m_celulas.value(chave(&cds, campos, valor, origem))) {
            p.sinal *= sinal;
            todas.append(p);
        }
    }
    m_celulas.insert(chave(&cds, campos, valor, campo), todas);
}

QList<ParcelaCelula> OrigensDasCelulas::parcelas(const ds::ClientDataSet *cds,
                                                 const QVariantMap &linha,
                                                 const QString &campo) const {
    const auto campos = m_campos.constFind(cds);
    if (campos == m_campos.constEnd())
        return {};
    return m_celulas.value(chave(
        cds, *campos, [&](const QString &c) { return linha.value(c); }, campo));
}

QStringList OrigensDasCelulas::camposDaLinha(const ds::ClientDataSet *cds) const {
    return m_campos.value(cds);
}

RegistroDeOrigens::RegistroDeOrigens(OrigensDasCelulas &destino)
    : m_anterior(std::exchange(g_ativo, &destino)) {}

RegistroDeOrigens::~RegistroDeOrigens() {
    g_ativo = m_anterior;
}

OrigensDasCelulas *RegistroDeOrigens::ativo() {
    return g_ativo;
}

QVariantList GrupoDaLinha(const QList<QVariant> &linha, int colunaValor) {
    QVariantList grupo = linha;
    if (colunaValor >= 0 && colunaValor < grupo.size())
        grupo.removeAt(colunaValor);
    return grupo;
}
