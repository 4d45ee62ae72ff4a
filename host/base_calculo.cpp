/*
 * Keeps Statement 2's forecast basis in a global, reloaded from the settings file.
 */
#include "host/base_calculo.h"

#include "host/pasta_configuracao.h"

QString BaseCalculoQuadro2 = QStringLiteral("O");

void CarregaBaseCalculoQuadro2() {
    const QString valor =
        NorvIni().value(QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2"));
    BaseCalculoQuadro2 = valor.isEmpty() ? QStringLiteral("O") : valor;
}
