/*
 * Answers --lancamentos by writing what one cell of the statement is made of, instead of the
 * statement itself. apresenta splits the cell specification, finds the dataset and its single row,
 * and asks ComposicaoDaCelula how the cell was computed. It then fills a fresh dataset with either
 * the postings or the source cells and writes it as JSON, CSV or XLSX to a file or to standard
 * output. Only a named file that is written is added to m_gravados.
 */
#include "cli/saida_lancamentos.h"

#include "engine/composicao_celula.h"
#include "engine/lancamentos_celula.h"
#include "host/ensino_error.h"
#include "platform/files/atomic_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

SaidaLancamentos::SaidaLancamentos(QString celula, QString formato, QString destino,
                                   CabecalhoExportacao cabecalho)
    : m_celula(std::move(celula)), m_formato(std::move(formato)), m_destino(std::move(destino)),
      m_cabecalho(std::move(cabecalho)) {}

void SaidaLancamentos::apresenta(TdmRelatorio &modulo) {
    // Example: "cdsQ5B.valor2@ORDEM = 4" gives the dataset "cdsQ5B", the field "VALOR2" and the
    // filter "ORDEM = 4".
    const qsizetype arroba = m_celula.indexOf(QLatin1Char('@'));
    // "cdsQ5B.VALOR2@..." names the dataset; "VALOR2@..." takes the first that has the field.
    QString campo = m_celula.left(arroba).trimmed();
    QString nomeDataset;
    if (const qsizetype ponto = campo.indexOf(QLatin1Char('.')); ponto >= 0) {
        nomeDataset = campo.left(ponto).trimmed();
        campo = campo.mid(ponto + 1).trimmed();
    }
    campo = campo.toUpper();
    const QString filtro = m_celula.mid(arroba + 1).trimmed();
    ds::ClientDataSet *cds = nullptr;
    // The dataset name is compared without case. Closed datasets and datasets without the field
    // are skipped, and the first match wins.
    for (const DatasetImpresso &d : modulo.datasetsImpressos()) {
        if (!nomeDataset.isEmpty() && d.cds->name().compare(nomeDataset, Qt::CaseInsensitive) != 0)
            continue;
        if (d.cds->isOpen() && d.cds->fieldIndex(campo) >= 0) {
            cds = d.cds;
            break;
        }
    }
    if (!cds)
        throw EnsinoError(nomeDataset.isEmpty()
                              ? QString(QStringLiteral("O quadro não tem o campo ") + campo)
                              : QString(QStringLiteral("O quadro não tem o conjunto ") +
                                        nomeDataset + QStringLiteral(" com o campo ") + campo));
    // The report's own filter state is saved here and restored right after the count and the row
    // are read, so the dataset is left as the statement printed it.
    const QString filtroAnterior = cds->filter();
    const bool filtradoAntes = cds->filtered();
    cds->setFilter(filtro);
    cds->setFiltered(true);
    const int linhas = cds->recordCount();
    cds->first();
    const QVariantMap linha = linhas == 1 ? cds->currentValues() : QVariantMap();
    cds->setFilter(filtroAnterior);
    cds->setFiltered(filtradoAntes);
    // The check comes after the restore, so the dataset is back to its old filter even when this
    // throws.
    if (linhas != 1)
        throw EnsinoError(QStringLiteral("--lancamentos: o filtro \"") + filtro +
                          QStringLiteral("\" seleciona ") + QString::number(linhas) +
                          QStringLiteral(" linhas; escolha uma só."));
    // The row is taken only when exactly one row matched; otherwise it stays empty and this step
    // is never reached.
    const ComposicaoCelula composicao = ComposicaoDaCelula(modulo.origens(), cds, linha, campo);
    // A text cell, or a cell with nothing behind it, has no sources to list; the composition's own
    // reason becomes the error message.
    if (composicao.tipo == TipoComposicao::Texto || composicao.tipo == TipoComposicao::Nada)
        throw EnsinoError(QStringLiteral("--lancamentos: ") + composicao.motivo);
    // Postings fill a dataset named "lancamentos". Any other composition, such as a sum or a
    // percentage, fills one named "fontes" with its source cells. That name appears in the JSON
    // and names the XLSX sheet.
    const bool deLancamentos = composicao.tipo == TipoComposicao::Lancamentos;
    LancamentosCelula lista;
    ds::ClientDataSet dados(deLancamentos ? QStringLiteral("lancamentos")
                                          : QStringLiteral("fontes"));
    if (deLancamentos) {
        lista = ListaLancamentos(composicao.parcelas);
        PreencheLancamentos(dados, lista);
    } else {
        PreencheFontes(dados, composicao);
    }

    QByteArray saida;
    if (m_formato == QStringLiteral("json")) {
        // The filter text is passed as the row label, and lista is only filled in the postings
        // case.
        saida = deLancamentos ? ExportaJsonLancamentos(m_cabecalho, campo, filtro, lista, dados)
                              : ExportaJsonFontes(m_cabecalho, campo, filtro, composicao, dados);
    } else if (m_formato == QStringLiteral("csv")) {
        saida = ExportaCsv(dados);
    } else if (m_formato == QStringLiteral("xlsx")) {
        // The spreadsheet exporter writes to a path, so the workbook is built in a temporary
        // folder and read back.
        QTemporaryDir temporaria;
        const QString arquivo = temporaria.filePath(QStringLiteral("saida"));
        ExportaXlsx(arquivo, {{dados.name(), &dados}});
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw EnsinoError(QStringLiteral("Não foi possível ler o arquivo temporário ") +
                              arquivo);
        saida = f.readAll();
    } else {
        // PDF and any unknown format stop here, because a cell's sources are written only as data.
        throw EnsinoError(QStringLiteral("--lancamentos grava json, csv ou xlsx."));
    }
    // Standard output gets the raw bytes, followed by a flush, so a short write or a failed flush
    // is reported instead of being lost.
    if (m_destino == QStringLiteral("-")) {
        const size_t tamanho = static_cast<size_t>(saida.size());
        if (std::fwrite(saida.constData(), 1, tamanho, stdout) != tamanho ||
            std::fflush(stdout) != 0)
            throw EnsinoError(QStringLiteral("Não foi possível gravar na saída padrão."));
        return;
    }
    files::writeAtomically(m_destino, saida);
    m_gravados.append(m_destino);
}
