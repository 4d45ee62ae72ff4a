/*
 * Records, for one print, where each cell of the statement datasets came from, and answers the
 * drill-down questions about a cell. OrigensDasCelulas files every record under a text key built
 * from the original dataset's address, the field and the row's key-field values, so a copy
 * registered through MesmaOrigem shares its original's entries. Row builders call registra and
 * combina for query parts. ColetaDeFontes gathers what the selections report through leu and hands
 * it to registraFontes and registraPercentual in atribui. ColetaDeFontes, LeiturasContamEm and
 * RegistroDeOrigens swap fields of the print's RastroDeOrigens on construction and put the saved
 * values back on destruction, so they must end in reverse order of starting.
 */
#include "engine/origem_celulas.h"

#include "engine/impressao.h"

namespace {

// The key codes of a row as people read them, its title and the statement's own ordering left
// out: what tells rows with one title apart.
QString contextoDaLinha(const QStringList &campos, const QString &campoTitulo,
                        const QVariantMap &linha) {
    // Readable labels for known key fields. A field not listed here shows as its bare value, for
    // example FUNCAO "12" becomes "Função 12" but an unlisted field shows only its value.
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("FUNCAO"), QStringLiteral("Função")},
        {QStringLiteral("SUBFUNCAO"), QStringLiteral("Subfunção")},
        {QStringLiteral("FONGRUPO"), QStringLiteral("Fonte")},
        {QStringLiteral("VINGRUPO"), QStringLiteral("Vínculo")},
        {QStringLiteral("VINCODIGO"), QStringLiteral("Código")},
        {QStringLiteral("CATEC"), QStringLiteral("Categoria")},
        {QStringLiteral("CODRE"), QStringLiteral("Receita")},
        {QStringLiteral("RECEITA"), QStringLiteral("Receita")},
        {QStringLiteral("UG"), QStringLiteral("Entidade")},
        {QStringLiteral("CONTA"), QStringLiteral("Conta")}};
    // Fields that only number rows are skipped along with the title field.
    static const QStringList deOrdem = {QStringLiteral("QUADRO"), QStringLiteral("SEQ"),
                                        QStringLiteral("ORDEM"), QStringLiteral("ADM")};
    QStringList partes;
    for (const QString &campo : campos) {
        if (campo == campoTitulo || deOrdem.contains(campo))
            continue;
        const QString valor = linha.value(campo).toString().trimmed();
        // Blank values are left out, so a row whose key fields are all blank, title or ordering
        // fields gets an empty context.
        if (valor.isEmpty())
            continue;
        const QString nome = nomes.value(campo);
        partes.append(nome.isEmpty() ? valor : nome + QLatin1Char(' ') + valor);
    }
    return partes.join(QStringLiteral(" · "));
}

// A value as a key part: NULL apart from every text, numbers by their text, texts exactly as the
// dataset compares them (two revenue codes that differ only by a trailing blank are two rows).
QString parte(const QVariant &v) {
    // A NULL value gets a control-character marker rather than its empty text, so a NULL key part
    // does not collide with an empty string.
    return v.isNull() ? QStringLiteral("\x01") : v.toString();
}

// Suffix of percentage fields. atribui chops its length off a percentage field's name to get the
// numerator field.
const QString kPercentual = QStringLiteral("_PER");

} // namespace

// Works on its own by-value copy, so the caller's list is untouched. The factor multiplies each
// source's own: fator 0.5 on a source with -1 gives -0.5.
QList<LinhaFonte> ContamEm(QList<LinhaFonte> fontes, const QString &destino, double fator) {
    for (LinhaFonte &f : fontes) {
        f.destino = destino;
        f.fator *= fator;
    }
    return fontes;
}

// One copy of every source for each destination, in the order of destinos. An empty destinos gives
// an empty list.
QList<LinhaFonte> ContamEm(const QList<LinhaFonte> &fontes, const QStringList &destinos,
                           double fator) {
    QList<LinhaFonte> todas;
    for (const QString &d : destinos)
        todas.append(ContamEm(fontes, d, fator));
    return todas;
}

QList<LinhaFonte> ContamEm(QList<LinhaFonte> fontes,
                           std::initializer_list<std::pair<QString, QString>> campoParaDestino,
                           double fator) {
    for (LinhaFonte &f : fontes) {
        // The field is matched with case ignored. The loop does not stop at a match, so when two
        // pairs name the same field the later one wins. The factor applies to every source, mapped
        // or not.
        for (const auto &[campo, destino] : campoParaDestino) {
            if (f.campo.compare(campo, Qt::CaseInsensitive) == 0)
                f.destino = destino;
        }
        f.fator *= fator;
    }
    return fontes;
}

