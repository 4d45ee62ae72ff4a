#include "statements/comparativo/dm_comparativo.h"

namespace {

MolduraQuadro molduraIndices() {
    MolduraQuadro m;
    m.titulo = TdmComparativoIndices::titulo();
    m.subtitulo =
        QStringLiteral("Aplicações mínimas constitucionais e legais, exercício a exercício");
    m.anexo = QStringLiteral("Comparativo");
    m.layout = TdmComparativoIndices::titulo() +
               QStringLiteral(" da Educação - cada exercício lido de sua própria base de dados");
    return m;
}

MolduraQuadro molduraQuadro() {
    MolduraQuadro m;
    m.anexo = QStringLiteral("Comparativo");
    return m;
}

} // namespace

class TdmComparativoIndices::Layout {};
class TdmComparativoQuadro::Layout {};

TdmComparativoIndices::TdmComparativoIndices() : TdmRelatorio(molduraIndices()) {}
TdmComparativoIndices::~TdmComparativoIndices() = default;

bool TdmComparativoIndices::apresenta(const ComparativoIndices &) {
    return false;
}

QList<DatasetImpresso> TdmComparativoIndices::datasetsImpressos() {
    return {{cdsComparativo.name(), &cdsComparativo}};
}

VariaveisPeriodo &TdmComparativoIndices::periodo() {
    return m_periodo;
}

void TdmComparativoIndices::acrescentaVersao(const QString &) {}

TdmComparativoQuadro::TdmComparativoQuadro() : TdmRelatorio(molduraQuadro()) {}
TdmComparativoQuadro::~TdmComparativoQuadro() = default;

bool TdmComparativoQuadro::apresenta(const ComparativoQuadro &) {
    return false;
}

QList<DatasetImpresso> TdmComparativoQuadro::datasetsImpressos() {
    return {{cdsComparativo.name(), &cdsComparativo}};
}

VariaveisPeriodo &TdmComparativoQuadro::periodo() {
    return m_periodo;
}

void TdmComparativoQuadro::acrescentaVersao(const QString &) {}

QString TdmComparativoQuadro::titulo(const QString &quadro) {
    return QStringLiteral("Quadro ") + quadro + QStringLiteral(" - Comparativo");
}
