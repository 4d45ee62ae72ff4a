/*
 * Lays out the landscape application statements. Amount and percentage columns have fixed widths,
 * to the right of a title column that takes what width is left. The file also builds sub-reports
 * side by side in the QUADRO group header, a group whose column captions repeat, and a result
 * block of two captions with their amounts in the detail band. Every text item passes through
 * estilo, so font and vertical centring are set in one place. Item names carry the band's name or
 * the caller's suffix.
 */
#include "engine/colunas_aplicacao.h"

#include "engine/relatorio_base.h"

namespace {

constexpr double kValor = 33;      // width of an amount column
constexpr double kPercentual = 15; // width of a percentage column
// One amount with its percentage takes 48 mm, so the four pairs take 192 mm of the width.
constexpr double kPar = kValor + kPercentual;
constexpr double kLinha = kLinhaAplicacao;

const char *const kCampos[] = {"DOTACAO", "EMPENHADO", "LIQUIDADO", "PAGO"};

// Returns the same item so each helper can style and return it in one expression; vertical
// centring is always added to the requested horizontal alignment.
template <class T> T &estilo(T &item, bool negrito, Qt::Alignment al) {
    item.setFont(QStringLiteral("Roman 20cpi"), 8);
    item.setBold(negrito);
    item.setAlignment(al | Qt::AlignVCenter);
    return item;
}

} // namespace

double MeiaLarguraAplicacao(double larguraMm) {
    // Half the body less 3 mm, so the two halves leave a 6 mm gap: a 270 mm body gives 132 mm
    // each, the right one starting at 138 mm.
    return larguraMm / 2 - 3;
}

LadoALado SubRelatoriosLadoALado(rpt::Report &relatorio, const QString &esquerda,
                                 const QString &direita) {
    const double w = relatorio.bodyWidthMm();
    const double meia = MeiaLarguraAplicacao(w);
    rpt::Group &quadro =
        relatorio.addGroup(QStringLiteral("ppGroupQuadro"), QStringLiteral("QUADRO"));
    rpt::Band &cab = quadro.header();
    cab.setName(QStringLiteral("ppGroupHeaderBand1"));
    LadoALado l;
    l.cabecalho = &cab;
    l.esquerda = &cab.add<rpt::SubReportItem>(esquerda, QRectF(0, 0, meia, 4));
    // Anchored at the body's right edge (w - meia), so the gap falls between the two sub-reports.
    l.direita = &cab.add<rpt::SubReportItem>(direita, QRectF(w - meia, 0, meia, 4));
    return l;
}

rpt::Band &CabecalhoColunasRepetido(rpt::Report &relatorio) {
    rpt::Group &colunas =
        relatorio.addGroup(QStringLiteral("ppGroupColunas"), QStringLiteral("QUADRO"));
    // Reprinting the header makes the captions appear again on each page the table continues on.
    colunas.setReprintHeader(true);
    rpt::Band &cab = colunas.header();
    cab.setName(QStringLiteral("ppGroupHeaderColunas"));
    return cab;
}

rpt::LabelItem &RotuloAplicacao(rpt::Band &banda, const QString &nome, const QRectF &r,
                                const QString &legenda, Qt::Alignment al) {
    return estilo(banda.add<rpt::LabelItem>(nome, r, legenda), true, al);
}

rpt::FieldItem &CampoAplicacao(rpt::Band &banda, const QString &nome, const QRectF &r,
                               const QString &campo, bool negrito, Qt::Alignment al,
                               const QString &formato) {
    return estilo(banda.add<rpt::FieldItem>(nome, r, campo, formato), negrito, al);
}

rpt::SumItem &SomaAplicacao(rpt::Band &banda, const QString &nome, const QRectF &r,
                            const QString &campo, const QString &formato) {
    return estilo(banda.add<rpt::SumItem>(nome, r, campo, formato), true, Qt::AlignRight);
}

rpt::LineItem &ReguaAplicacao(rpt::Band &banda, const QString &nome, double y, double largura,
                              bool grossa) {
    const double espessura = grossa ? 0.5 : 0.2;
    // The item is the thickness plus 0.1 mm tall, e.g. 0.6 mm for a heavy rule.
    return banda.add<rpt::LineItem>(nome, QRectF(0, y, largura, espessura + 0.1), espessura);
}

// The title column takes whatever the four pairs leave: a 270 mm width gives 270 - 192 = 78 mm.
ColunasAplicacao::ColunasAplicacao(double larguraMm) : m_larguraTitulo(larguraMm - 4 * kPar) {}

QRectF ColunasAplicacao::titulo(double y, double altura) const {
    // One millimetre short of the first amount, so title text stops before it.
    return QRectF(0, y, m_larguraTitulo - 1, altura);
}

// With a 78 mm title, column 2 starts at 78 + 2·48 = 174 mm; its percentage then runs from 207 to
// 222 mm.
QRectF ColunasAplicacao::valor(int coluna, double y, double altura) const {
    return QRectF(m_larguraTitulo + coluna * kPar, y, kValor, altura);
}

QRectF ColunasAplicacao::percentual(int coluna, double y, double altura) const {
    return QRectF(m_larguraTitulo + coluna * kPar + kValor, y, kPercentual, altura);
}

QRectF ColunasAplicacao::par(int coluna, double y, double altura) const {
    return QRectF(m_larguraTitulo + coluna * kPar, y, kPar, altura);
}