const ds::ClientDataSet *OrigensDasCelulas::original(const ds::ClientDataSet *cds) const {
    // A dataset that is not a registered copy is its own original.
    return m_originais.value(cds, cds);
}

void OrigensDasCelulas::mesmaOrigem(const ds::ClientDataSet &copia,
                                    const ds::ClientDataSet &original) {
    // The given original is resolved first, so a copy of a copy points at the first dataset and
    // not at the intermediate copy.
    m_originais.insert(&copia, this->original(&original));
}

// The dataset in a key is the original of a copy.
QString OrigensDasCelulas::chave(const ds::ClientDataSet *cds, const QStringList &campos,
                                 const std::function<QVariant(const QString &)> &valor,
                                 const QString &campo) const {
    // Key layout: the original's address, then the upper-cased field, then one part per key field
    // in the order of campos, all joined by a separator character. Case is ignored for the field
    // but not for the key values. registraFontes and fontes pass an empty field for row-level
    // sources.
    QString k = QString::number(reinterpret_cast<quintptr>(original(cds))) + QLatin1Char('\x1f') +
                campo.toUpper();
    for (const QString &c : campos)
        k += QLatin1Char('\x1f') + parte(valor(c));
    return k;
}

QVariantMap OrigensDasCelulas::valoresDaLinha(const ds::ClientDataSet &cds) {
    QVariantMap linha;
    // Reads the current row, so the row in question must be current when this is called.
    for (const ds::FieldDef &f : cds.fieldDefs())
        linha.insert(f.name, cds.value(f.name));
    return linha;
}

void OrigensDasCelulas::registra(const ds::ClientDataSet &cds, const QString &camposLinha,
                                 const QString &campo, const ConsultaAgrupada &consulta,
                                 const QVariantList &grupo, int sinal, bool substitui) {
    const QStringList campos = camposLinha.split(QLatin1Char(';'));
    // The latest call for a dataset sets its key fields, and parcelas rebuilds keys from them.
    // Every builder of one dataset must therefore pass the same camposLinha, or earlier cells can
    // no longer be found.
    m_campos.insert(original(&cds), campos);
    // FROM clauses are gathered per dataset name for datasetsQueLeem.
    m_origensPorDataset[original(&cds)->name()].insert(consulta.origem);
    QList<ParcelaCelula> &lista = m_celulas[chave(
        &cds, campos, [&](const QString &c) { return cds.value(c); }, campo)];
    // With substitui, the cell's earlier parts are dropped before this one is added. Otherwise
    // parts accumulate, as when several result rows feed one cell.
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
        // Each source field's parts are copied with their sign multiplied by the given one. For
        // example, {{"BRUTO", 1}, {"DEDUCAO", -1}} gives the target the parts of BRUTO as recorded
        // and those of DEDUCAO with their signs flipped. A source field with no parts contributes
        // nothing.
        for (ParcelaCelula p : m_celulas.value(chave(&cds, campos, valor, origem))) {
            p.sinal *= sinal;
            todas.append(p);
        }
    }
    // insert replaces whatever the computed field had before, even with an empty list.
    m_celulas.insert(chave(&cds, campos, valor, campo), todas);
}

QList<ParcelaCelula> OrigensDasCelulas::parcelas(const ds::ClientDataSet *cds,
                                                 const QVariantMap &linha,
                                                 const QString &campo) const {
    // Without key fields recorded for the dataset, no key can be rebuilt, so the cell has no
    // parts.
    const auto campos = m_campos.constFind(original(cds));
    if (campos == m_campos.constEnd())
        return {};
    // linha must hold the key fields with the values they had when recorded. A missing field reads
    // as a null QVariant and keys as NULL.
    return m_celulas.value(chave(
        cds, *campos, [&](const QString &c) { return linha.value(c); }, campo));
}

