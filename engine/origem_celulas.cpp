#include "engine/origem_celulas.h"

#include "engine/impressao.h"

namespace {

// A value as a key part: NULL apart from every text, numbers by their text.
QString parte(const QVariant &v) {
    return v.isNull() ? QStringLiteral("\x01") : v.toString().trimmed();
}

} // namespace

const ds::ClientDataSet *OrigensDasCelulas::original(const ds::ClientDataSet *cds) const {
    return m_originais.value(cds, cds);
}

void OrigensDasCelulas::mesmaOrigem(const ds::ClientDataSet &copia,
                                    const ds::ClientDataSet &original) {
    m_originais.insert(&copia, this->original(&original));
}

// The dataset in a key is the original of a copy.
QString OrigensDasCelulas::chave(const ds::ClientDataSet *cds, const QStringList &campos,
                                 const std::function<QVariant(const QString &)> &valor,
                                 const QString &campo) const {
    QString k = QString::number(reinterpret_cast<quintptr>(original(cds))) + QLatin1Char('\x1f') +
                campo.toUpper();
    for (const QString &c : campos)
        k += QLatin1Char('\x1f') + parte(valor(c));
    return k;
}

void OrigensDasCelulas::registra(const ds::ClientDataSet &cds, const QString &camposLinha,
                                 const QString &campo, const ConsultaAgrupada &consulta,
                                 const QVariantList &grupo, int sinal, bool substitui) {
    const QStringList campos = camposLinha.split(QLatin1Char(';'));
    m_campos.insert(original(&cds), campos);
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
    m_campos.insert(original(&cds), campos);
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
    const auto campos = m_campos.constFind(original(cds));
    if (campos == m_campos.constEnd())
        return {};
    return m_celulas.value(chave(
        cds, *campos, [&](const QString &c) { return linha.value(c); }, campo));
}

QList<LinhaFonte> OrigensDasCelulas::fontes(const ds::ClientDataSet *cds,
                                            const QVariantMap &linha) const {
    const auto campos = m_camposFontes.constFind(original(cds));
    if (campos == m_camposFontes.constEnd())
        return {};
    return m_fontes.value(chave(
        cds, *campos, [&](const QString &c) { return linha.value(c); }, QString()));
}

void OrigensDasCelulas::registraFontes(const ds::ClientDataSet &cds, const QString &camposLinha,
                                       const QList<LinhaFonte> &fontes, bool acrescenta) {
    const QStringList campos = camposLinha.split(QLatin1Char(';'));
    m_camposFontes.insert(original(&cds), campos);
    QList<LinhaFonte> &lista = m_fontes[chave(
        &cds, campos, [&](const QString &c) { return cds.value(c); }, QString())];
    if (!acrescenta)
        lista.clear();
    lista.append(fontes);
}

LinhaFonte OrigensDasCelulas::fonteDaLinhaAtual(const ds::ClientDataSet &cds,
                                                const QString &campo) const {
    QVariantMap linha;
    for (const ds::FieldDef &f : cds.fieldDefs())
        linha.insert(f.name, cds.value(f.name));
    LinhaFonte l;
    l.dataset = original(&cds)->name(); // a copy's rows are the original's
    // A result block's rows have no title: their group names them.
    for (const QString &nome : {QStringLiteral("TITULO"), QStringLiteral("GRUPO")}) {
        if (l.titulo.isEmpty() && cds.fieldIndex(nome) >= 0)
            l.titulo = cds.asString(nome).trimmed();
    }
    l.campo = campo;
    l.valor = cds.asFloat(campo);
    l.parcelas = parcelas(&cds, linha, campo);
    l.fontes = fontes(&cds, linha);
    return l;
}

MesmaOrigem::MesmaOrigem(Impressao &impressao, const ds::ClientDataSet &copia,
                         const ds::ClientDataSet &original)
    : m_origens(impressao.origens()), m_copia(copia) {
    if (m_origens)
        m_origens->mesmaOrigem(copia, original);
}

MesmaOrigem::~MesmaOrigem() {
    if (m_origens)
        m_origens->esqueceCopia(m_copia);
}

ColetaDeFontes::ColetaDeFontes(Impressao &impressao)
    : m_impressao(impressao), m_anterior(impressao.coleta()) {
    impressao.defineColeta(this);
}

ColetaDeFontes::~ColetaDeFontes() {
    m_impressao.defineColeta(m_anterior);
}

void ColetaDeFontes::atribui(const ds::ClientDataSet &cds, const QString &camposLinha,
                             bool acrescenta) {
    if (OrigensDasCelulas *origens = m_impressao.origens())
        origens->registraFontes(cds, camposLinha, m_lidas, acrescenta);
    m_lidas.clear();
}

void AtribuiFontes(Impressao &impressao, const ds::ClientDataSet &cds, const QString &camposLinha,
                   const QList<LinhaFonte> &fontes) {
    if (OrigensDasCelulas *origens = impressao.origens())
        origens->registraFontes(cds, camposLinha, fontes);
}

void ColetaDeFontes::leu(Impressao &impressao, const ds::ClientDataSet &cds, const QString &campo) {
    OrigensDasCelulas *origens = impressao.origens();
    ColetaDeFontes *coleta = impressao.coleta();
    // A percentage read along with its amount is not a source of its own.
    if (coleta && origens && !campo.endsWith(QStringLiteral("_PER"), Qt::CaseInsensitive))
        coleta->m_lidas.append(origens->fonteDaLinhaAtual(cds, campo));
}

bool ColetaDeFontes::coletando(const Impressao &impressao) {
    return impressao.coleta() && impressao.origens();
}

QStringList OrigensDasCelulas::camposDaLinha(const ds::ClientDataSet *cds) const {
    return m_campos.value(original(cds));
}

RegistroDeOrigens::RegistroDeOrigens(Impressao &impressao, OrigensDasCelulas &destino)
    : m_impressao(impressao), m_anterior(impressao.origens()) {
    impressao.defineOrigens(&destino);
}

RegistroDeOrigens::~RegistroDeOrigens() {
    m_impressao.defineOrigens(m_anterior);
}

QVariantList GrupoDaLinha(const QList<QVariant> &linha, int colunaValor) {
    QVariantList grupo = linha;
    if (colunaValor >= 0 && colunaValor < grupo.size())
        grupo.removeAt(colunaValor);
    return grupo;
}
