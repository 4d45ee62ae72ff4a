#pragma once

#include <QString>

// Opens the module's help file (NORV_HELP_ENSINO.chm in the program's folder) at a topic of
// the form "::/name.htm"; when the file is missing, warns that it was not found.
void AbreAjuda(const QString &topico);

QString ArquivoAjuda(); // the help file's full path
QString MensagemAjudaAusente();
