/*
 * Works out, for each field of a report and of its sub-reports, the heading text printed over its
 * column. junta first gathers the report's own heading labels, ordered band by band and top to
 * bottom. It then walks every band's items, joining the labels that sit over each field's column,
 * and hands each sub-report to itself with the same map. A key already filled is not written
 * again, so the first field found under a key keeps its heading.
 */
#include "engine/legendas_campos.h"

#include "platform/report/band.h"
#include "platform/report/data_pipeline.h"
#include "platform/report/field_item.h"
#include "platform/report/label_item.h"
#include "platform/report/report.h"
#include "platform/report/subreport_item.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace {

// Under this line the page header holds the statement's own headings; above it, the common
// frame (municipality, period, title, unit).
constexpr double kFimDaMoldura = 34;
// A heading may span a few columns ("Despesa Empenhada" over its value and its percentage),
// not the page.
constexpr double kColunasPorTitulo = 3;

// A heading label with the index of its band in the report's band list, so headings join band by
// band.
struct Rotulo {
    int banda;
    QRectF rect;
    QString texto;
};

// Horizontal width two rectangles share, 0 when they do not meet.
double sobreposicao(const QRectF &a, const QRectF &b) {
    return std::max(0.0, std::min(a.right(), b.right()) - std::max(a.left(), b.left()));
}

void junta(rpt::Report &relatorio, QHash<QString, QString> &legendas) {
    const QList<rpt::Band *> bandas = relatorio.bands();
    QList<Rotulo> rotulos;
    for (int i = 0; i < bandas.size(); ++i) {
        const rpt::Band::Kind tipo = bandas[i]->kind();
        if (tipo != rpt::Band::Kind::PageHeader && tipo != rpt::Band::Kind::Title &&
            tipo != rpt::Band::Kind::GroupHeader)
            continue;
        for (const auto &item : bandas[i]->items()) {
            const auto *rotulo = dynamic_cast<const rpt::LabelItem *>(item.get());
            if (!rotulo || rotulo->caption().trimmed().isEmpty())
                continue;
            if (tipo == rpt::Band::Kind::PageHeader && rotulo->rect().top() < kFimDaMoldura)
                continue;
            rotulos.append({i, rotulo->rect(), rotulo->caption().simplified()});
        }
    }
    // Stable, so labels of one band at the same top keep the order the band lists them in.
    std::stable_sort(rotulos.begin(), rotulos.end(), [](const Rotulo &a, const Rotulo &b) {
        return std::pair(a.banda, a.rect.top()) < std::pair(b.banda, b.rect.top());
    });
    for (rpt::Band *banda : bandas) {
        for (const auto &item : banda->items()) {
            if (auto *sub = dynamic_cast<rpt::SubReportItem *>(item.get())) {
                junta(sub->report(), legendas);
                continue;
            }
            const auto *campo = dynamic_cast<const rpt::FieldItem *>(item.get());
            // A field with no pipeline of its own takes the report's, and an item that is not a
            // field leaves this null.
            const rpt::DataPipeline *dados =
                campo ? (campo->pipeline() ? campo->pipeline() : relatorio.pipeline()) : nullptr;
            if (!dados || dados->name().isEmpty())
                continue;
            const QString chave = ChaveLegenda(dados->name(), campo->field());
            if (legendas.contains(chave))
                continue;
            const QRectF coluna = campo->rect();
            QStringList partes;
            for (const Rotulo &r : std::as_const(rotulos)) {
                // E.g. field 100–160 (width 60), label 80–200 (width 120): 120 <= 180, overlap 60
                // >= 30, so it is kept.
                if (r.rect.width() <= kColunasPorTitulo * coluna.width() &&
                    sobreposicao(r.rect, coluna) >= 0.5 * std::min(coluna.width(), r.rect.width()))
                    partes.append(r.texto);
            }
            if (!partes.isEmpty())
                legendas.insert(chave, partes.join(QLatin1Char(' ')));
        }
    }
}

} // namespace

// The field name is uppercased, so the same field written in any case gets one key.
QString ChaveLegenda(const QString &dataset, const QString &campo) {
    return dataset + QLatin1Char('.') + campo.toUpper();
}

QHash<QString, QString> LegendasDosCampos(rpt::Report &relatorio) {
    QHash<QString, QString> legendas;
    junta(relatorio, legendas);
    return legendas;
}
