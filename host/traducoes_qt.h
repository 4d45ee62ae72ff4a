#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts in Brazilian Portuguese, as the rest of the program: the buttons of message
// boxes, the file and print dialogs ("Examinar:", "Nome do arquivo:", "Salvar", "Cancelar").
// Installs Qt's pt_BR catalogue from Qt's translations folder on the application and returns
// it (the application owns it); nullptr when the catalogue is not installed (the dialogs then
// keep Qt's English).
QTranslator *CarregaTraducoesQt(QCoreApplication &app);
