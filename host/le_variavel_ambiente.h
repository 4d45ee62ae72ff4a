#pragma once

#include <QString>

// The value of an environment variable; empty when it is missing or empty.
QString LeVariavelAmbiente(const QString &name);
