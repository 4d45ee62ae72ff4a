#pragma once

#include <QList>
#include <QString>

namespace testsupport {

// One cell of a written spreadsheet as the file stores it: a number's text exactly as stored
// (numero set), or the text of a shared or inline string.
struct CelulaXlsx {
    QString referencia; // "B2"
    bool numero = false;
    QString valor;
};

struct FolhaXlsx {
    QString nome;
    QList<CelulaXlsx> celulas;
};

// The sheets of an .xlsx file in workbook order, read back with the system's unzip. An empty
// list when the file is not a readable spreadsheet.
QList<FolhaXlsx> leXlsx(const QString &arquivo);

} // namespace testsupport
