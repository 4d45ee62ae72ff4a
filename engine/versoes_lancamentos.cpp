#include "engine/versoes_lancamentos.h"

#include "platform/db/numeric.h"

namespace {

// A count or sum as the engine gives it: an integer, or an exact numeric of no decimals.
qint64 inteiro(const QVariant &v) {
    if (v.metaType() == QMetaType::fromType<db::Numeric>())
        return v.value<db::Numeric>().scaled;
    return v.toLongLong();
}

} // namespace

QString VersoesLancamentos::agregados() {
    const QString v = QStringLiteral("RDB$RECORD_VERSION");
    const QString base = QStringLiteral("MOD(%1, %2)").arg(v).arg(kBase);
    return QStringLiteral("COUNT(*), COALESCE(MAX(%1), -1), COALESCE(SUM(MOD(%1, %2)), 0), "
                          "COALESCE(SUM(MOD(%3 * %3, %4)), 0)")
        .arg(v)
        .arg(kModulo)
        .arg(base)
        .arg(kQuadrado);
}

VersoesLancamentos VersoesLancamentos::de(const QVariantList &linha, int primeira) {
    VersoesLancamentos v;
    v.linhas = inteiro(linha.value(primeira));
    v.maior = inteiro(linha.value(primeira + 1));
    v.soma = inteiro(linha.value(primeira + 2));
    v.quadrados = inteiro(linha.value(primeira + 3));
    return v;
}
