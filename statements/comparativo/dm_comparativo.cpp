/*
 * Lays out year-by-year comparisons as reports on the statements' common frame. TdmComparativo
 * holds the shared steps. temAnos rejects an empty comparison; entrega writes the note, period,
 * unit, file name and output. TdmComparativoIndices and TdmComparativoQuadro turn their comparison
 * into table rows and cells, fill cdsComparativo and set `identificacao`, then call entrega last,
 * because entrega builds the file name from `identificacao`. Free helpers write the note's year
 * list, the period text and the saved files' name.
 */
#include "statements/comparativo/dm_comparativo.h"

#include "engine/nome_arquivo.h"
#include "engine/saida_relatorio.h"
#include "host/interacao.h"
#include "platform/report/label_item.h"
#include "statements/comparativo/tabela_comparativa.h"
#include "statements/indices/dm_indices.h"

#include <QLocale>

namespace {

MolduraQuadro molduraIndices() {
    MolduraQuadro m;
    m.titulo = TdmComparativoIndices::titulo();
    m.subtitulo = QStringLiteral("Aplicações mínimas constitucionais e legais, exercício a "
                                 "exercício");
    m.anexo = QStringLiteral("Comparativo");
    // This report follows no layout of the court's spreadsheet: its footer names it alone.
    m.layout = TdmComparativoIndices::titulo() +
               QStringLiteral(" da Educação - cada exercício lido de sua própria base de dados");
    return m;
}

// Only the annex is set here. The title and subtitle are written by
// TdmComparativoQuadro::apresenta once the statement is known.
MolduraQuadro molduraQuadro() {
    MolduraQuadro m;
    m.anexo = QStringLiteral("Comparativo");
    return m;
}

QString diaEMes(const QDate &d) {
    return d.toString(QStringLiteral("dd/MM"));
}

// "2017, 2018 e 2019".
QString listaDeAnos(const QList<int> &anos) {
    QStringList textos;
    for (const int a : anos)
        textos.append(QString::number(a));
    if (textos.size() < 2)
        return textos.join(QString());
    const QString ultimo = textos.takeLast();
    return textos.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

// The note over the table: the years compared and their period, the years left out and why,
// and what stands under each figure.
QString notaDosAnos(const QList<int> &anos, const PeriodoDoAno &periodo,
                    const QList<ExercicioAusente> &ausentes, const QString &variacao) {
    QString nota = QStringLiteral("Exercícios comparados: ") + listaDeAnos(anos) +
                   QStringLiteral(", cada um lido de sua própria base de dados, de ") +
                   diaEMes(periodo.de) + QStringLiteral(" a ") + diaEMes(periodo.ate) +
                   QStringLiteral(" de cada ano. ");
    // Each year left out appears with its reason, as "2018 (motivo)", separated by semicolons.
    if (!ausentes.isEmpty()) {
        QStringList fora;
        for (const ExercicioAusente &a : ausentes)
            fora.append(QString::number(a.exercicio) + QStringLiteral(" (") + a.motivo +
                        QLatin1Char(')'));
        nota += QStringLiteral("Deixados de fora: ") + fora.join(QStringLiteral("; ")) +
                QStringLiteral(". ");
    }
    return nota + variacao;
}

// The report's period: the same days and months in each year.
QString textoPeriodo(const PeriodoDoAno &periodo, const QList<int> &anos) {
    // Reads anos.first() and anos.last(), so the list must not be empty; entrega is only reached
    // after temAnos has accepted it.
    return QStringLiteral("Período: ") + diaEMes(periodo.de) + QStringLiteral("  até  ") +
           diaEMes(periodo.ate) + QStringLiteral(" de ") + QString::number(anos.first()) +
           QStringLiteral(" a ") + QString::number(anos.last());
}

} // namespace

QString NomeArquivoComparativo(const QString &relatorio, const QList<int> &anos,
                               const PeriodoDoAno &periodo, int divisor) {
    QStringList partes{relatorio};
    if (!anos.isEmpty())
        partes << (anos.size() > 1 ? QString::number(anos.first()) + QLatin1Char('-') +
                                         QString::number(anos.last())
                                   : QString::number(anos.first()));
    const QDate &de = periodo.de;
    const QDate &ate = periodo.ate;
    // Checked after the quarter test; a whole year can never pass that test, because December is
    // not January plus two.
    const bool anoInteiro =
        de.month() == 1 && de.day() == 1 && ate.month() == 12 && ate.day() == 31;
    // A quarter starts on day 1 of January, April, July or October and ends on the last day of the
    // month two months later, in the same year. From 01/04 to 30/06 the test passes and gives
    // "T2".
    const bool trimestre = de.day() == 1 && ate.addDays(1).day() == 1 && de.month() % 3 == 1 &&
                           ate.month() == de.month() + 2 && ate.year() == de.year();
    if (trimestre)
        partes << QStringLiteral("T") + QString::number((de.month() - 1) / 3 + 1);
    else if (!anoInteiro)
        partes << de.toString(QStringLiteral("dd-MM")) + QStringLiteral("_a_") +
                      ate.toString(QStringLiteral("dd-MM"));
    // Any divisor other than 1000 is written as reais.
    partes << (divisor == 1000 ? QStringLiteral("R$1000") : QStringLiteral("R$1"));
    return NomeSeguroParaArquivo(partes.join(QLatin1Char('_')));
}

TdmComparativo::TdmComparativo(const MolduraQuadro &moldura)
    : TdmRelatorio(moldura), m_tabela(std::make_unique<TabelaComparativa>(Relatorio)) {}

TdmComparativo::~TdmComparativo() = default;

QList<DatasetImpresso> TdmComparativo::datasetsImpressos() {
    return {{cdsComparativo.name(), &cdsComparativo}};
}

VariaveisPeriodo &TdmComparativo::periodo() {
    return m_periodo;
}

void TdmComparativo::acrescentaVersao(const QString &) {}

// Messages are cleared first, so a message from an earlier run does not remain once years are
// found.
bool TdmComparativo::temAnos(qsizetype anos) {
    LimparMsgs();
    if (anos > 0)
        return true;
    FMsgErro = QStringLiteral("Nenhum dos exercícios escolhidos pôde ser lido.");
    return false;
}

void TdmComparativo::entrega(const QList<int> &anos, const PeriodoDoAno &periodo, int divisor,
                             const QList<ExercicioAusente> &ausentes, const QString &leitura) {
    m_tabela->defineNota(notaDosAnos(anos, periodo, ausentes, leitura));
    // The period, unit and year come from the last year compared.
    m_periodo.ano = QString::number(anos.last());
    m_periodo.dataInicial = periodo.de;
    m_periodo.dataFinal = periodo.ate;
    m_periodo.DivisorUnidade = divisor;
    grUnidIndex = divisor == 1000 ? 1 : 0;
    // The caption spans from the first year to the last, with the days and months shared by every
    // year.
    ppPeriodo->setCaption(textoPeriodo(periodo, anos));
    // Uses `identificacao`, which each apresenta sets just before calling entrega.
    m_nomeArquivo = NomeArquivoComparativo(identificacao, anos, periodo, divisor);
    // The report is handed on only when the interaction is an output step; otherwise it is laid
    // out but not shown or saved.
    if (auto *saida = dynamic_cast<SaidaRelatorio *>(&interacao()))
        saida->apresenta(*this);
}

TdmComparativoIndices::TdmComparativoIndices() : TdmComparativo(molduraIndices()) {}

bool TdmComparativoIndices::apresenta(const ComparativoIndices &comparativo) {
    if (!temAnos(comparativo.anos.size()))
        return false;
    QList<int> anos;
    for (const ExercicioComparado &a : comparativo.anos)
        anos.append(a.exercicio);
    // Every year computes the same indicators and columns, in the same order.
    QList<TabelaComparativa::Linha> linhas;
    // Indicators and columns are taken from the first year, and every year is indexed with the
    // same i and c.
    const QList<IndiceLegal> &modelo = comparativo.anos.first().indices;
    for (qsizetype i = 0; i < modelo.size(); ++i) {
        for (qsizetype c = 0; c < modelo[i].colunas.size(); ++c) {
            TabelaComparativa::Linha linha;
            linha.grupo = modelo[i].titulo + QStringLiteral(" - mínimo ") +
                          QLocale().toString(modelo[i].minimo) + QStringLiteral(" % (Quadro ") +
                          modelo[i].quadro + QLatin1Char(')');
            linha.titulo = RotuloColunaIndice(modelo[i].colunas[c].nome);
            linha.nivel = 1;
            for (qsizetype a = 0; a < comparativo.anos.size(); ++a) {
                const ResultadoIndice &r = comparativo.anos[a].indices[i].colunas[c].resultado;
                TabelaComparativa::Celula celula;
                // A missing percentage prints the no-base verdict's label instead of a number; the
                // colour still comes from the verdict.
                celula.valor = r.percentual ? TextoPercentual(r.percentual)
                                            : RotuloSituacao(SituacaoIndice::SemBase);
                celula.cor = TdmIndices::corDaSituacao(r.situacao);
                // From the second year on, the cell also shows the change in percentage points
                // from the year before.
                if (a > 0)
                    celula.variacao = TextoVariacao(
                        VariacaoEmPontos(comparativo.anos[a - 1].indices[i].colunas[c].resultado,
                                         r),
                        QStringLiteral(" p.p."));
                linha.celulas.append(celula);
            }
            linhas.append(linha);
        }
    }
    const PeriodoDoAno &periodo = comparativo.anos.last().periodo;
    QString leitura = QStringLiteral(
        "Em cada exercício, o percentual aplicado: em verde, cumprido; em vermelho, não "
        "cumprido. Sob cada percentual, a variação em pontos percentuais (p.p.) em relação ao "
        "exercício anterior comparado.");
    // When the period ends before 31/12, the note adds that the verdict is partial.
    if (PeriodoParcial(periodo.ate))
        leitura += QStringLiteral(" Os mínimos são anuais: antes de 31/12 a situação é parcial.");
    m_tabela->preenche(anos, linhas);
    PreencheComparativoIndices(cdsComparativo, comparativo);
    // Set before entrega, which builds the saved file's name from it.
    identificacao = QStringLiteral("Indices_Comparativo");
    entrega(anos, periodo, comparativo.divisor, comparativo.ausentes, leitura);
    return true;
}

TdmComparativoQuadro::TdmComparativoQuadro() : TdmComparativo(molduraQuadro()) {}

bool TdmComparativoQuadro::apresenta(const ComparativoQuadro &comparativo) {
    if (!temAnos(comparativo.anos.size()))
        return false;
    QList<int> anos;
    for (const QuadroDoAno &a : comparativo.anos)
        anos.append(a.exercicio);
    QList<TabelaComparativa::Linha> linhas;
    for (qsizetype l = 0; l < comparativo.linhas.size(); ++l) {
        const LinhaComparada &lc = comparativo.linhas[l];
        // A part of one column (Statement 9's amounts) is named alone.
        const QString grupo = lc.coluna == QStringLiteral("Valor")
                                  ? lc.parte
                                  : lc.parte + QStringLiteral(" - ") + lc.coluna;
        TabelaComparativa::Linha linha{grupo, lc.titulo, lc.nivel, {}};
        for (qsizetype a = 0; a < comparativo.anos.size(); ++a) {
            const std::optional<double> v = comparativo.anos[a].valores.value(l);
            // Figures print in black; only the indicator report colours its cells.
            TabelaComparativa::Celula celula{TextoValor(v), {}, Qt::black};
            if (a > 0) {
                const VariacaoValor var =
                    VariacaoEntre(comparativo.anos[a - 1].valores.value(l), v);
                // The change in the unit, followed in brackets by the percentage when the earlier
                // figure was not zero.
                celula.variacao = TextoVariacao(var.valor);
                if (var.percentual)
                    celula.variacao += QStringLiteral(" (") +
                                       TextoVariacao(var.percentual, QStringLiteral(" %")) +
                                       QLatin1Char(')');
            }
            linha.celulas.append(celula);
        }
        linhas.append(linha);
    }
    const QString titulo = TdmComparativoQuadro::titulo(comparativo.quadro);
    Relatorio.setDocumentTitle(titulo);
    // The title and subtitle labels are set only if the frame has them; a missing label is
    // skipped.
    if (auto *t = Relatorio.item<rpt::LabelItem>(QStringLiteral("ppTitulo")))
        t->setCaption(titulo);
    if (auto *s = Relatorio.item<rpt::LabelItem>(QStringLiteral("ppSubtitulo")))
        s->setCaption(TituloQuadroComparado(comparativo.quadro) +
                      QStringLiteral(" - linhas principais, exercício a exercício"));
    ppLabelVersao->setCaption(titulo + QStringLiteral(" - as linhas principais do Quadro ") +
                              comparativo.quadro +
                              QStringLiteral(", cada exercício lido de sua própria base de "
                                             "dados e calculado com a sua codificação"));
    m_tabela->preenche(anos, linhas);
    PreencheComparativoQuadro(cdsComparativo, comparativo);
    // Gives, for Statement 6, "Quadro6_Comparativo", the first part of the saved file's name.
    identificacao = QStringLiteral("Quadro") + comparativo.quadro + QStringLiteral("_Comparativo");
    entrega(anos, comparativo.anos.last().periodo, comparativo.divisor, comparativo.ausentes,
            QStringLiteral("Sob cada valor, a variação em relação ao exercício anterior "
                           "comparado, em valor e em percentual (sem percentual quando o valor "
                           "anterior é zero)."));
    return true;
}

QString TdmComparativoQuadro::titulo(const QString &quadro) {
    return QStringLiteral("Quadro ") + quadro + QStringLiteral(" - Comparativo");
}
