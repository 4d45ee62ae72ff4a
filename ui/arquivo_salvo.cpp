/*
 * Chooses the folder save dialogs start in, records each written file in the user's preferences
 * and shows the last file with a button that opens it. LembraArquivoSalvo feeds the folder
 * PastaParaSalvar later returns; the notice stays hidden until mostra gives it a text and a path.
 */
#include "ui/arquivo_salvo.h"

#include "settings/preferencias_usuario.h"
#include "ui/abre_arquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

// The remembered folder wins; otherwise the user's documents folder if it exists as a directory,
// else the home folder.
QString PastaParaSalvar() {
    const QString lembrada = PreferenciasUsuario::pasta();
    if (!lembrada.isEmpty())
        return lembrada;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

void LembraArquivoSalvo(const QString &caminho) {
    // The absolute folder of the file, so a relative path still gives a usable starting folder.
    PreferenciasUsuario::definePasta(QFileInfo(caminho).absolutePath());
    PreferenciasUsuario::acrescentaRecente(caminho);
}

AvisoArquivoSalvo::AvisoArquivoSalvo(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("avisoArquivoSalvo"));
    lblArquivo = new QLabel;
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    lblArquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnAbrir = new QPushButton(QStringLiteral("A&brir"));
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setAutoDefault(false);
    btnAbrir->setToolTip(QStringLiteral("Abre o arquivo com o programa da área de trabalho"));
    // The lambda reads m_caminho when clicked, so it opens the path of the latest mostra.
    connect(btnAbrir, &QPushButton::clicked, this, [this] { AbreArquivo(m_caminho); });
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(lblArquivo, 1);
    linha->addWidget(btnAbrir);
    setVisible(false);
}

void AvisoArquivoSalvo::mostra(const QString &texto, const QString &caminho) {
    m_caminho = caminho;
    lblArquivo->setText(texto);
    lblArquivo->setToolTip(texto);
    setVisible(true);
}
