#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The wait window shown while long work runs: a borderless box centred on the screen with a
// picture, "Aguarde..." and what the work is doing (ProgressoTrabalho: the stage, with its
// percentage when the stage knows its size). Work that may be cancelled shows "&Cancelar"
// (Esc does the same); the box then blocks the other windows, which still paint. While it
// lives the mouse pointer is the wait pointer.
class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(bool cancelavel = false, QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    // Shows it centred and paints it at once.
    void mostra();
    // Reads the progress of the work now (the window also does it several times a second).
    void atualiza();
    bool cancelando() const { return m_cancelando; }

    QLabel *lblEtapa = nullptr;
    QProgressBar *ProgressBar1 = nullptr; // hidden until the work says what it does
    QPushButton *btnCancelar = nullptr;   // null when the work cannot be cancelled

Q_SIGNALS:
    // The person asked to stop the work (once).
    void cancelado();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cancela();
    void cursorDeEspera(bool ligado);
    bool m_cursor = false;
    bool m_cancelando = false;
    QTimer *m_relogio = nullptr;
};
