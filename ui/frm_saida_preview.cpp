#include "ui/frm_saida_preview.h"

#include "engine/relatorio_base.h"
#include "ui/frm_interacao_janelas.h"
#include "ui/frm_lancamentos.h"
#include "ui/frm_visualizador.h"

#include <QApplication>

void SaidaPreview::apresenta(TdmRelatorio &modulo) {
    TfrmVisualizador preview(modulo.documento(), QApplication::activeWindow());
    if (auto *janelas = dynamic_cast<InteracaoJanelas *>(&interacao()))
        preview.mostraAvisos(janelas->retiraAvisos());
    preview.defineAoAbrirCelula([&modulo, &preview](const rpt::CellSource &celula) {
        AbreLancamentosDaCelula(modulo, celula, &preview);
    });
    preview.exec();
}
