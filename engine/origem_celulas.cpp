#include "engine/origem_celulas.h"

namespace {

OrigensDasCelulas *g_ativo = nullptr;
ColetaDeFontes *g_coleta = nullptr;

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

QList<LinhaFonte> OrigensDasCelulas::fontes(const ds::ClientDataSet *cds,
                                            const QVariantMap &linha) const {
    const auto campos = m_camposFontes.constFind(cds);
    if (campos == m_camposFontes.constEnd())
        return {};
    return m_fontes.value(chave(
        cds, *campos, [&](const QString &c) { return linha.value(c); }, QString()));
}

void OrigensDasCelulas::registraFontes(const ds::ClientDataSet &cds, const QString &camposLinha,
                                       const QList<LinhaFonte> &fontes) {
    const QStringList campos = camposLinha.split(QLatin1Char(';'));
    m_camposFontes.insert(&cds, campos);
    m_fontes.insert(chave(
                        &cds, campos, [&](const QString &c) { return cds.value(c); }, QString()),
                    fontes);
}

LinhaFonte OrigensDasCelulas::fonteDaLinhaAtual(const ds::ClientDataSet &cds,
                                                const QString &campo) const {
    QVariantMap linha;
    for (const ds::FieldDef &f : cds.fieldDefs())
        linha.insert(f.name, cds.value(f.name));
    LinhaFonte l;
    l.dataset = cds.name();
    l.titulo = cds.fieldIndex(QStringLiteral("TITULO")) >= 0
                   ? cds.asString(QStringLiteral("TITULO")).trimmed()
                   : QString();
    l.campo = campo;
    l.valor = cds.asFloat(campo);
    l.parcelas = parcelas(&cds, linha, campo);
    l.fontes = fontes(&cds, linha);
    return l;
}

ColetaDeFontes::ColetaDeFontes() : m_anterior(std::exchange(g_coleta, this)) {}

ColetaDeFontes::~ColetaDeFontes() {
    g_coleta = m_anterior;
}

void ColetaDeFontes::atribui(const ds::ClientDataSet &cds, const QString &camposLinha) {
    if (OrigensDasCelulas *origens = RegistroDeOrigens::ativo())
        origens->registraFontes(cds, camposLinha, m_lidas);
    m_lidas.clear();
}

void ColetaDeFontes::leu(const ds::ClientDataSet &cds, const QString &campo) {
    OrigensDasCelulas *origens = RegistroDeOrigens::ativo();
    // A percentage read along with its amount is not a source of its own.
    if (g_coleta && origens && !campo.endsWith(QStringLiteral("_PER"), Qt::CaseInsensitive))
        g_coleta->m_lidas.append(origens->fonteDaLinhaAtual(cds, campo));
}

bool ColetaDeFontes::coletando() {
    return g_coleta && RegistroDeOrigens::ativo();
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
