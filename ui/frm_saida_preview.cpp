#include "ui/frm_saida_preview.h"

#include "engine/nome_arquivo.h"
#include "engine/relatorio_base.h"
#include "ui/frm_interacao_janelas.h"
#include "ui/frm_lancamentos.h"
#include "ui/frm_visualizador.h"

#include <QApplication>

void SaidaPreview::apresenta(TdmRelatorio &modulo) {
    TfrmVisualizador preview(modulo.documento(), QApplication::activeWindow());
    if (auto *janelas = dynamic_cast<InteracaoJanelas *>(&interacao()))
        preview.mostraAvisos(janelas->retiraAvisos());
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
