#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class TFrmPrincipalEnsino;
class TfrmVisualizador;

// Pictures of the program's windows for its documentation: once the main window shows, the
// windows open one after the other, a PNG of each is saved in the folder, and the program ends.
class RoteiroCapturas : public QObject {
    Q_OBJECT
public:
    static void inicia(TFrmPrincipalEnsino &principal, const QString &pasta);

private:
    RoteiroCapturas(TFrmPrincipalEnsino &principal, const QString &pasta);
    void executa();
    void salva(QWidget *janela, const QString &nome);
    // Waits for a modal window that `procura` accepts, lets the events settle, then runs `faz`
    // on it and closes it.
    void quandoModal(const std::function<bool(QWidget *)> &procura,
                     const std::function<void(QWidget *)> &faz);
    void abreLinha(int linha, const std::function<void(QWidget *)> &faz);
    void abreLancamentos(TfrmVisualizador *preview);
    void abreFontes(TfrmVisualizador *preview);

    TFrmPrincipalEnsino &m_principal;
    QString m_pasta;
};
