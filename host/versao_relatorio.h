#pragma once

#include <QString>

// The text every report's footer label ends with; set when the main window shows (and by
// the batch tool), appended by each statement window to its report's layout text.
inline const QString kSufixoVersaoRelatorio = QStringLiteral(" - Planilha - Versão 2018)");
extern QString SufixoVersaoRelatorio;