QList<LinhaFonte> OrigensDasCelulas::fontes(const ds::ClientDataSet *cds, const QVariantMap &linha,
                                            const QString &campo) const {
    // A calculated field: the row's cells it is computed from.
    if (const auto calculados = m_calculados.constFind(original(cds));
        calculados != m_calculados.constEnd()) {
        // A calculated field wins over sources recorded by registraFontes. Each origin field is
        // resolved as a cell of the same row through celula, with its own parts and sources, and
        // counts here with the registered factor.
        if (const auto regra = calculados->constFind(campo.toUpper());
            regra != calculados->constEnd()) {
            QList<LinhaFonte> lista;
            for (const auto &[origem, fator] : *regra) {
                LinhaFonte f = celula(cds, linha, origem);
                f.destino = campo;
                f.fator = fator;
                lista.append(f);
            }
            return lista;
        }
    }
    // Row-level sources are kept under the key with an empty field. This cell's sources are those
    // whose destino matches it, case ignored.
    const auto campos = m_camposFontes.constFind(original(cds));
    if (campos == m_camposFontes.constEnd())
        return {};
    QList<LinhaFonte> daCelula;
    for (const LinhaFonte &f : m_fontes.value(chave(
             cds, *campos, [&](const QString &c) { return linha.value(c); }, QString()))) {
        if (f.destino.compare(campo, Qt::CaseInsensitive) == 0)
            daCelula.append(f);
    }
    return daCelula;
}

std::optional<PercentualCelula> OrigensDasCelulas::percentual(const ds::ClientDataSet *cds,
                                                              const QVariantMap &linha,
                                                              const QString &campo) const {
    const auto campos = m_camposPercentuais.constFind(original(cds));
    if (campos == m_camposPercentuais.constEnd())
        return std::nullopt;
    const auto p = m_percentuais.constFind(chave(
        cds, *campos, [&](const QString &c) { return linha.value(c); }, campo));
    if (p == m_percentuais.constEnd())
        return std::nullopt;
    return *p;
}

LinhaFonte OrigensDasCelulas::celula(const ds::ClientDataSet *cds, const QVariantMap &linha,
                                     const QString &campo, std::optional<double> valor) const {
    LinhaFonte l;
    l.dataset = original(cds)->name(); // a copy's rows are the original's
    // A result block's rows have no title: their group names them.
    QString campoTitulo;
    // TITULO is tried first. GRUPO is taken only when the row has no TITULO or its TITULO is
    // blank, and the field used is then kept out of the context.
    for (const QString &nome : {QStringLiteral("TITULO"), QStringLiteral("GRUPO")}) {
        if (l.titulo.isEmpty() && linha.contains(nome)) {
            l.titulo = linha.value(nome).toString().trimmed();
            campoTitulo = nome;
        }
    }
    // The first key-field list recorded for the dataset gives the context, checked in the order
    // query parts, sources, percentages.
    for (const auto *chaves : {&m_campos, &m_camposFontes, &m_camposPercentuais}) {
        if (const auto campos = chaves->constFind(original(cds)); campos != chaves->constEnd()) {
            l.contexto = contextoDaLinha(*campos, campoTitulo, linha);
            break;
        }
    }
    l.campo = campo;
    l.destino = campo;
    // valor stands in for a figure stored as text, whose QVariant conversion would not give its
    // number.
    l.valor = valor ? *valor : linha.value(campo).toDouble();
    // Parts and sources are looked up now, so the returned source carries the whole tree below
    // this cell.
    l.parcelas = parcelas(cds, linha, campo);
    l.fontes = fontes(cds, linha, campo);
    return l;
}

void OrigensDasCelulas::registraFontes(const ds::ClientDataSet &cds, const QString &camposLinha,
                                       const QList<LinhaFonte> &fontes, bool acrescenta) {
    const QStringList campos = camposLinha.split(QLatin1Char(';'));
    m_camposFontes.insert(original(&cds), campos);
    QList<LinhaFonte> &lista = m_fontes[chave(
        &cds, campos, [&](const QString &c) { return cds.value(c); }, QString())];
    // Without acrescenta, the row's earlier sources are replaced by these.
    if (!acrescenta)
        lista.clear();
    for (LinhaFonte f : fontes) {
        // An empty destino is filled with the read field, so fontes() can match the source by that
        // field's name.
        if (f.destino.isEmpty())
            f.destino = f.campo;
        lista.append(f);
    }
}

void OrigensDasCelulas::registraPercentual(const ds::ClientDataSet &cds, const QString &camposLinha,
                                           const QString &campo, const QString &campoNumerador,
                                           const LinhaFonte &base) {
    // Every field of the current row is kept as the numerator's row. This lets the numerator cell
    // be looked up later, with sources attached after this call.
    registraPercentual(cds, camposLinha, campo,
                       PercentualCelula{valoresDaLinha(cds), campoNumerador, std::nullopt, base});
}

