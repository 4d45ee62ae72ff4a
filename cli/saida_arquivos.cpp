#include "cli/saida_arquivos.h"

#include "host/ensino_error.h"
#include "platform/report/document_renderer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

SaidaArquivos::SaidaArquivos(QString formato, QString destino, CabecalhoExportacao cabecalho)
    : m_formato(std::move(formato)), m_destino(std::move(destino)),
      m_cabecalho(std::move(cabecalho)) {}

void SaidaArquivos::grava(const QString &arquivo, const QByteArray &dados) {
    if (arquivo == QStringLiteral("-")) {
        std::fwrite(dados.constData(), 1, static_cast<size_t>(dados.size()), stdout);
        std::fflush(stdout);
        return;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
        throw EnsinoError(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo +
                          QStringLiteral(": ") + f.errorString());
    m_gravados.append(arquivo);
}

void SaidaArquivos::apresenta(TdmRelatorio &modulo) {
    const QList<DatasetImpresso> datasets = modulo.datasetsImpressos();
    if (m_formato == QStringLiteral("json")) {
        grava(m_destino, ExportaJson(m_cabecalho, datasets));
    } else if (m_formato == QStringLiteral("csv")) {
        if (datasets.size() == 1 || m_destino == QStringLiteral("-")) {
            QByteArray tudo;
            for (const DatasetImpresso &d : datasets)
                tudo += ExportaCsv(*d.cds);
            grava(m_destino, tudo);
        } else {
            const QFileInfo info(m_destino);
            for (const DatasetImpresso &d : datasets)
                grava(info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') +
                          d.nome + QStringLiteral(".csv"),
                      ExportaCsv(*d.cds));
        }
    } else {
        // PDF and XLSX are written by libraries that want a file name.
        QTemporaryDir temporaria;
        const bool saidaPadrao = m_destino == QStringLiteral("-");
        const QString arquivo =
            saidaPadrao ? temporaria.filePath(QStringLiteral("saida")) : m_destino;
        if (m_formato == QStringLiteral("pdf"))
            rpt::DocumentRenderer::writePdf(modulo.documento(), arquivo);
        else
            ExportaXlsx(arquivo, datasets);
        if (saidaPadrao) {
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly))
                throw EnsinoError(QStringLiteral("Não foi possível ler o arquivo temporário ") +
                                  arquivo);
            grava(m_destino, f.readAll());
        } else {
            m_gravados.append(arquivo);
        }
    }
}
