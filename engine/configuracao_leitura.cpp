/*
 * Reads the LeituraEmTrechos key of [QUELVAR]; only an explicit "N", after trimming and in any
 * case, turns it off.
 */
#include "engine/configuracao_leitura.h"

#include "host/pasta_configuracao.h"

bool LeituraEmTrechosConfigurada() {
    return NorvIni()
               .value(QStringLiteral("QUELVAR"), QStringLiteral("LeituraEmTrechos"),
                      QStringLiteral("S"))
               .trimmed()
               .toUpper() != QLatin1String("N");
}