void OrigensDasCelulas::registraPercentual(const ds::ClientDataSet &cds, const QString &camposLinha,
                                           const QString &campo,
                                           const PercentualCelula &percentual) {
    const QStringList campos = camposLinha.split(QLatin1Char(';'));
    m_camposPercentuais.insert(original(&cds), campos);
    // A later registration for the same cell replaces this one.
    m_percentuais.insert(chave(
                             &cds, campos, [&](const QString &c) { return cds.value(c); }, campo),
                         percentual);
}

void OrigensDasCelulas::registraCampoCalculado(const ds::ClientDataSet &cds, const QString &campo,
                                               const QList<std::pair<QString, double>> &origens) {
    // Stored upper-cased, as fontes() looks it up. A later call for the same field replaces its
    // origins.
    m_calculados[original(&cds)].insert(campo.toUpper(), origens);
}

LinhaFonte OrigensDasCelulas::fonteDaLinhaAtual(const ds::ClientDataSet &cds,
                                                const QString &campo) const {
    LinhaFonte l = celula(&cds, valoresDaLinha(cds), campo);
    // The value is re-read as a float from the dataset, replacing the one celula took from the row
    // map.
    l.valor = cds.asFloat(campo);
    return l;
}

QStringList OrigensDasCelulas::datasetsQueLeem(const QString &tabela) const {
    QStringList nomes;
    for (auto it = m_origensPorDataset.constBegin(); it != m_origensPorDataset.constEnd(); ++it) {
        for (const QString &origem : it.value()) {
            // Substring match against each recorded FROM clause, case ignored. Each dataset name
            // is listed once.
            if (origem.contains(tabela, Qt::CaseInsensitive) && !nomes.contains(it.key()))
                nomes.append(it.key());
        }
    }
    // Sorted by name, so the order does not depend on hash iteration.
    nomes.sort();
    return nomes;
}

MesmaOrigem::MesmaOrigem(Impressao &impressao, const ds::ClientDataSet &copia,
                         const ds::ClientDataSet &original)
    : m_origens(impressao.origens()), m_copia(copia) {
    // With no record in force, the guard registers nothing, and the destructor removes nothing.
    if (m_origens)
        m_origens->mesmaOrigem(copia, original);
}

MesmaOrigem::~MesmaOrigem() {
    // Only the copy's mapping is removed; cells recorded through it stay filed under the original.
    if (m_origens)
        m_origens->esqueceCopia(m_copia);
}

// A collection starts afresh: how an outer builder counts its own reads is nothing to the rows a
// generator it runs builds meanwhile.
ColetaDeFontes::ColetaDeFontes(Impressao &impressao)
    : m_impressao(impressao), m_anterior(std::exchange(impressao.rastro().coleta, this)),
      m_fatorAnterior(std::exchange(impressao.rastro().fator, 1)),
      m_destinosAnteriores(std::exchange(impressao.rastro().destinos, {})) {}

// Puts back the collection, factor and destinations the constructor saved. A collection ended out
// of order would restore another guard's state.
ColetaDeFontes::~ColetaDeFontes() {
    RastroDeOrigens &r = m_impressao.rastro();
    r.coleta = m_anterior;
    r.fator = m_fatorAnterior;
    r.destinos = m_destinosAnteriores;
}

void ColetaDeFontes::atribui(const ds::ClientDataSet &cds, const QString &camposLinha,
                             bool acrescenta) {
    // When the print records nothing, the reads are still discarded below.
    if (OrigensDasCelulas *origens = m_impressao.origens()) {
        origens->registraFontes(cds, camposLinha, m_lidas, acrescenta);
        for (auto it = m_bases.constBegin(); it != m_bases.constEnd(); ++it) {
            // A base is registered only for a percentage field this dataset has that is not null
            // on the current row. Its numerator is the name without the suffix: EMPENHADO_PER
            // gives EMPENHADO.
            if (cds.fieldIndex(it.key()) >= 0 && !cds.isNull(it.key()))
                origens->registraPercentual(cds, camposLinha, it.key(),
                                            it.key().chopped(kPercentual.size()), it.value());
        }
    }
    // Cleared in every case, so the next row starts from no reads.
    m_lidas.clear();
    m_bases.clear();
}

