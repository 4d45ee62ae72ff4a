#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The folder a save dialog starts in: the one of the last file saved or exported, else the
// user's documents.
QString PastaParaSalvar();
// A file was written: its folder is the next dialog's, and it joins the recent files.
void LembraArquivoSalvo(const QString &caminho);

// Where the last file went, and "&Abrir", which opens it with the desktop's program. Hidden
// until a file is written.
class AvisoArquivoSalvo : public QWidget {
    Q_OBJECT
public:
    explicit AvisoArquivoSalvo(QWidget *parent = nullptr);

    // `texto` says what was written where; `caminho` is the file "Abrir" opens.
    void mostra(const QString &texto, const QString &caminho);
    QString caminho() const { return m_caminho; }

    QLabel *lblArquivo = nullptr;
    QPushButton *btnAbrir = nullptr;

private:
    QString m_caminho;
};
