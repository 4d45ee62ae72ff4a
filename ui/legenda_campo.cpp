/*
 * Finds the heading printed over a dataset field, first in the statement being previewed, then in
 * headings collected from every available statement in the catalog.
 */
#include "ui/legenda_campo.h"

#include "engine/legendas_campos.h"
#include "engine/relatorio_base.h"
#include "statements/catalogo_quadros.h"

#include <QHash>

namespace {

// The headings of every statement's datasets, read once from their reports.
const QHash<QString, QString> &legendasDoCatalogo() {
    // Built once on first use, with each statement's module created just to read its report. When
    // statements share a key, a later statement's heading replaces an earlier one.
    static const QHash<QString, QString> legendas = [] {
        QHash<QString, QString> todas;
        for (const InfoQuadro &q : CatalogoQuadros()) {
            if (!q.disponivel())
                continue;
            const std::unique_ptr<TdmRelatorio> modulo = q.cria();
            todas.insert(LegendasDosCampos(modulo->Relatorio));
        }
        return todas;
    }();
    return legendas;
}

} // namespace

QString LegendaDoCampo(const QString &dataset, const QString &campo, TdmRelatorio *modulo) {
    const QString chave = ChaveLegenda(dataset, campo);
    if (modulo) {
        const QString daqui = LegendasDosCampos(modulo->Relatorio).value(chave);
        // An empty heading here falls through to the catalog rather than hiding its heading.
        if (!daqui.isEmpty())
            return daqui;
    }
    return legendasDoCatalogo().value(chave);
}
