#pragma once

#include <QString>

#include <exception>

// The windows' two ways of telling the user something, through the interaction in force (so
// that tests record them): a plain message captioned with the application's title, and the
// default error display for an error that reached the handler of a button.
void ShowMessage(const QString &texto);
void MostraErro(const std::exception &erro);
QString TituloAplicacao();
