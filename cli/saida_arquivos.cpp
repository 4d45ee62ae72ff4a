/*
 * Writes a statement's output in the chosen format to a file or to standard output. apresenta
 * picks the path by format: JSON goes through the exporters, with the indicator modules in their
 * own shape. CSV and XLSX go through gravaDatasets, and PDF is rendered into a file written
 * atomically or, for "-", into a temporary file that is read back. Each named file that grava or
 * the PDF path writes is added to m_gravados, which arquivosGravados returns; standard output is
 * never added. A termination request checked before writing becomes an EnsinoError, so nothing
 * further is written.
 */
#include "cli/saida_arquivos.h"

#include "host/ensino_error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/private_folder.h"
#include "platform/process/termination_request.h"
#include "platform/report/document_renderer.h"
#include "statements/indices/dm_evolucao.h"
#include "statements/indices/dm_indices.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>

namespace {

// Nothing more is written once the program is asked to end.
void paraSeEncerrando() {
    // The error names the signal, so the message says what stopped the run.
    if (proc::terminationRequested())
        throw EnsinoError(QStringLiteral("Interrompido (") +
                          QString::fromLatin1(proc::terminationSignalName()) +
                          QStringLiteral(") antes de gravar."));
}

// What `escreve` writes into a file of its own (the spreadsheet library and the PDF for
// standard output want one): a private temporary one, read back whole for the destination.
QByteArray viaArquivoTemporario(const std::function<void(const QString &arquivo)> &escreve) {
    // The file inside is always called "saida", which is enough because each call gets its own
    // process folder.
    files::ProcessFolder temporaria;
    if (!temporaria.isValid())
        throw EnsinoError(QStringLiteral("Pasta temporária indisponível: ") +
                          temporaria.errorString());
    const QString arquivo = temporaria.filePath(QStringLiteral("saida"));
    escreve(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EnsinoError(QStringLiteral("Não foi possível ler o arquivo temporário ") + arquivo +
                          QStringLiteral(": ") + f.errorString());
    // The whole file is held in memory and then goes through grava like any other output.
    return f.readAll();
}

} // namespace

SaidaArquivos::SaidaArquivos(QString formato, QString destino, CabecalhoExportacao cabecalho)
    : m_formato(std::move(formato)), m_destino(std::move(destino)),
      m_cabecalho(std::move(cabecalho)) {}

void SaidaArquivos::grava(const QString &arquivo, const QByteArray &dados) {
    paraSeEncerrando();
    // "-" means standard output: the raw bytes are written and flushed there, and a short write or
    // a failed flush becomes an EnsinoError instead of a truncated stream.
    if (arquivo == QStringLiteral("-")) {
        const size_t tamanho = static_cast<size_t>(dados.size());
        if (std::fwrite(dados.constData(), 1, tamanho, stdout) != tamanho ||
            std::fflush(stdout) != 0)
            throw EnsinoError(QStringLiteral("Não foi possível gravar na saída padrão."));
        return;
    }
    files::writeAtomically(arquivo, dados);
    m_gravados.append(arquivo);
}

void SaidaArquivos::apresenta(TdmRelatorio &modulo) {
    // Read once, before the format is chosen: both the generic JSON and the CSV/XLSX paths use the
    // same list.
    const QList<DatasetImpresso> datasets = modulo.datasetsImpressos();
    // The order matters: TdmIndices and TdmEvolucao are checked before the generic export. Any
    // other module falls back to its printed datasets.
    if (m_formato == QStringLiteral("json")) {
        // The indicators are read by their meaning, not as the report's rows.
        if (const auto *indices = dynamic_cast<const TdmIndices *>(&modulo))
            grava(m_destino, ExportaJsonIndices(m_cabecalho, indices->indices));
        else if (const auto *evolucao = dynamic_cast<const TdmEvolucao *>(&modulo))
            grava(m_destino, ExportaJsonEvolucao(*evolucao->evolucao(m_cabecalho.unidade)));
        else
            grava(m_destino, ExportaJson(m_cabecalho, datasets));
    } else if (m_formato != QStringLiteral("pdf")) {
        gravaDatasets(datasets);
    } else if (m_destino != QStringLiteral("-")) {
        // The check runs once before rendering and again inside the writer after writePdf, so a
        // request that arrives while the PDF is being laid out throws before the callback returns.
        paraSeEncerrando();
        files::writeAtomically(m_destino, [&](QIODevice &arquivo) {
            rpt::DocumentRenderer::writePdf(modulo.documento(), arquivo);
            paraSeEncerrando();
        });
        m_gravados.append(m_destino);
    } else {
        // The renderer wants a file path, so a PDF for standard output is rendered into a
        // temporary file first.
        grava(m_destino, viaArquivoTemporario([&modulo](const QString &arquivo) {
                  rpt::DocumentRenderer::writePdf(modulo.documento(), arquivo);
              }));
    }
}

void SaidaArquivos::gravaDatasets(const QList<DatasetImpresso> &datasets) {
    // With a single dataset, standard output or a device, each dataset's CSV is appended to the
    // one before it. Otherwise each dataset gets its own file.
    if (m_formato == QStringLiteral("csv")) {
        // One stream takes every dataset, one after the other: standard output, or a device
        // or pipe named as the destination (files beside it would land in /dev).
        if (datasets.size() == 1 || m_destino == QStringLiteral("-") ||
            files::isDevice(m_destino)) {
            QByteArray tudo;
            for (const DatasetImpresso &d : datasets)
                tudo += ExportaCsv(*d.cds);
            grava(m_destino, tudo);
        } else {
            // The files are named after the destination. For example, "out/relatorio.2019.csv"
            // with datasets cdsQ1 and cdsQ1B gives "out/relatorio.2019_cdsQ1.csv" and
            // "out/relatorio.2019_cdsQ1B.csv", because completeBaseName keeps everything before
            // the last dot.
            const QFileInfo info(m_destino);
            for (const DatasetImpresso &d : datasets)
                grava(info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') +
                          d.nome + QStringLiteral(".csv"),
                      ExportaCsv(*d.cds));
        }
        return;
    }
    // Every other format reaches this point as one workbook holding all the datasets, built in a
    // temporary file because the spreadsheet exporter writes to a path.
    grava(m_destino, viaArquivoTemporario(
                         [&datasets](const QString &arquivo) { ExportaXlsx(arquivo, datasets); }));
}
