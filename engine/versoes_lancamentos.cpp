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
    return QStringLiteral("COUNT(*), COALESCE(MAX(RDB$RECORD_VERSION), -1), "
                          "COALESCE(SUM(RDB$RECORD_VERSION), 0), "
                          "COALESCE(SUM(BIN_AND(RDB$RECORD_VERSION, %1)), 0)")
        .arg(kBits);
}

VersoesLancamentos VersoesLancamentos::de(const QVariantList &linha, int primeira) {
    VersoesLancamentos v;
    v.linhas = inteiro(linha.value(primeira));
    v.maior = inteiro(linha.value(primeira + 1));
    v.soma = inteiro(linha.value(primeira + 2));
    v.bits = inteiro(linha.value(primeira + 3));
    return v;
}
