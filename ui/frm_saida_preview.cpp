#include "ui/frm_saida_preview.h"

#include "ui/frm_visualizador.h"
#include "engine/relatorio_base.h"

#include <QApplication>

void SaidaPreview::apresenta(TdmRelatorio &modulo) {
    TfrmVisualizador preview(modulo.documento(), QApplication::activeWindow());
    preview.exec();
}
