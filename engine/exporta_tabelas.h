#pragma once

#include "engine/relatorio_base.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Datasets as tables for a spreadsheet: what the batch tool writes and what a window exports.

// One ";"-separated table with a heading row, decimal comma, UTF-8 with a byte-order mark.
QByteArray ExportaCsv(ds::ClientDataSet &cds);

// A workbook with one sheet per dataset; numbers as numbers with the report's money format.
// Throws EnsinoError when the file cannot be written.
void ExportaXlsx(const QString &arquivo, const QList<DatasetImpresso> &datasets);

// The names of every field a dataset shows: stored fields, then calculated ones.
QStringList CamposDoDataset(const ds::ClientDataSet &cds);
