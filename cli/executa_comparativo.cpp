#include "cli/executa_comparativo.h"

#include "cli/saida_arquivos.h"
#include "statements/indices/comparativo_indices.h"

#include <QTextStream>

int ExecutaComparativo(const ArgumentosCli &args) {
    QTextStream err(stderr);
    const auto aviso = [&err](const QString &texto) {
        err << (texto.contains(QStringLiteral("deixado de fora")) ? "aviso: " : "") << texto
            << Qt::endl;
    };
    err << "Índices Legais - Comparativo: exercícios " << args.anos.first() << " a "
        << args.anos.last() << ", R$" << args.unidade << Qt::endl;
    const ComparativoIndices comparativo =
        ComparaIndices(args.anos, args.trimestre, args.dataDe, args.dataAte, args.unidade, aviso);
    if (comparativo.anos.isEmpty()) {
        err << "Índices Legais - Comparativo: nenhum dos exercícios pôde ser lido." << Qt::endl;
        return kRecusado;
    }
    SaidaArquivos saida(args.formato, args.saida,
                        {QStringLiteral("indices"), {}, {}, args.unidade});
    if (args.formato == QStringLiteral("json")) {
        saida.grava(ExportaJsonComparativoIndices(comparativo));
    } else {
        ds::ClientDataSet cds(QStringLiteral("cdsComparativo"));
        PreencheComparativoIndices(cds, comparativo);
        saida.gravaDatasets({{QStringLiteral("cdsComparativo"), &cds}});
    }
    for (const QString &arquivo : saida.arquivosGravados())
        err << "Índices Legais - Comparativo: gravado " << arquivo << Qt::endl;
    return kGravado;
}
