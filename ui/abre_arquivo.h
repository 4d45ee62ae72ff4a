#pragma once

#include <QString>

#include <functional>

// Opens a file the program wrote with the desktop's own program for its kind (the PDF viewer,
// the spreadsheet); false, after telling the user, when the desktop opens nothing.
bool AbreArquivo(const QString &caminho);

// Puts another way of opening files in place (the tests record what would open); an empty
// function puts the desktop's back.
void DefineAbridorDeArquivos(std::function<bool(const QString &)> abridor);
