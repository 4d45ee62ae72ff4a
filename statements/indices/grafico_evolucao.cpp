/*
 * Turns an EvolucaoIndices into a rpt::LineChart description, with one category per month, one
 * line per chosen LinhaEvolucao and one reference line per distinct minimum. Each line takes its
 * percentage and tooltip month by month from ResultadoDaLinha, so the values and the categories
 * share the same month order. The colour comes from the indicator code and the dash style from the
 * column. The catalogue functions (LinhasDaEvolucao, LinhasPadraoDaEvolucao) and the label helpers
 * give the choices and texts that the window and report also use.
 */
#include "statements/indices/grafico_evolucao.h"

#include <QLocale>

#include <map>

namespace {

// Takes the minimum of the first indicator with this code, searching month by month; a code that
// no month holds gives 0, so it gets a reference at 0.
double minimoDe(const EvolucaoIndices &evolucao, const QString &codigo) {
    for (const MesEvolucao &mes : evolucao.meses) {
        for (const IndiceLegal &i : mes.indices) {
            if (i.codigo == codigo)
                return i.minimo;
        }
    }
    return 0;
}

// Uses the default QLocale with two decimals, so separators follow the running locale.
QString percentual(double valor) {
    return QLocale().toString(valor, 'f', 2) + QStringLiteral(" %");
}

// The colour tells the indicator and the style tells the column: liquidado is dotted, pago is
// dash-dot, and empenhado and the transfer's valor are solid.
Qt::PenStyle estiloColuna(const QString &coluna) {
    if (coluna == QStringLiteral("liquidado"))
        return Qt::DotLine;
    if (coluna == QStringLiteral("pago"))
        return Qt::DashDotLine;
    return Qt::SolidLine;
}

// What a point says: the month, the line, the percentage with the amount applied and its
// base, and the verdict.
QString dica(const QDate &ate, const LinhaEvolucao &linha, const ResultadoIndice *r, int divisor) {
    // Starts with the month label, a slash, the year and the line's name.
    QString texto = RotuloMes(ate) + QLatin1Char('/') + QString::number(ate.year()) +
                    QStringLiteral(": ") + NomeLinhaEvolucao(linha) + QStringLiteral(" ");
    // A missing result or one without a percentage gives no amounts at all.
    if (!r || !r->percentual)
        return texto + QStringLiteral("sem base");
    texto += percentual(*r->percentual) + QStringLiteral(" (aplicado ") +
             TextoMoeda(r->aplicado, divisor) + QStringLiteral(" de ") +
             TextoMoeda(r->base, divisor) + QStringLiteral("): ") +
             RotuloSituacao(r->situacao).toLower();
    // Only a verdict of not met carries a shortfall to show.
    if (r->situacao == SituacaoIndice::NaoCumprido)
        texto += QStringLiteral(", falta ") + TextoMoeda(r->falta, divisor);
    if (r->parcial)
        texto += QStringLiteral(" (") + RotuloParcial() + QLatin1Char(')');
    return texto;
}

} // namespace

// The pointer points into `mes`, so it is valid only while that month is alive and unchanged; the
// first matching column of a matching indicator wins.
const ResultadoIndice *ResultadoDaLinha(const MesEvolucao &mes, const LinhaEvolucao &linha) {
    for (const IndiceLegal &i : mes.indices) {
        if (i.codigo != linha.codigo)
            continue;
        for (const ColunaIndice &c : i.colunas) {
            if (c.nome == linha.coluna)
                return &c.resultado;
        }
    }
    return nullptr;
}

// Gives ten lines: the three execution columns of each of the three minimums, then the transfer's
// single value.
QList<LinhaEvolucao> LinhasDaEvolucao() {
    QList<LinhaEvolucao> linhas;
    for (const char *codigo : {"MDE", "FUNDEB_MAGISTERIO", "FUNDEB_TOTAL"}) {
        for (const char *coluna : {"empenhado", "liquidado", "pago"})
            linhas.append({QString::fromLatin1(codigo), QString::fromLatin1(coluna)});
    }
    linhas.append({QStringLiteral("REPASSE_DECENDIAL"), QStringLiteral("valor")});
    return linhas;
}

QList<LinhaEvolucao> LinhasPadraoDaEvolucao() {
    return {{QStringLiteral("MDE"), QStringLiteral("empenhado")},
            {QStringLiteral("FUNDEB_MAGISTERIO"), QStringLiteral("empenhado")},
            {QStringLiteral("FUNDEB_TOTAL"), QStringLiteral("empenhado")},
            {QStringLiteral("REPASSE_DECENDIAL"), QStringLiteral("valor")}};
}

