#include "ui/frm_saida_preview.h"

#include "engine/nome_arquivo.h"
#include "engine/relatorio_base.h"
#include "ui/frm_fontes_linha.h"
#include "ui/frm_visualizador.h"

#include <QApplication>

void MostraPreview(TdmRelatorio &modulo, const QStringList &avisos) {
    TfrmVisualizador preview(modulo.documento(), QApplication::activeWindow());
    preview.mostraAvisos(avisos);
    if (!modulo.identificacao.isEmpty()) {
        const VariaveisPeriodo &p = modulo.periodo();
        preview.defineNomeSugerido(NomeArquivoRelatorio(modulo.identificacao, p.dataInicial,
                                                        p.dataFinal, modulo.grUnidIndex));
    }
    preview.defineAoAbrirCelula([&modulo, &preview](const rpt::CellSource &celula) {
        AbreLancamentosDaCelula(modulo, celula, &preview);
    });
    preview.exec();
}
