#pragma once

#include <QString>

// The start and end dates (dd/mm/yyyy texts) of a quarter (1..4) of a fiscal year, as the
// statement windows fill them when a quarter is chosen.
struct DatasTrimestre {
    QString inicio;
    QString fim;
};
DatasTrimestre DatasDoTrimestre(int trimestre, const QString &ano);