QString ColunasAplicacao::campo(int coluna) {
    // The index follows kCampos order, which is also the order of the captions in
    // CabecalhoAplicacao.
    return QString::fromLatin1(kCampos[coluna]);
}

double CabecalhoAplicacao(rpt::Band &banda, const ColunasAplicacao &colunas, double y) {
    const struct {
        const char *linha1;
        const char *linha2;
    } titulos[] = {{"Dotação Atualizada", "(para o Exercício)"},
                   {"Despesa Empenhada", "(até o Período)"},
                   {"Despesa Liquidada", "(até o Período)"},
                   {"Despesa Paga", "(até o Período)"}};
    // Three caption rows per column: two centred over the whole pair, then "Valor" and "%"
    // right-aligned over their own cells.
    for (int i = 0; i < 4; ++i) {
        const QString nome = QStringLiteral("ppCab") + ColunasAplicacao::campo(i);
        RotuloAplicacao(banda, nome + u'1', colunas.par(i, y), QString::fromUtf8(titulos[i].linha1),
                        Qt::AlignHCenter);
        RotuloAplicacao(banda, nome + u'2', colunas.par(i, y + kLinha),
                        QString::fromUtf8(titulos[i].linha2), Qt::AlignHCenter);
        RotuloAplicacao(banda, nome + QStringLiteral("Valor"), colunas.valor(i, y + 2 * kLinha),
                        QStringLiteral("Valor"), Qt::AlignRight);
        RotuloAplicacao(banda, nome + QStringLiteral("Per"), colunas.percentual(i, y + 2 * kLinha),
                        QStringLiteral("%"), Qt::AlignRight);
    }
    // Three rows of 4 mm each: 12 mm.
    return 3 * kLinha;
}

ItensAplicacao ValoresAplicacaoNaBanda(rpt::Band &banda, const ColunasAplicacao &colunas, double y,
                                       bool somas, bool negrito) {
    ItensAplicacao itens;
    for (int i = 0; i < 4; ++i) {
        // Each percentage is read from the field named with the "_PER" suffix, e.g. DOTACAO_PER.
        const QString campos[] = {ColunasAplicacao::campo(i),
                                  ColunasAplicacao::campo(i) + QStringLiteral("_PER")};
        const QRectF lugares[] = {colunas.valor(i, y), colunas.percentual(i, y)};
        const QString formatos[] = {TdmRelatorio::formatoMoeda(), QStringLiteral("0.00 %")};
        for (int k = 0; k < 2; ++k) {
            // The band's name ends the item name, so the same line placed in several bands gets
            // different names; "Soma" marks group sums.
            const QString nome = QStringLiteral("pp") +
                                 (somas ? QStringLiteral("Soma") : QString()) + campos[k] +
                                 banda.name();
            rpt::TextItem *item = nullptr;
            if (somas)
                item = &SomaAplicacao(banda, nome, lugares[k], campos[k], formatos[k]);
            else
                item = &CampoAplicacao(banda, nome, lugares[k], campos[k], negrito, Qt::AlignRight,
                                       formatos[k]);
            // estilo makes sums bold regardless, so this applies the caller's choice to both kinds
            // of item.
            item->setBold(negrito);
            itens.todos.append(item);
            // Only the first column's value and percentage go to dotacao, so the caller can treat
            // those two apart.
            if (i == 0)
                itens.dotacao.append(item);
        }
    }
    return itens;
}

rpt::Group &BlocoApuracao(rpt::Report &relatorio, double largura, const QString &sufixo,
                          const QString &cabecalho, double alturaDetalhe) {
    const double w = largura;
    const double metade = w / 2;
    // The same value as the file-level kLinha.
    constexpr double kLinha = kLinhaAplicacao;
    rpt::Group &grupo =
        relatorio.addGroup(QStringLiteral("ppGroupGrupo") + sufixo, QStringLiteral("GRUPO"));
    rpt::Band &cab = grupo.header();
    cab.setName(cabecalho);
    // A 5.5 mm header holds the 4 mm title placed at 0.5 mm and the heavy rule from 4.8 to 5.4 mm.
    cab.setHeight(kLinha + 1.5);
    CampoAplicacao(cab, QStringLiteral("ppGRUPO") + sufixo, QRectF(0, 0.5, w, kLinha),
                   QStringLiteral("GRUPO"), true, Qt::AlignHCenter);
    ReguaAplicacao(cab, QStringLiteral("ppLinhaGrupo") + sufixo, kLinha + 0.8, w, true);

    // Each row carries its own captions, each over its amount.
    rpt::Band &det = relatorio.detail();
    det.setName(QStringLiteral("ppDetailBand") + sufixo);
    det.setHeight(alturaDetalhe);
    const struct {
        const char *coluna;
        const char *valor;
        double x;
    } colunas[] = {{"COLUNA1", "VALOR1", 0}, {"COLUNA2", "VALOR2", metade}};
    for (const auto &c : colunas) {
        const QString coluna = QString::fromLatin1(c.coluna);
        const QString valor = QString::fromLatin1(c.valor);
        CampoAplicacao(det, QStringLiteral("pp") + coluna + sufixo,
                       QRectF(c.x, 0, metade - 2, kLinha), coluna, true, Qt::AlignRight);
        CampoAplicacao(det, QStringLiteral("pp") + valor + sufixo,
                       QRectF(c.x, kLinha, metade - 2, kLinha), valor, false, Qt::AlignRight,
                       TdmRelatorio::formatoMoeda());
    }
    return grupo;
}
