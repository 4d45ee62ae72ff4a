/*
 * Lays out a table with one title column and up to six year columns, then feeds it rows through
 * its own list pipeline. The constructor builds the bands once and keeps pointers to the fields
 * whose place, width, visibility, colour or boldness change later. preenche sizes the columns for
 * the number of years and turns the rows into one record per block of years and row. The detail
 * band's before-print hook then indents and colours each record as it prints. The note's text
 * comes from defineNota, and the three Texto functions format the cells' strings.
 */
#include "statements/comparativo/tabela_comparativa.h"

#include "platform/report/display_format.h"
#include "platform/report/line_item.h"

#include <algorithm>
#include <cmath>

namespace {

// Sizes in the report's units: a text line, the indent per level of NIVEL, the widest a year
// column may be, and the narrowest the title column may become.
constexpr double kLinha = 4.4;
constexpr double kRecuo = 4;
constexpr double kMaiorColuna = 34;
constexpr double kMenorTitulo = 90;

const QString kFonte = QStringLiteral("Roman 20cpi");

// Adds a data field read from `campo` in the table's font; vertical centring is always added to
// the given horizontal alignment.
rpt::FieldItem &campo(rpt::ItemContainer &onde, const QString &nome, const QRectF &r,
                      const QString &campo, double pontos, bool negrito,
                      Qt::Alignment alinhamento) {
    auto &f = onde.add<rpt::FieldItem>(nome, r, campo);
    f.setFont(kFonte, pontos);
    f.setBold(negrito);
    f.setAlignment(alinhamento | Qt::AlignVCenter);
    return f;
}

// Key of a numbered field: chave("ANO", 2) gives "ANO2". The constructor and preenche must build
// the same keys for fields and record values to meet.
QString chave(const char *prefixo, int i) {
    return QString::fromLatin1(prefixo) + QString::number(i);
}

} // namespace

TabelaComparativa::TabelaComparativa(rpt::Report &relatorio) : m_relatorio(relatorio) {
    const double w = m_relatorio.bodyWidthMm();
    // The report reads its records from m_linhas, which preenche fills.
    m_relatorio.setPipeline(&m_linhas);

    rpt::Band &titulo = m_relatorio.title();
    titulo.setName(QStringLiteral("ppTitleBandComparativo"));
    titulo.setHeight(8);
    titulo.setFitsItems(true);
    // The note grows to as many lines as its text wraps to, and the band is set to fit its items.
    m_nota =
        &titulo.add<rpt::LabelItem>(QStringLiteral("ppNotaComparativo"), QRectF(0, 1, w, kLinha));
    m_nota->setFont(kFonte, 8);
    m_nota->setWordWrap(true);
    m_nota->setAutoSize(true);

    // The years a page holds, each set of them from a page of its own.
    rpt::Group &bloco =
        m_relatorio.addGroup(QStringLiteral("ppGroupAnos"), QStringLiteral("BLOCO"));
    // The group's header and footer are zero high, so the group prints nothing of its own and only
    // breaks pages.
    bloco.setStartsNewPage(true);
    bloco.header().setHeight(0);
    bloco.footer().setHeight(0);

    rpt::Group &grupo =
        m_relatorio.addGroup(QStringLiteral("ppGroupLinhas"), QStringLiteral("GRUPO"));
    // GRUPO joins block and heading ("0|..."), so the same heading starts a new group in each
    // block; its header of year captions prints again when the group continues on a further page.
    grupo.setKeepTogether(true);
    grupo.setReprintHeader(true);
    rpt::Band &cab = grupo.header();
    cab.setName(QStringLiteral("ppGroupHeaderLinhas"));
    cab.setHeight(kLinha + 3.5);
    m_cabecalho = &campo(cab, QStringLiteral("ppCabecalho"), QRectF(0, 2, kMenorTitulo, kLinha),
                         QStringLiteral("CABECALHO"), 8.5, true, Qt::AlignLeft);
    // All six year columns are created here at a placeholder width; preenche moves them, sizes
    // them and hides the unused ones.
    for (int i = 0; i < kAnosPorPagina; ++i)
        m_anos.append(&campo(cab, chave("ppAno", i), QRectF(0, 2, kMaiorColuna, kLinha),
                             chave("ANO", i), 8.5, true, Qt::AlignRight));
    cab.add<rpt::LineItem>(QStringLiteral("ppLinhaCabecalhoComparativo"),
                           QRectF(0, kLinha + 2.4, w, 0.3), 0.25);
    grupo.footer().setHeight(2);

    rpt::Band &det = m_relatorio.detail();
    det.setName(QStringLiteral("ppDetailComparativo"));
    det.setHeight(2 * kLinha - 0.6);
    m_titulo = &campo(det, QStringLiteral("ppTituloLinha"), QRectF(0, 0, kMenorTitulo, kLinha),
                      QStringLiteral("TITULO"), 8, false, Qt::AlignLeft);
    m_titulo->setWordWrap(true);
    m_titulo->setAutoSize(true);
    // Under each value sits a smaller grey field with its change, starting 0.8 above the value
    // line's end so both fit the detail's height of 2 × 4.4 − 0.6 = 8.2.
    for (int i = 0; i < kAnosPorPagina; ++i) {
        m_valores.append(&campo(det, chave("ppValor", i), QRectF(0, 0, kMaiorColuna, kLinha),
                                chave("V", i), 8, false, Qt::AlignRight));
        rpt::FieldItem &v =
            campo(det, chave("ppVariacao", i), QRectF(0, kLinha - 0.8, kMaiorColuna, kLinha - 0.6),
                  chave("D", i), 6.5, false, Qt::AlignRight);
        v.setColor(Qt::darkGray);
        m_variacoes.append(&v);
    }
    det.add<rpt::LineItem>(QStringLiteral("ppLinhaDetalheComparativo"),
                           QRectF(0, 0, w, 2 * kLinha - 0.6), 0.1, rpt::LineItem::Edge::Bottom);
    // Before each record prints, the title moves right by NIVEL × kRecuo (level 2 starts at 8)
    // and, like the values, is bold only at level 0. Each value takes its K colour, or black when
    // the record has none, as in a column past a block's last year.
    det.setBeforePrint([this](rpt::Band &) {
        const int nivel = m_linhas.value(QStringLiteral("NIVEL")).toInt();
        QRectF r = m_titulo->rect();
        r.moveLeft(nivel * kRecuo);
        m_titulo->setRect(r);
        m_titulo->setBold(nivel == 0);
        for (int i = 0; i < kAnosPorPagina; ++i) {
            const QVariant cor = m_linhas.value(chave("K", i));
            m_valores[i]->setColor(cor.isValid() ? cor.value<QColor>() : QColor(Qt::black));
            m_valores[i]->setBold(nivel == 0);
        }
    });
}

