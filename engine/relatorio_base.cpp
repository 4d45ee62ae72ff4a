#include "engine/relatorio_base.h"

#include "engine/configuracao_leitura.h"
#include "engine/dados_duvidosos.h"
#include "engine/nome_arquivo.h"
#include "engine/saida_relatorio.h"
#include "host/interacao.h"
#include "host/progresso_trabalho.h"
#include "host/tdm.h"
#include "platform/report/field_item.h"
#include "platform/report/image_item.h"
#include "platform/report/line_item.h"
#include "platform/report/report_runner.h"
#include "platform/report/system_variable_item.h"

#include <QDateTime>

#include <algorithm>

namespace {

// A signature block is 64 mm wide, or less where three do not fit side by side (a portrait
// page); its rule 60 mm, or less where the blocks crowd together.
constexpr double kLarguraAssinatura = 64;
constexpr double kLarguraLinhaAssinatura = 60;
constexpr double kVaoEntreAssinaturas = 8;
constexpr double kMargemAssinatura = 6;
// Under the last lines: a gap, then room to sign above the rule; under it name, role and
// taxpayer number, the name and the role growing to as many lines as they need.
constexpr double kTopoAssinaturas = 8;
constexpr double kAssinar = 12;
constexpr double kLinhaAssinatura = 4.3;
// The municipality's name and address leave room at the right for the corner label and the
// period.
constexpr double kLarguraCliente = 170;
constexpr double kCantoDireito = 70;

rpt::LabelItem &rotulo(rpt::ItemContainer &onde, const QString &nome, const QRectF &r,
                       const QString &texto, const QString &fonte, double pontos,
                       bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft) {
    auto &l = onde.add<rpt::LabelItem>(nome, r, texto);
    l.setFont(fonte, pontos);
    l.setBold(negrito);
    l.setAlignment(alinhamento | Qt::AlignVCenter);
    return l;
}

} // namespace

TdmRelatorio::TdmRelatorio(const MolduraQuadro &moldura) {
    if (dm) {
        dm->abreConsulta(dm->cdsAux, QStringLiteral("select empresa from cadcli"));
        NORV_EMPRESA = dm->cdsAux.recordCount() > 0 ? dm->cdsAux.asString(QStringLiteral("EMPRESA"))
                                                    : QString();
        m_assinatura = std::make_unique<PipelineRegistroAtual>(dm->CdsAssinatura);
    }
    montaMoldura(moldura);
    Relatorio.setBeforePrint([this](rpt::Report &) { RelatorioBeforePrint(); });
}

TdmRelatorio::~TdmRelatorio() = default;

QString TdmRelatorio::mensagemUltimoLancamento() {
    return QStringLiteral(
        "A data final informada para calculo do relatório é maior que a ultima data "
        "encontrada nos \rlançamentos do Diário KORMAT, esse quadro só poderá ser "
        "gerado no período informado após \refetuar os lançamentos de rotina para o "
        "mesmo período!");
}

bool TdmRelatorio::verificaUltimoLancamento(Impressao &impressao, const QDate &dataFim) {
    const QVariant ultima = impressao.ultimoLancamento();
    // Only the months are compared, as the host does: the database holds one fiscal year.
    if (ultima.isNull() || dataFim.month() > ultima.toDateTime().date().month()) {
        FMsgErro = textoUltimoLancamento() + QStringLiteral("\r\r") +
                   (ultima.isNull()
                        ? QStringLiteral("Não há lançamentos no Diário KORMAT.")
                        : QStringLiteral("Último lançamento do Diário KORMAT: ") +
                              ultima.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) +
                              QLatin1Char('.'));
        FComponenteFocus = QStringLiteral("evDataFim");
        return false;
    }
    return true;
}

QList<ConsultaAgrupada> TdmRelatorio::consultasDoPeriodo(const QDate &dataIniDate,
                                                         const QDate &dataFimDate) {
    VariaveisPeriodo p = periodo();
    p.dataInicial = dataIniDate;
    p.dataFinal = dataFimDate;
    return consultas(p);
}

