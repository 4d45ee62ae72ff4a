#pragma once

#include <QString>

// A whole number written as text (the fiscal year, a company code, a folder kind's count of
// years): blanks around it are allowed; anything else is an EnsinoError quoting the text.
int InteiroDoTexto(const QString &texto);
