#pragma once

#include "platform/report/document.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QToolButton;

// The report preview: a maximized window with the pages of a laid-out report, zoom and page
// navigation, from which the user prints (printer dialog) or saves (PDF by default, or the
// pages as PNG images).
class TfrmVisualizador : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVisualizador(rpt::Document documento, QWidget *parent = nullptr);

    int pagina() const { return m_pagina; } // 0-based
    void mostraPagina(int indice);
    // Zoom in percent of the real size; 0 fits the whole page, -1 the page's width.
    void defineZoom(int percentual);
    const rpt::Document &documento() const { return m_documento; }

    void imprime();
    void salva();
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

    QToolButton *btnPrimeira = nullptr;
    QToolButton *btnAnterior = nullptr;
    QToolButton *btnProxima = nullptr;
    QToolButton *btnUltima = nullptr;
    QStatusBar *StatusBar1 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *botao(const QString &texto, const QString &dica);
    double pixelsPorMm() const;
    void desenha();
    void atualizaNavegacao();
    void avisaSalvo(const QString &onde);
    void avisaFalha(const QString &caminho, const QString &mensagem);

    rpt::Document m_documento;
    int m_pagina = 0;
    int m_zoom = -1;
    QScrollArea *m_rolagem = nullptr;
    QLabel *m_folha = nullptr;
    QSpinBox *m_numero = nullptr;
    QLabel *m_total = nullptr;
    QComboBox *m_zoomLista = nullptr;
    std::function<void(const rpt::CellSource &)> m_abreCelula;
};