std::unique_ptr<Impressao> TdmRelatorio::novaImpressao(const QDate &dataIniDate,
                                                       const QDate &dataFimDate) {
    OpcoesImpressao o = opcoes;
    o.leitura.trechos = o.leitura.trechos && LeituraEmTrechosConfigurada();
    // The reading holds what the queries of this statement, and of those it runs, name.
    return std::make_unique<Impressao>(dm->Conexao, o, [this, dataIniDate, dataFimDate] {
        return PlanoDeLeitura::das(consultasDoPeriodo(dataIniDate, dataFimDate));
    });
}

bool TdmRelatorio::geraNaImpressao(Impressao &impressao, const QDate &dataIniDate,
                                   const QDate &dataFimDate) {
    bool gerado = false;
    // The last-posting check reads the postings for the whole print: the wait window shows
    // from the start. Kept sums answer while the engine confirms them; the print is made again
    // from the postings as they are when it finds them changed.
    interacao().aguarda(QStringLiteral("Calculando: ") + Relatorio.documentTitle(), [&] {
        impressao.comLeituraConfirmada([&] {
            LimparMsgs();
            gerado = false;
            m_origens = OrigensDasCelulas();
            const RegistroDeOrigens registro(impressao, m_origens);
            // The postings are read once for the whole print, the check of the last posting's
            // date included.
            if (!verificaUltimoLancamento(impressao, dataFimDate))
                return;
            ProgressoTrabalho::etapa(QStringLiteral("Calculando: ") + Relatorio.documentTitle());
            antesDeGerar(impressao);

            VariaveisPeriodo &p = periodo();
            p.dataInicial = dataIniDate;
            p.dataFinal = dataFimDate;
            p.DivisorUnidade = grUnidIndex == 0 ? 1 : 1000;
            gera(impressao);
            gerado = true;
        });
    });
    if (!gerado)
        return false;
    avisaDadosDuvidosos(m_origens, &impressao);
    return true;
}

QString TdmRelatorio::nomeArquivo() {
    if (identificacao.isEmpty())
        return {};
    const VariaveisPeriodo &p = periodo();
    return NomeArquivoRelatorio(identificacao, p.dataInicial, p.dataFinal, grUnidIndex);
}

void TdmRelatorio::apresenta(const QString &dataIniText, const QString &dataFimText) {
    ppPeriodo->setCaption(QStringLiteral("Período: ") + dataIniText + QStringLiteral("  até  ") +
                          dataFimText);
    if (auto *saida = dynamic_cast<SaidaRelatorio *>(&interacao()))
        saida->apresenta(*this);
}

bool TdmRelatorio::imprime(const QString &dataIniText, const QString &dataFimText,
                           const QDate &dataIniDate, const QDate &dataFimDate) {
    {
        // The print ends (its reading and private database go) before the report is shown.
        const std::unique_ptr<Impressao> impressao = novaImpressao(dataIniDate, dataFimDate);
        if (!geraNaImpressao(*impressao, dataIniDate, dataFimDate))
            return false;
    }
    apresenta(dataIniText, dataFimText);
    return true;
}

bool TdmRelatorio::calculaPeriodo(const QDate &dataIniDate, const QDate &dataFimDate) {
    const std::unique_ptr<Impressao> impressao = novaImpressao(dataIniDate, dataFimDate);
    return geraNaImpressao(*impressao, dataIniDate, dataFimDate);
}

bool TdmRelatorio::imprime(const QString &dataIniText, const QString &dataFimText,
                           const QDate &dataIniDate, const QDate &dataFimDate,
                           Impressao &impressao) {
    if (!geraNaImpressao(impressao, dataIniDate, dataFimDate))
        return false;
    apresenta(dataIniText, dataFimText);
    return true;
}

void TdmRelatorio::avisaDadosDuvidosos(const OrigensDasCelulas &origens, Impressao *impressao) {
    QStringList impressos;
    for (const DatasetImpresso &d : datasetsImpressos())
        impressos.append(d.cds->name());
    for (QString aviso :
         AvisosDadosDuvidosos(origens, impressos, impressao) + avisosDoQuadro(impressao)) {
        aviso[0] = aviso[0].toUpper();
        interacao().mensagem(QStringLiteral("Dados duvidosos"), aviso, Icone::Aviso);
    }
}

