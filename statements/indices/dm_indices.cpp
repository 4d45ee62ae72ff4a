#include "statements/indices/dm_indices.h"

#include "engine/executor_consultas.h"
#include "host/interacao.h"
#include "platform/report/field_item.h"
#include "platform/report/label_item.h"
#include "platform/report/line_item.h"

namespace {

MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = TdmIndices::titulo();
    m.subtitulo = QStringLiteral("Aplicações mínimas constitucionais e legais");
    m.anexo = QStringLiteral("Índices");
    m.layout = TdmIndices::titulo() + QStringLiteral(" - (Quadros 5, 8 e 9)");
    m.retrato = true;
    return m;
}

struct Coluna {
    const char *nome;
    const char *campo;
    const char *legenda;
    double x;
    double largura;
    Qt::Alignment alinhamento;
    const char *formato;
};

// Title, column, minimum, percentage, verdict, what is missing.
const Coluna kColunas[] = {
    {"ppTITULO", "TITULO", "Índice", 0, 78, Qt::AlignLeft, ""},
    {"ppCOLUNA", "COLUNA", "Coluna", 79, 20, Qt::AlignLeft, ""},
    {"ppMINIMO", "MINIMO", "Mínimo", 99, 16, Qt::AlignRight, "0.00 %"},
    {"ppPERCENTUAL", "PERCENTUAL", "Aplicado", 115, 20, Qt::AlignRight, "0.00 %"},
    {"ppSITUACAO", "SITUACAO", "Situação", 138, 25, Qt::AlignLeft, ""},
    {"ppFALTA", "FALTA", "Falta (R$)", 163, 34, Qt::AlignRight, "#,0.00;-#,0.00"},
};

} // namespace

void PreencheIndices(ds::ClientDataSet &cds, const QList<IndiceLegal> &indices) {
    cds.close();
    if (!cds.hasFieldDefs()) {
        cds.addFieldDef(QStringLiteral("CODIGO"), ds::FieldType::String, 30);
        cds.addFieldDef(QStringLiteral("TITULO"), ds::FieldType::String, 80);
        cds.addFieldDef(QStringLiteral("MINIMO"), ds::FieldType::Float);
        cds.addFieldDef(QStringLiteral("COLUNA"), ds::FieldType::String, 20);
        cds.addFieldDef(QStringLiteral("PERCENTUAL"), ds::FieldType::Float);
        cds.addFieldDef(QStringLiteral("SITUACAO"), ds::FieldType::String, 20);
        cds.addFieldDef(QStringLiteral("FALTA"), ds::FieldType::Float);
        cds.createDataSet();
    }
    cds.open();
    cds.emptyDataSet();
    for (const IndiceLegal &i : indices) {
        for (const ColunaIndice &c : i.colunas) {
            cds.append();
            cds.setValue(QStringLiteral("CODIGO"), i.codigo);
            cds.setValue(QStringLiteral("TITULO"), i.titulo);
            cds.setValue(QStringLiteral("MINIMO"), i.minimo);
            cds.setValue(QStringLiteral("COLUNA"), RotuloColunaIndice(c.nome));
            cds.setValue(QStringLiteral("PERCENTUAL"),
                         c.resultado.percentual ? QVariant(*c.resultado.percentual) : QVariant());
            cds.setValue(QStringLiteral("SITUACAO"), TextoSituacao(c.resultado.situacao));
            cds.setValue(QStringLiteral("FALTA"), c.resultado.falta);
            cds.post();
        }
    }
    cds.first();
}

