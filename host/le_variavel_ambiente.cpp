/*
 * Returns the environment variable of that name, or empty text for an empty name.
 */
#include "host/le_variavel_ambiente.h"

#include <QtGlobal>

QString LeVariavelAmbiente(const QString &name) {
    if (name.isEmpty())
        return {};
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}
