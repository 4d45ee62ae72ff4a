/*
 * Shows the report module's document in a modal TfrmVisualizador over the active window, with the
 * print's notices and the module's file name. A figure's opening goes to AbreLancamentosDaCelula.
 */
#include "ui/frm_saida_preview.h"

#include "engine/relatorio_base.h"
#include "ui/frm_fontes_linha.h"
#include "ui/frm_visualizador.h"

#include <QApplication>

void MostraPreview(TdmRelatorio &modulo, const QStringList &avisos) {
    TfrmVisualizador preview(modulo.documento(), QApplication::activeWindow());
    preview.mostraAvisos(avisos);
    if (const QString nome = modulo.nomeArquivo(); !nome.isEmpty())
        preview.defineNomeSugerido(nome);
    preview.defineAoAbrirCelula([&modulo, &preview](const rpt::CellSource &celula) {
        AbreLancamentosDaCelula(modulo, celula, &preview);
    });
    preview.exec();
}
