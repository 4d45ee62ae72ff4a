#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/dm_base.h"
#include "engine/impressao.h"
#include "engine/origem_celulas.h"
#include "engine/periodo.h"
#include "engine/pipeline_dataset.h"
#include "platform/report/document.h"
#include "platform/report/label_item.h"
#include "platform/report/region_item.h"
#include "platform/report/report.h"

#include <QDate>
#include <QList>

#include <memory>

// A dataset as the report reads it, named as its report module names it.
struct DatasetImpresso {
    QString nome;
    ds::ClientDataSet *cds;
};

// What distinguishes one statement's page frame from another's.
struct MolduraQuadro {
    QString titulo;    // bold, centred
    QString subtitulo; // under the title
    QString anexo;     // corner label ("Anexo I")
    QString layout;    // footer layout text (the version suffix is appended by the window)
    bool retrato = false;
    bool subtituloItalico = true;
};

// The report data module of a statement: runs the generator for a period and unit and prints
// the result on the common frame (header with the municipality, period and unit; footer with
// the layout text and "Página n de m"; three signature places in the summary).
class TdmRelatorio : public TdmBase {
public:
    // Reads the company code of the client record ("select empresa from cadcli").
    explicit TdmRelatorio(const MolduraQuadro &moldura);
    ~TdmRelatorio() override;

    int grUnidIndex = 0; // 0 = "R$1", 1 = "R$1000"
    QString NORV_EMPRESA;
    // What the files saved from the preview are named after ("Quadro5", "Indices"), with the
    // period and unit of the print; set by the window.
    QString identificacao;
    // The name the files saved from this print take ("Quadro5_2019-T4_R$1"): identificacao with
    // the period and unit printed; empty without identificacao.
    virtual QString nomeArquivo();

    rpt::Report Relatorio;
    rpt::LabelItem *ppPeriodo = nullptr;
    rpt::LabelItem *ppUnidade = nullptr;
    rpt::LabelItem *ppLabelVersao = nullptr;
    rpt::RegionItem *RegionESQ = nullptr;
    rpt::RegionItem *RegionCEN = nullptr;
    rpt::RegionItem *RegionDIR = nullptr;

    // Generates the statement in a print of its own and hands the report to the output step.
    // False when it refuses, with FMsgErro and FComponenteFocus set. Database errors go to the
    // caller.
    virtual bool imprime(const QString &dataIniText, const QString &dataFimText,
                         const QDate &dataIniDate, const QDate &dataFimDate);
    // The same within a print that holds more than this statement (a batch run of several).
    bool imprime(const QString &dataIniText, const QString &dataFimText, const QDate &dataIniDate,
                 const QDate &dataFimDate, Impressao &impressao);
    // Generates the statement in a print of its own and keeps it in its datasets, without the
    // output step (another year's figures beside this one's). False when it refuses.
    bool calculaPeriodo(const QDate &dataIniDate, const QDate &dataFimDate);
    // What the module's own prints are made with (the tests choose the path and count).
    OpcoesImpressao opcoes;

    // Every grouped query its generators ask for that period, with its period variables.
    QList<ConsultaAgrupada> consultasDoPeriodo(const QDate &dataIniDate, const QDate &dataFimDate);

    // The datasets the report prints, in the order it reads them.
    virtual QList<DatasetImpresso> datasetsImpressos() = 0;
    // The period variables of the statement's generator.
    virtual VariaveisPeriodo &periodo() = 0;
    // The window stores the client record's fiscal year in the period variables the statement
    // needs (its own; some statements also those of a statement they run).
    virtual void defineExercicio(const QString &ano) { periodo().ano = ano; }

    // Where the amounts of the last print's datasets came from (the cells the row builders
    // filled from queries): what lists the postings behind a figure.
    const OrigensDasCelulas &origens() const { return m_origens; }

    // Lays the report out (before-print handlers included): what the preview and the files show.
    rpt::Document documento();

    virtual void RelatorioBeforePrint();

    // Appends the report version suffix to the footer's layout text, as the statement windows
    // and the batch tool do for the statements, whose layouts follow the court's spreadsheet.
    virtual void acrescentaVersao(const QString &sufixo);

    static QString mensagemUltimoLancamento();

    // The money formats of the statements: with a minus sign, and without any sign (group sums
    // that print a balance whatever its nature).
    static QString formatoMoeda() { return QStringLiteral("#,0.00;-#,0.00"); }
    static QString formatoMoedaSemSinal() { return QStringLiteral("#,0.00;#,0.00"); }

protected:
    // Empties the statement dataset(s) and runs the generator(s) in the print.
    virtual void gera(Impressao &impressao) = 0;
    // Runs after the last-posting check, before the generators (Statement 1 refreshes the
    // revenue-code column there).
    virtual void antesDeGerar(Impressao &) {}
    // The grouped queries gera() asks with the period variables `p` (its generators' and those
    // they run): the print's reading of the postings holds what they name, and nothing else.
    virtual QList<ConsultaAgrupada> consultas(const VariaveisPeriodo &p) const = 0;

    // A print's steps up to the report: the wait window, the last-posting check, the period
    // variables and the generation. False when it refuses (the message set).
    bool geraNaImpressao(Impressao &impressao, const QDate &dataIniDate, const QDate &dataFimDate);
    // The print of the module's own, for the period.
    std::unique_ptr<Impressao> novaImpressao(const QDate &dataIniDate, const QDate &dataFimDate);

    // The last-posting check: false (with the message set, naming the last posting's date) when
    // there is no posting, or when the end month is after the month of the last posting.
    bool verificaUltimoLancamento(Impressao &impressao, const QDate &dataFim);
    // That refusal's text, before the date: the statements' own.
    virtual QString textoUltimoLancamento() const { return mensagemUltimoLancamento(); }

    // A text that may be longer than its box (a name from the host's registers, an
    // official's role) takes as many lines as it needs; its band grows with it.
    static void quebraLinhas(rpt::TextItem &item) {
        item.setWordWrap(true);
        item.setAutoSize(true);
    }

    // Fonts of the host's printer layouts, mapped by the report engine to installed ones.
    static QString fonteRoman() { return QStringLiteral("Roman 20cpi"); }
    static QString fonteDraft() { return QStringLiteral("Draft 10cpi"); }

    // The host data that the queries recorded in `origens` counted twice or merged (read from
    // the reading of `impressao` where it can), and what the statement itself finds doubtful
    // (avisosDoQuadro), told before the report is shown.
    void avisaDadosDuvidosos(const OrigensDasCelulas &origens, Impressao *impressao = nullptr);
    // The report, its period written in its header, handed to the output step.
    void apresenta(const QString &dataIniText, const QString &dataFimText);
    // Doubtful data of the statement's own (postings its queries leave out), asked in
    // `impressao` when there is one; empty: none.
    virtual QStringList avisosDoQuadro(Impressao *impressao) {
        (void)impressao;
        return {};
    }

private:
    void montaMoldura(const MolduraQuadro &moldura);
    OrigensDasCelulas m_origens;
    rpt::LabelItem *m_cliente = nullptr;
    rpt::LabelItem *m_endereco = nullptr;
    rpt::LabelItem *m_cgc = nullptr;
    rpt::LabelItem *m_exercicio = nullptr;
    class ImagemLogo;
    rpt::Item *m_logo = nullptr;
    std::unique_ptr<PipelineRegistroAtual> m_assinatura;
};