rpt::Document TdmRelatorio::documento() {
    return rpt::ReportRunner(Relatorio).run();
}

void TdmRelatorio::RelatorioBeforePrint() {
    ppUnidade->setCaption(grUnidIndex == 0 ? QStringLiteral("R$ 1") : QStringLiteral("R$ 1000"));
    if (dm) {
        m_cliente->setCaption(dm->cliente(QStringLiteral("CLNT1")));
        m_endereco->setCaption(dm->cliente(QStringLiteral("ENDERE")));
        m_cgc->setCaption(dm->cliente(QStringLiteral("CGC")));
        m_exercicio->setCaption(dm->cliente(QStringLiteral("MEXER")));
        static_cast<rpt::ImageItem *>(m_logo)->setImage(dm->logotipo());
        if (dm->VerificaAssinatura(NORV_EMPRESA)) {
            const auto faz = [](const QString &campo) {
                ds::ClientDataSet &a = dm->CdsAssinatura;
                return a.isOpen() && a.recordCount() > 0 && a.value(campo).toBool();
            };
            RegionESQ->setVisible(faz(QStringLiteral("FAZ_ESQUERDA")));
            RegionCEN->setVisible(faz(QStringLiteral("FAZ_CENTRO")));
            RegionDIR->setVisible(faz(QStringLiteral("FAZ_DIREITA")));
        }
    }
}

