#include "statements/quadro1/dm_quadro1.h"

#include "host/interacao.h"
#include "host/tdm.h"
#include "platform/report/field_item.h"
#include "platform/report/line_item.h"
#include "statements/quadro1/ensino_q1.h"

namespace {

MolduraQuadro moldura() {
    MolduraQuadro m;
    m.titulo = QStringLiteral("Receitas de Impostos");
    m.subtitulo = QStringLiteral("Base de Cálculo para Aplicação no Ensino");
    m.anexo = QStringLiteral("Anexo I");
    m.layout = QStringLiteral(
        "Receitas de Impostos - Base de Cálculo para Aplicação no Ensino -  (Layout de "
        "acordo com Quadro 1 - KORMAT)");
    return m;
}

} // namespace

TdmQuadro1::TdmQuadro1() : TdmRelatorio(moldura()) {
    Relatorio.setPipeline(&m_dados);
    const double w = Relatorio.bodyWidthMm();
    const double colValor = 45;
    const double xValores = w - 3 * colValor;

    rpt::Group &grupo =
        Relatorio.addGroup(QStringLiteral("ppGroupQuadro"), QStringLiteral("QUADRO"));
    grupo.setStartsNewPage(true);
    // A part that continues on a new page shows its column headings again.
    grupo.setReprintHeader(true);
    rpt::Band &cab = grupo.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand1"));
    cab.setHeight(10.5);
    const auto cabecalho = [&](const QString &nome, double x, double largura, const QString &l1,
                               const QString &l2, Qt::Alignment al) {
        auto &a =
            cab.add<rpt::LabelItem>(nome + QStringLiteral("1"), QRectF(x, 0.5, largura, 4.5), l1);
        a.setFont(fonteRoman(), 9);
        a.setBold(true);
        a.setAlignment(al | Qt::AlignVCenter);
        auto &b =
            cab.add<rpt::LabelItem>(nome + QStringLiteral("2"), QRectF(x, 5, largura, 4.5), l2);
        b.setFont(fonteRoman(), 9);
        b.setBold(true);
        b.setAlignment(al | Qt::AlignVCenter);
    };
    cabecalho(QStringLiteral("ppDiscriminacao"), 0, xValores, QStringLiteral("Discriminação"),
              QString(), Qt::AlignLeft);
    cabecalho(QStringLiteral("ppPrevInicial"), xValores, colValor,
              QStringLiteral("Previsão Inicial"), QStringLiteral("do Exercício"), Qt::AlignRight);
    cabecalho(QStringLiteral("ppPrevAtual"), xValores + colValor, colValor,
              QStringLiteral("Previsão Atualizada"), QStringLiteral("do Exercício"),
              Qt::AlignRight);
    cabecalho(QStringLiteral("ppArrecadacao"), xValores + 2 * colValor, colValor,
              QStringLiteral("Arrecadação"), QStringLiteral("até o Período"), Qt::AlignRight);
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaColunas"), QRectF(0, 10, w, 0.3), 0.2);

    rpt::Band &det = Relatorio.detail();
    det.setHeight(4.3);
    QList<rpt::FieldItem *> textos;
    auto &titulo = det.add<rpt::FieldItem>(
        QStringLiteral("ppTITULO"), QRectF(0, 0, xValores - 2, 4.3), QStringLiteral("TITULO"));
    textos.append(&titulo);
    const char *campos[] = {"PREV_INICIAL", "PREV_ATUAL", "ACUMULADO"};
    for (int i = 0; i < 3; ++i) {
        auto &f =
            det.add<rpt::FieldItem>(QStringLiteral("pp") + QString::fromLatin1(campos[i]),
                                    QRectF(xValores + i * colValor, 0, colValor, 4.3),
                                    QString::fromLatin1(campos[i]), TdmRelatorio::formatoMoeda());
        f.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        textos.append(&f);
    }
    for (rpt::FieldItem *f : textos) {
        f->setFont(fonteRoman(), 9);
        if (f != &titulo)
            continue;
        f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Title and total rows (at most seven leading blanks) print bold, detail rows regular.
    det.setBeforePrint([this, textos](rpt::Band &) {
        const QString titulo = m_dados.value(QStringLiteral("TITULO")).toString();
        const bool negrito = !titulo.left(10).trimmed().isEmpty();
        for (rpt::FieldItem *f : textos)
            f->setBold(negrito);
    });
}

QList<DatasetImpresso> TdmQuadro1::datasetsImpressos() {
    return {{QStringLiteral("cdsQ1"), &cdsQ1}};
}

VariaveisPeriodo &TdmQuadro1::periodo() {
    return TEnsinoQ1::periodo;
}

namespace {

const QString kNumeroReceita = QStringLiteral(
    "CAST(SUBSTRING(RECTAB.CODRE FROM 1 FOR 4)||  SUBSTRING(RECTAB.CODRE FROM 6 FOR 2)||  "
    "SUBSTRING(RECTAB.CODRE FROM 9 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 12 FOR 2) AS "
    "VARCHAR(13))");

} // namespace

void TdmQuadro1::AtualizaCodigoReceita() {
    // Rows that already hold their number are left alone, so that programs printing at the
    // same time on one database do not wait for each other's rows; when they still meet on
    // a row, the update runs again.
    dm->executaAtualizaIdempotente(
        QStringLiteral("UPDATE RECTAB SET RECTAB.CODRENUMERO = ") + kNumeroReceita +
        QStringLiteral(" WHERE RECTAB.CODRENUMERO IS DISTINCT FROM ") + kNumeroReceita);
}

qint64 TdmQuadro1::CodigosReceitaDesatualizados() {
    const db::QueryResult r =
        dm->qrAtualiza(QStringLiteral("SELECT COUNT(*) FROM RECTAB WHERE RECTAB.CODRENUMERO IS "
                                      "DISTINCT FROM ") +
                       kNumeroReceita);
    return r.isEmpty() ? 0 : r.rows.first().first().toLongLong();
}

void TdmQuadro1::antesDeGerar(Impressao &impressao) {
    // Another year's database, opened only to be read, keeps its numbers as its own last
    // print left them: the amounts do not depend on them, the revenue names beside the codes
    // do.
    if (impressao.conexao().params().readOnly) {
        // Once per print, also when it is computed again.
        if (const qint64 n = CodigosReceitaDesatualizados(); n > 0)
            // A QString, not the concatenation's builder, which would hold its dead parts.
            impressao.quandoConfirmada([texto =
                                            QString(QStringLiteral("exercício ") + periodo().ano +
                                                    QStringLiteral(": ") + QString::number(n))] {
                interacao().aviso(
                    texto +
                    QStringLiteral(" código(s) de receita ainda sem o número que o Quadro 1 monta "
                                   "ao imprimir no próprio exercício; os valores não mudam, mas o "
                                   "nome dessas receitas fica em branco nas linhas de detalhe"));
            });
        return;
    }
    AtualizaCodigoReceita();
    impressao.cadastrosAlterados();
}

QList<ConsultaAgrupada> TdmQuadro1::consultas(const VariaveisPeriodo &p) const {
    return TEnsinoQ1::consultas(p);
}

void TdmQuadro1::gera(Impressao &impressao) {
    if (cdsQ1.isOpen())
        cdsQ1.emptyDataSet();
    TEnsinoQ1::GeraQuadro(impressao, cdsQ1);
}
