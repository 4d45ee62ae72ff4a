#pragma once

#include "platform/report/document.h"

#include <QDialog>

#include <functional>

class AvisoArquivoSalvo;
class QComboBox;
class QLabel;
class QMenu;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QToolButton;

// The report preview: a maximized window with the pages of a laid-out report, zoom and page
// navigation, from which the user prints (printer dialog) or saves (PDF by default, or the
// pages as PNG images). By keyboard: the arrows pick a figure on the page and Enter asks what it
// is made of (as a double-click does); PageUp/PageDown and Home/End turn the pages; Ctrl++,
// Ctrl+- and Ctrl+0 (or Ctrl and the wheel) zoom. The zoom is remembered; a saved file can be
// opened at once, and "Recentes" reopens the last files saved.
class TfrmVisualizador : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVisualizador(rpt::Document documento, QWidget *parent = nullptr);

    int pagina() const { return m_pagina; } // 0-based
    void mostraPagina(int indice);
    // Zoom in percent of the real size; 0 fits the whole page, -1 the page's width.
    void defineZoom(int percentual);
    int zoom() const { return m_zoom; }
    // One step of the zoom list closer (+1) or farther (-1), from the size shown.
    void passoDeZoom(int sentido);
    const rpt::Document &documento() const { return m_documento; }

    void imprime();
    void salva();
    // The name the save dialog offers (no folder, no extension): the report, its period and
    // unit ("Quadro5_2019-T4_R$1"); the report's title without one.
    void defineNomeSugerido(const QString &nome) { m_nomeSugerido = nome; }
    QString nomeSugerido() const;
    // Writes the report to a file by its extension (".png": one image per page, numbered).
    // The status bar then tells where it went; a failure is told with its reason.
    void salvaEm(const QString &caminho);

    // The notices of the print (a slower road taken, a file left out), in the status bar for
    // as long as the preview is open.
    void mostraAvisos(const QStringList &avisos);
    QLabel *lblAvisos = nullptr;

    // What a double-click on a printed field of a named dataset asks for (the postings behind
    // a figure); without it a double-click does nothing.
    void defineAoAbrirCelula(std::function<void(const rpt::CellSource &)> abre) {
        m_abreCelula = std::move(abre);
    }
    // The field printed at a point (millimetres from the page's corner) of the page shown;
    // null where there is none.
    const rpt::CellSource *celulaEm(QPointF mm) const;
    // What a double-click at that point does.
    void abreCelulaEm(QPointF mm);

    // The figure picked by keyboard on the page shown (highlighted), or null.
    const rpt::CellSource *celulaEscolhida() const;
    // Picks the figure nearest the one picked in the arrow's direction (the first of the page
    // when none is); false when there is none that way.
    bool moveEscolha(Qt::Key seta);
    // What Enter does: asks about the figure picked.
    void abreCelulaEscolhida();

    QToolButton *btnPrimeira = nullptr;
    QToolButton *btnAnterior = nullptr;
    QToolButton *btnProxima = nullptr;
    QToolButton *btnUltima = nullptr;
    QToolButton *btnRecentes = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    AvisoArquivoSalvo *avisoSalvo = nullptr;
    QLabel *folha() const { return m_folha; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QToolButton *botao(const QString &texto, const QString &dica);
    double pixelsPorMm() const;
    void desenha();
    void atualizaNavegacao();
    void avisaSalvo(const QString &onde, const QString &arquivo);
    void avisaFalha(const QString &caminho, const QString &mensagem);
    void preencheRecentes();
    bool teclaDaFolha(QKeyEvent *tecla);
    // The texts of the page shown that are figures (printed fields with a text), in page order.
    QList<int> celulasDaPagina() const;
    const rpt::TextRun *texto(int indice) const;
    void mostraEscolha();

    rpt::Document m_documento;
    int m_pagina = 0;
    int m_zoom = -1;
    int m_escolhida = -1; // the picked figure's index among the page's drawing operations
    QString m_nomeSugerido;
    QMenu *m_recentes = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QLabel *m_folha = nullptr;
    QSpinBox *m_numero = nullptr;
    QLabel *m_total = nullptr;
    QComboBox *m_zoomLista = nullptr;
    std::function<void(const rpt::CellSource &)> m_abreCelula;
};
