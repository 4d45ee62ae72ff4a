#pragma once

#include <QWidget>

class QProgressBar;

// The wait window shown while a statement is generated or the accounts are fixed up: a
// borderless box centred on the screen with a picture and "Aguarde...". While it lives the
// mouse pointer is the wait pointer. It takes no input.
class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    // Shows it centred and paints it at once, before the work blocks the event loop.
    void mostra();

    QProgressBar *ProgressBar1 = nullptr; // hidden; kept for work that reports its progress

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void cursorDeEspera(bool ligado);
    bool m_cursor = false;
};