// Codes without a short name, MDE among them, come back unchanged.
QString NomeCurtoIndice(const QString &codigo) {
    if (codigo == QStringLiteral("FUNDEB_MAGISTERIO"))
        return QStringLiteral("FUNDEB magistério");
    if (codigo == QStringLiteral("FUNDEB_TOTAL"))
        return QStringLiteral("FUNDEB total");
    if (codigo == QStringLiteral("REPASSE_DECENDIAL"))
        return QStringLiteral("Repasse decendial");
    return codigo;
}

QString NomeLinhaEvolucao(const LinhaEvolucao &linha) {
    // The transfer has one value, so it is named as an estimate instead of by a column.
    if (linha.coluna == QStringLiteral("valor"))
        return NomeCurtoIndice(linha.codigo) + QStringLiteral(" (estimativa)");
    return NomeCurtoIndice(linha.codigo) + QStringLiteral(" - ") + RotuloColunaIndice(linha.coluna);
}

QColor CorIndice(const QString &codigo) {
    if (codigo == QStringLiteral("FUNDEB_MAGISTERIO"))
        return QColor(0, 128, 96);
    if (codigo == QStringLiteral("FUNDEB_TOTAL"))
        return QColor(217, 119, 6);
    if (codigo == QStringLiteral("REPASSE_DECENDIAL"))
        return QColor(124, 58, 160);
    // MDE and any unknown code share this blue.
    return QColor(30, 96, 170);
}

QString RotuloMes(const QDate &ate) {
    static const char *const meses[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                        "jul", "ago", "set", "out", "nov", "dez"};
    // An invalid date has no month, and meses[month - 1] would be out of range.
    if (!ate.isValid())
        return {};
    QString rotulo = QString::fromLatin1(meses[ate.month() - 1]);
    // A month cut before its last day says so: a date on the 15th of a 31-day March gives "mar
    // (até 15)".
    if (ate.day() < ate.daysInMonth())
        rotulo += QStringLiteral(" (até ") + QString::number(ate.day()) + QLatin1Char(')');
    return rotulo;
}

QString TextoMoeda(double valor, int divisor) {
    const QString numero = QLocale().toString(valor, 'f', 2);
    // Only 1000 adds " mil"; any other divisor prints the bare number.
    return QStringLiteral("R$ ") + numero + (divisor == 1000 ? QStringLiteral(" mil") : QString());
}

rpt::LineChart GraficoDaEvolucao(const EvolucaoIndices &evolucao,
                                 const QList<LinhaEvolucao> &linhas) {
    rpt::LineChart grafico;
    grafico.valueTitle = QStringLiteral("Aplicado (% da base)");
    grafico.valueSuffix = QStringLiteral(" %");
    for (const MesEvolucao &mes : evolucao.meses)
        grafico.categories.append(RotuloMes(mes.ate));
    // The minimums of the lines drawn, one reference per value: MDE and the transfer share 25 %.
    std::map<double, QStringList> minimos;
    for (const LinhaEvolucao &linha : linhas) {
        rpt::ChartLine l;
        l.name = NomeLinhaEvolucao(linha);
        l.color = CorIndice(linha.codigo);
        l.style = estiloColuna(linha.coluna);
        for (const MesEvolucao &mes : evolucao.meses) {
            const ResultadoIndice *r = ResultadoDaLinha(mes, linha);
            // A month without this indicator or column leaves a gap (nullopt) instead of 0.
            l.values.append(r ? r->percentual : std::nullopt);
            l.tips.append(dica(mes.ate, linha, r, evolucao.divisor));
        }
        grafico.lines.append(l);
        // Keying by the minimum's value merges indicators with equal minimums, such as MDE and the
        // transfer at 25, into one reference; a code is listed once even when several of its
        // columns are drawn.
        QStringList &codigos = minimos[minimoDe(evolucao, linha.codigo)];
        if (!codigos.contains(linha.codigo))
            codigos.append(linha.codigo);
    }
    // std::map walks the minimums in ascending order, so the references come lowest first.
    for (const auto &[minimo, codigos] : minimos) {
        QStringList nomes;
        for (const QString &codigo : codigos)
            nomes.append(NomeCurtoIndice(codigo));
        // The minimum of one indicator in its colour; a shared one in grey.
        grafico.references.append(
            {QStringLiteral("mínimo ") + QLocale().toString(minimo) + QStringLiteral(" % (") +
                 nomes.join(QStringLiteral(", ")) + QLatin1Char(')'),
             minimo, codigos.size() == 1 ? CorIndice(codigos.first()) : QColor(Qt::darkGray)});
    }
    return grafico;
}
