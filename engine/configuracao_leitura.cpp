#include "engine/configuracao_leitura.h"

#include "host/pasta_configuracao.h"

namespace {

// A [QUELVAR] switch of the settings file: on unless it says "N".
bool ligada(const QString &chave) {
    return NorvIni()
               .value(QStringLiteral("QUELVAR"), chave, QStringLiteral("S"))
               .trimmed()
               .toUpper() != QLatin1String("N");
}

} // namespace

bool LeituraEmTrechosConfigurada() {
    return ligada(QStringLiteral("LeituraEmTrechos"));
}

bool GuardaLeituraConfigurada() {
    return ligada(QStringLiteral("GuardaLeitura"));
}