TdmIndices::TdmIndices() : TdmRelatorio(moldura()) {
    Relatorio.setPipeline(&m_dados);
    const double altura = 5.5;

    // Column captions once, over the first indicator.
    rpt::Group &todos = Relatorio.addGroup(QStringLiteral("ppGroupIndices"), QString());
    rpt::Band &cab = todos.header();
    cab.setName(QStringLiteral("ppGroupHeaderIndices"));
    cab.setHeight(altura + 1.5);
    for (const Coluna &c : kColunas) {
        auto &l = cab.add<rpt::LabelItem>(QString::fromLatin1(c.nome) + QStringLiteral("Cab"),
                                          QRectF(c.x, 0.5, c.largura, altura),
                                          QString::fromUtf8(c.legenda));
        l.setFont(fonteRoman(), 9);
        l.setBold(true);
        l.setAlignment(c.alinhamento | Qt::AlignVCenter);
    }
    const double w = Relatorio.bodyWidthMm();
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaCab"), QRectF(0, altura + 1, w, 0.4), 0.3);

    rpt::Band &det = Relatorio.detail();
    det.setHeight(altura + 0.5);
    rpt::LabelItem *situacao = nullptr;
    rpt::FieldItem *falta = nullptr;
    for (const Coluna &c : kColunas) {
        const QRectF lugar(c.x, 0.5, c.largura, altura);
        const QString campo = QString::fromLatin1(c.campo);
        rpt::TextItem *item = nullptr;
        // The verdict prints in words, not as the files' code.
        if (campo == QStringLiteral("SITUACAO")) {
            situacao = &det.add<rpt::LabelItem>(QString::fromLatin1(c.nome), lugar, QString());
            item = situacao;
        } else {
            auto &f = det.add<rpt::FieldItem>(QString::fromLatin1(c.nome), lugar, campo,
                                              QString::fromLatin1(c.formato));
            if (campo == QStringLiteral("FALTA"))
                falta = &f;
            item = &f;
        }
        item->setFont(fonteRoman(), 9);
        item->setAlignment(c.alinhamento | Qt::AlignVCenter);
        item->setBold(campo == QStringLiteral("TITULO"));
    }
    det.add<rpt::LineItem>(QStringLiteral("ppLinhaDetalhe"), QRectF(0, 0.5, w, altura), 0.1,
                           rpt::LineItem::Edge::Bottom);
    // Met in green, not met in red with what is missing beside it.
    det.setBeforePrint([this, situacao, falta](rpt::Band &) {
        const QString s = m_dados.value(QStringLiteral("SITUACAO")).toString();
        SituacaoIndice si = SituacaoIndice::SemBase;
        for (SituacaoIndice x : {SituacaoIndice::Cumprido, SituacaoIndice::NaoCumprido}) {
            if (s == TextoSituacao(x))
                si = x;
        }
        situacao->setCaption(RotuloSituacao(si));
        situacao->setColor(si == SituacaoIndice::Cumprido      ? corCumprido()
                           : si == SituacaoIndice::NaoCumprido ? corNaoCumprido()
                                                               : QColor(Qt::darkGray));
        situacao->setBold(si != SituacaoIndice::SemBase);
        falta->setColor(corNaoCumprido());
        falta->setVisible(si == SituacaoIndice::NaoCumprido);
    });
}

bool TdmIndices::calcula(const QDate &dataIniDate, const QDate &dataFimDate) {
    LimparMsgs();
    indices.clear();
    // One reading of the postings for the three statements, the last-posting check included,
    // as a print does.
    // The figures' origins are recorded for the doubtful data they may hold.
    OrigensDasCelulas origens;
    {
        MemoriaDeImpressao memoria(dataIniDate, dataFimDate);
        if (!verificaUltimoLancamento(dataFimDate))
            return false;
        AguardeAberto aguarde;
        const RegistroDeOrigens registro(origens);
        m_periodo.dataInicial = dataIniDate;
        m_periodo.dataFinal = dataFimDate;
        m_periodo.DivisorUnidade = grUnidIndex == 0 ? 1 : 1000;
        gera();
    }
    avisaDadosDuvidosos(origens);
    return true;
}

QList<DatasetImpresso> TdmIndices::datasetsImpressos() {
    return {{QStringLiteral("cdsIndices"), &cdsIndices}};
}

VariaveisPeriodo &TdmIndices::periodo() {
    return m_periodo;
}

void TdmIndices::gera() {
    indices = CalculaIndicesLegais(m_periodo);
    PreencheIndices(cdsIndices, indices);
}