void AtribuiFontes(Impressao &impressao, const ds::ClientDataSet &cds, const QString &camposLinha,
                   const QList<LinhaFonte> &fontes) {
    if (OrigensDasCelulas *origens = impressao.origens())
        origens->registraFontes(cds, camposLinha, fontes);
}

void ColetaDeFontes::leu(Impressao &impressao, const ds::ClientDataSet &cds, const QString &campo,
                         const QString &destino) {
    const RastroDeOrigens &r = impressao.rastro();
    OrigensDasCelulas *origens = r.origens;
    // Reads are kept only while a collection is open and a record is in force.
    if (!r.coleta || !origens)
        return;
    // A percentage read along with its amount is not a source of its own: its base is kept for
    // the percentage of the same name of the row being built.
    if (campo.endsWith(kPercentual, Qt::CaseInsensitive)) {
        // The base is stored on the innermost collection.
        r.coleta->leuPercentual(*origens, cds, campo);
        return;
    }
    // Resolved now, while the dataset's cursor is still on the row read.
    LinhaFonte lida = origens->fonteDaLinhaAtual(cds, campo);
    // The factor in force, the product of any LeiturasContamEm guards, replaces the default 1.
    lida.fator = r.fator;
    // Destination precedence: the explicit destino, then the destinations of a LeiturasContamEm in
    // force, then the field itself. One copy is kept per destination.
    const QStringList destinos = !destino.isEmpty()      ? QStringList{destino}
                                 : !r.destinos.isEmpty() ? r.destinos
                                                         : QStringList{campo};
    for (const QString &d : destinos) {
        lida.destino = d;
        r.coleta->m_lidas.append(lida);
    }
}

void ColetaDeFontes::leuPercentual(const OrigensDasCelulas &origens, const ds::ClientDataSet &cds,
                                   const QString &campo) {
    // Only the first read of each percentage name gives its base until atribui clears it. A
    // percentage with no registration gives no base.
    if (m_bases.contains(campo.toUpper()))
        return;
    if (const std::optional<PercentualCelula> p =
            origens.percentual(&cds, OrigensDasCelulas::valoresDaLinha(cds), campo))
        m_bases.insert(campo.toUpper(), p->base);
}

void ColetaDeFontes::junta(Impressao &impressao, const QList<LinhaFonte> &fontes) {
    // With no collection open, the sources are dropped.
    if (ColetaDeFontes *coleta = impressao.rastro().coleta)
        coleta->m_lidas.append(fontes);
}

bool ColetaDeFontes::coletando(Impressao &impressao) {
    // Both a collection and a record must be in force.
    return impressao.rastro().coleta && impressao.origens();
}

LeiturasContamEm::LeiturasContamEm(Impressao &impressao, double fator, const QStringList &destinos)
    : m_impressao(impressao), m_fatorAnterior(impressao.rastro().fator),
      m_destinosAnteriores(impressao.rastro().destinos) {
    RastroDeOrigens &r = impressao.rastro();
    // Multiplied, so nested guards compose: 0.5 inside an outer -1 gives -0.5.
    r.fator *= fator;
    // An empty list keeps the outer guard's destinations.
    if (!destinos.isEmpty())
        r.destinos = destinos;
}

LeiturasContamEm::~LeiturasContamEm() {
    RastroDeOrigens &r = m_impressao.rastro();
    // Restores the outer factor and destinations. This is correct only if guards end in reverse
    // order.
    r.fator = m_fatorAnterior;
    r.destinos = m_destinosAnteriores;
}

QStringList OrigensDasCelulas::camposDaLinha(const ds::ClientDataSet *cds) const {
    // Empty for a dataset with no recorded query cells.
    return m_campos.value(original(cds));
}

// Installs destino as the print's record and keeps the previous one for the destructor.
RegistroDeOrigens::RegistroDeOrigens(Impressao &impressao, OrigensDasCelulas &destino)
    : m_impressao(impressao), m_anterior(std::exchange(impressao.rastro().origens, &destino)) {}

RegistroDeOrigens::~RegistroDeOrigens() {
    m_impressao.rastro().origens = m_anterior;
}

QVariantList GrupoDaLinha(const QList<QVariant> &linha, int colunaValor) {
    QVariantList grupo = linha;
    // An out-of-range column leaves the row whole. For example, -1 on [a, b, v] returns all three
    // values, while 2 gives [a, b].
    if (colunaValor >= 0 && colunaValor < grupo.size())
        grupo.removeAt(colunaValor);
    return grupo;
}
