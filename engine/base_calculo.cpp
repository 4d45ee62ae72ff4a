/*
 * Loads the QUADRO2 key of the QUELVAR section into a shared global; an empty value gives "O".
 */
#include "engine/base_calculo.h"

#include "host/host_settings.h"

QString BaseCalculoQuadro2 = QStringLiteral("O");

void CarregaBaseCalculoQuadro2() {
    const QString valor =
        HostSettings::norv().value(QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2"));
    BaseCalculoQuadro2 = valor.isEmpty() ? QStringLiteral("O") : valor;
}
