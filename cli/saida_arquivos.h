#pragma once

#include "cli/exporta_dados.h"
#include "engine/saida_relatorio.h"

// The batch tool's output step: the statement's datasets or its report written in the chosen
// format to a file, a folder's file named after the statement, or standard output ("-").
class SaidaArquivos : public SaidaRelatorio {
public:
    SaidaArquivos(QString formato, QString destino, CabecalhoExportacao cabecalho);
    void apresenta(TdmRelatorio &modulo) override;
    QStringList arquivosGravados() const { return m_gravados; }

    // Bytes already in the chosen format (JSON) to the destination.
    void grava(const QByteArray &dados) { grava(m_destino, dados); }
    // Datasets as CSV or XLSX to the destination.
    void gravaDatasets(const QList<DatasetImpresso> &datasets);

private:
    void grava(const QString &arquivo, const QByteArray &dados);
    QString m_formato;
    QString m_destino;
    CabecalhoExportacao m_cabecalho;
    QStringList m_gravados;
};