void TdmRelatorio::montaMoldura(const MolduraQuadro &m) {
    if (m.retrato)
        Relatorio.pageSetup().orientation = QPageLayout::Portrait;
    Relatorio.setDocumentTitle(m.titulo);
    Relatorio.setCreator(QStringLiteral("Módulo Ensino"));
    const double w = Relatorio.bodyWidthMm();

    rpt::Band &cab = Relatorio.pageHeader();
    cab.setHeight(36);
    m_logo = &cab.add<rpt::ImageItem>(QStringLiteral("imgLogo"), QRectF(0, 0.5, 18, 17.5));
    const double cliente = std::min(kLarguraCliente, w - kCantoDireito);
    m_cliente = &rotulo(cab, QStringLiteral("ppCliente"), QRectF(20, 0.5, cliente, 6), {},
                        fonteDraft(), 12, true);
    m_endereco = &rotulo(cab, QStringLiteral("ppEndereco"), QRectF(20, 7, cliente, 4.5), {},
                         fonteRoman(), 9);
    // A long name or address takes a second line and pushes the rest of the header down.
    quebraLinhas(*m_cliente);
    quebraLinhas(*m_endereco);
    m_cgc = &rotulo(cab, QStringLiteral("ppCGC"), QRectF(20, 12, 42, 4.5), {}, fonteRoman(), 9);
    rotulo(cab, QStringLiteral("ppLabelExercicio"), QRectF(63, 12, 28, 4.5),
           QStringLiteral("Ensino Exercício:"), fonteRoman(), 9);
    m_exercicio = &rotulo(cab, QStringLiteral("ppExercicio"), QRectF(91, 12, 20, 4.5), {},
                          fonteRoman(), 9, true);
    rotulo(cab, QStringLiteral("ppAnexo"), QRectF(w - 90, 0.5, 90, 5.5), m.anexo, fonteRoman(), 11,
           true, Qt::AlignRight);
    ppPeriodo = &rotulo(cab, QStringLiteral("ppPeriodo"), QRectF(w - 90, 7, 90, 4.5), {},
                        fonteRoman(), 9, false, Qt::AlignRight);
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaTitulo"), QRectF(0, 19.5, w, 0.4), 0.3);
    rotulo(cab, QStringLiteral("ppTitulo"), QRectF(0, 21, w, 5.5), m.titulo, fonteRoman(), 11, true,
           Qt::AlignHCenter);
    ppUnidade = &rotulo(cab, QStringLiteral("ppUnidade"), QRectF(w - 40, 21, 40, 5.5), {},
                        fonteRoman(), 9, true, Qt::AlignRight);
    auto &sub = rotulo(cab, QStringLiteral("ppSubtitulo"), QRectF(0, 27, w, 5), m.subtitulo,
                       fonteRoman(), 10, true, Qt::AlignHCenter);
    sub.setItalic(m.subtituloItalico);
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaCabecalho"), QRectF(0, 33, w, 0.4), 0.3);

    rpt::Band &rod = Relatorio.pageFooter();
    rod.setHeight(7);
    rod.add<rpt::LineItem>(QStringLiteral("ppLinhaRodape"), QRectF(0, 0.5, w, 0.3), 0.2);
    ppLabelVersao = &rotulo(rod, QStringLiteral("ppLabelVersao"), QRectF(0, 1.5, w - 50, 4.5),
                            m.layout, fonteRoman(), 7);
    auto &pagina =
        rod.add<rpt::SystemVariableItem>(QStringLiteral("ppPagina"), QRectF(w - 50, 1.5, 50, 4.5));
    pagina.setPageTemplate(QStringLiteral("Página %1 de %2"));
    pagina.setFont(fonteRoman(), 8);
    pagina.setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The signatures under the last lines (and under what a statement puts in the summary
    // above them). Hidden places take no room: without signatures the band is only as tall as
    // the rest of its items, and prints nothing when it has none.
    rpt::Band &sumario = Relatorio.summary();
    sumario.setFitsItems(true);
    const double largura =
        std::min(kLarguraAssinatura, (w - 2 * kMargemAssinatura - 2 * kVaoEntreAssinaturas) / 3);
    const struct {
        const char *regiao;
        const char *lado;
        double x;
    } lados[] = {{"RegionESQ", "ESQUERDA", kMargemAssinatura},
                 {"RegionCEN", "CENTRO", (w - largura) / 2},
                 {"RegionDIR", "DIREITA", w - largura - kMargemAssinatura}};
    // On a portrait page the three blocks nearly touch; rules drawn across their whole width
    // would read as one line, so a rule is narrowed to leave a clear gap to the next one.
    const double passo = lados[1].x - lados[0].x;
    const double linha = std::min(kLarguraLinhaAssinatura, passo - kVaoEntreAssinaturas);
    const double altura = kAssinar + 0.6 + 3 * kLinhaAssinatura;
    rpt::RegionItem **regioes[] = {&RegionESQ, &RegionCEN, &RegionDIR};
    for (int i = 0; i < 3; ++i) {
        auto &regiao =
            sumario.add<rpt::RegionItem>(QString::fromLatin1(lados[i].regiao),
                                         QRectF(lados[i].x, kTopoAssinaturas, largura, altura));
        regiao.setVisible(false);
        regiao.add<rpt::LineItem>(QString::fromLatin1(lados[i].regiao) + QStringLiteral("Linha"),
                                  QRectF((largura - linha) / 2, kAssinar, linha, 0.3), 0.2);
        const QString lado = QString::fromLatin1(lados[i].lado);
        const char *campos[] = {"NOME_", "CARGO_", "CPF_"};
        for (int c = 0; c < 3; ++c) {
            auto &f = regiao.add<rpt::FieldItem>(
                QString::fromLatin1(campos[c]) + lado,
                QRectF(0, kAssinar + 0.6 + c * kLinhaAssinatura, largura, kLinhaAssinatura),
                QString::fromLatin1(campos[c]) + lado);
            f.setFont(fonteDraft(), 8.5);
            f.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            // A long name or role (a secretary's full title) wraps under itself.
            if (c < 2)
                quebraLinhas(f);
            if (m_assinatura)
                f.setPipeline(m_assinatura.get());
        }
        *regioes[i] = &regiao;
    }
}

void TdmRelatorio::acrescentaVersao(const QString &sufixo) {
    ppLabelVersao->setCaption(ppLabelVersao->caption() + sufixo);
}
