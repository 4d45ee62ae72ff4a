/*
 * Compares several fiscal years side by side. It first decides whether the first requested id is a
 * comparable statement or the legal minimums. It then has the comparison computed, with per-year
 * warnings sent to stderr. The result goes out as JSON, as a PDF through the CLI interaction, or,
 * for the other formats, as one filled dataset handed to the file output. The number of years
 * actually read chooses between the refused and the written exit status.
 */
#include "cli/executa_comparativo.h"

#include "cli/saida_arquivos.h"
#include "engine/configuracao_leitura.h"
#include "engine/leituras_guardadas.h"
#include "host/ensino_error.h"
#include "host/exercicios_instalacao.h"
#include "host/tdm.h"
#include "statements/comparativo/comparativo_quadros.h"
#include "statements/comparativo/dm_comparativo.h"
#include "statements/indices/comparativo_indices.h"

#include <QTextStream>

namespace {

QTextStream &err() {
    static QTextStream s(stderr);
    return s;
}

// Only messages containing "deixado de fora" get the "aviso: " prefix; any other text is printed
// without one.
void avisa(const QString &texto) {
    err() << (texto.contains(QStringLiteral("deixado de fora")) ? "aviso: " : "") << texto
          << Qt::endl;
}

// The report of the comparison, on the frame of the last year compared (its client record,
// brasão and signatures), handed to the files.
template <typename Modulo, typename Comparativo>
void gravaPdf(SaidaArquivos &saida, InteracaoCli &interacao, const Comparativo &comparativo,
              int divisor) {
    Tdm tdm;
    // Opens the database of the last year compared so the report takes that year's client record.
    // An empty reason means it opened; any other text aborts through EnsinoError before the module
    // is built.
    if (const QString motivo = AbreExercicio(tdm, comparativo.anos.last().exercicio);
        !motivo.isEmpty())
        throw EnsinoError(motivo);
    Modulo modulo;
    // A divisor of 1000 selects unit index 1; any other divisor selects index 0.
    modulo.grUnidIndex = divisor == 1000 ? 1 : 0;
    interacao.saida = &saida;
    // The output pointer is cleared on both the exception and the normal path, so `interacao`
    // never keeps pointing at `saida` once this call ends.
    try {
        modulo.apresenta(comparativo);
    } catch (...) {
        interacao.saida = nullptr;
        throw;
    }
    interacao.saida = nullptr;
}

} // namespace

int ExecutaComparativo(const ArgumentosCli &args, InteracaoCli &interacao) {
    const QString quadro = args.quadros.first();
    // Any id outside the comparable set is taken as the legal minimums, not only "indices" itself.
    const bool indices = !QuadrosComparaveis().contains(quadro);
    const QString nome =
        indices ? TdmComparativoIndices::titulo() : TdmComparativoQuadro::titulo(quadro);
    err() << nome << ": exercícios " << args.anos.first() << " a " << args.anos.last() << ", R$"
          << args.unidade << Qt::endl;
    // The postings' sums of an earlier run on each database, while current, and this run's for
    // the next.
    std::shared_ptr<LeiturasGuardadas> guardadas;
    if (GuardaLeituraConfigurada())
        guardadas = std::make_shared<LeiturasGuardadas>(LeiturasGuardadas::pastaDoUsuario());
    SaidaArquivos saida(args.formato, args.saida, {quadro, {}, {}, args.unidade});
    ds::ClientDataSet cds(QStringLiteral("cdsComparativo"));
    int lidos = 0;
    if (indices) {
        const ComparativoIndices comparativo = ComparaIndices(
            args.anos, args.trimestre, args.dataDe, args.dataAte, args.unidade, avisa, guardadas);
        lidos = comparativo.anos.size();
        // Formats other than json and pdf, such as csv and xlsx, fall to the last branch, which
        // fills `cds` for the dataset writer below.
        if (lidos > 0 && args.formato == QStringLiteral("json"))
            saida.grava(ExportaJsonComparativoIndices(comparativo));
        else if (lidos > 0 && args.formato == QStringLiteral("pdf"))
            gravaPdf<TdmComparativoIndices>(saida, interacao, comparativo, args.unidade);
        else if (lidos > 0)
            PreencheComparativoIndices(cds, comparativo);
    } else {
        const ComparativoQuadro comparativo =
            ComparaQuadro(quadro, args.anos, args.trimestre, args.dataDe, args.dataAte,
                          args.unidade, avisa, guardadas);
        lidos = comparativo.anos.size();
        if (lidos > 0 && args.formato == QStringLiteral("json"))
            saida.grava(ExportaJsonComparativoQuadro(comparativo));
        else if (lidos > 0 && args.formato == QStringLiteral("pdf"))
            gravaPdf<TdmComparativoQuadro>(saida, interacao, comparativo, args.unidade);
        else if (lidos > 0)
            PreencheComparativoQuadro(cds, comparativo);
    }
    // Years that cannot be read are left out by the comparison itself. The run is refused only
    // when none remain, and then nothing is written.
    if (lidos == 0) {
        err() << nome << ": nenhum dos exercícios pôde ser lido." << Qt::endl;
        return kRecusado;
    }
    // The dataset writer is skipped when no branch opened `cds`, as on the JSON and PDF paths.
    if (cds.isOpen())
        saida.gravaDatasets({{cds.name(), &cds}});
    for (const QString &arquivo : saida.arquivosGravados())
        err() << nome << ": gravado " << arquivo << Qt::endl;
    return kGravado;
}