void TabelaComparativa::preenche(const QList<int> &anos, const QList<Linha> &linhas) {
    const double w = m_relatorio.bodyWidthMm();
    // Years per page, at least 1 so the divisions below never divide by zero, and at most
    // kAnosPorPagina.
    const int porPagina = std::clamp(int(anos.size()), 1, kAnosPorPagina);
    // The columns share what the narrowest title leaves, up to 34 each, and the title takes the
    // rest. On a 190-wide body, 4 years give (190 − 90) / 4 = 25 and a title of 90; 2 years give
    // 50, capped at 34, and a title of 190 − 68 = 122.
    const double coluna = std::min(kMaiorColuna, (w - kMenorTitulo) / porPagina);
    const double larguraTitulo = w - porPagina * coluna;
    m_cabecalho->setRect(QRectF(0, 2, larguraTitulo, kLinha));
    for (int i = 0; i < kAnosPorPagina; ++i) {
        const double x = larguraTitulo + i * coluna;
        // Columns past porPagina are still placed, beyond the last used one, but hidden.
        const bool usada = i < porPagina;
        for (rpt::FieldItem *f : {m_anos[i], m_valores[i], m_variacoes[i]}) {
            QRectF r = f->rect();
            r.setLeft(x);
            r.setWidth(coluna);
            f->setRect(r);
            f->setVisible(usada);
        }
    }
    // The title leaves a gap before the first year's column.
    m_titulo->setRect(QRectF(0, 0, larguraTitulo - 2, kLinha));

    QList<QVariantHash> linhasDoRelatorio;
    // Blocks of years, rounded up: 8 years at 6 a page give (8 + 5) / 6 = 2 blocks, the second
    // with 2 years. No years give 0 blocks and no records.
    const int blocos = (int(anos.size()) + porPagina - 1) / porPagina;
    // Each block repeats every row, so the rows of one block print together and the BLOCO group
    // starts the next block on a new page.
    for (int b = 0; b < blocos; ++b) {
        for (const Linha &l : linhas) {
            QVariantHash h;
            h.insert(QStringLiteral("BLOCO"), b);
            h.insert(QStringLiteral("GRUPO"),
                     QString(QString::number(b) + QLatin1Char('|') + l.grupo));
            h.insert(QStringLiteral("CABECALHO"), l.grupo);
            h.insert(QStringLiteral("TITULO"), l.titulo);
            h.insert(QStringLiteral("NIVEL"), l.nivel);
            for (int i = 0; i < porPagina; ++i) {
                const int a = b * porPagina + i;
                // In the last block, columns past the last year get no keys.
                if (a >= anos.size())
                    break;
                // A row with fewer cells than years gets an empty, black Celula for each missing
                // one.
                const Celula c = l.celulas.value(a);
                h.insert(chave("ANO", i), QString::number(anos[a]));
                h.insert(chave("V", i), c.valor);
                h.insert(chave("D", i), c.variacao);
                h.insert(chave("K", i), c.cor);
            }
            linhasDoRelatorio.append(h);
        }
    }
    m_linhas.setRows(linhasDoRelatorio);
}

// Empty when there is no value, so a missing figure leaves its cell blank.
QString TextoValor(const std::optional<double> &v) {
    return v ? rpt::DisplayFormat::format(*v, QStringLiteral("#,0.00;-#,0.00")) : QString();
}

QString TextoPercentual(const std::optional<double> &v) {
    return v ? rpt::DisplayFormat::format(*v, QStringLiteral("0.00 %")) : QString();
}

// The sign is written here and the number is formatted without it. Zero therefore gets a plus
// sign, and −1234.5 becomes "-", then 1234.5 formatted, then the suffix.
QString TextoVariacao(const std::optional<double> &v, const QString &sufixo) {
    if (!v)
        return {};
    return (*v >= 0 ? QStringLiteral("+") : QStringLiteral("-")) +
           rpt::DisplayFormat::format(std::abs(*v), QStringLiteral("#,0.00")) + sufixo;
}
