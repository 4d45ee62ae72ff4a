/*
 * Compares the legal minimums of several fiscal years. PeriodoNoAno maps the chosen period onto
 * each year. PercorreExercicios walks the years, opening each one's database only for the span of
 * that year's calculation, and turns every failure except a cancel into a reason for leaving the
 * year out. ComparaIndices runs that walk with a legal-minimums calculation and keeps each year it
 * computed. PreencheComparativoIndices lays the kept years out as dataset columns, with one row
 * per indicator column and measure.
 */
#include "statements/indices/comparativo_indices.h"

#include "engine/funcoes.h"
#include "engine/trimestre.h"
#include "host/exercicios_instalacao.h"
#include "platform/db/db_error.h"
#include "statements/indices/dm_indices.h"

#include <exception>

// An invalid date gives an invalid one; PeriodoNoAno never passes one here. The day is capped at
// the month's length in `ano`, so 31/03 keeps 31 and 29/02 in 2023 gives 28.
QDate MesmaDataNoAno(const QDate &data, int ano) {
    if (!data.isValid())
        return {};
    const QDate mes(ano, data.month(), 1);
    return QDate(ano, data.month(), std::min(data.day(), mes.daysInMonth()));
}

PeriodoDoAno PeriodoNoAno(int ano, int trimestre, const QDate &de, const QDate &ate) {
    // A quarter takes precedence over the dates. DatasDoTrimestre gives its bounds as dd/MM/yyyy
    // text, which is parsed back into dates here.
    if (trimestre > 0) {
        const DatasTrimestre t = DatasDoTrimestre(trimestre, QString::number(ano));
        return {QDate::fromString(t.inicio, QStringLiteral("dd/MM/yyyy")),
                QDate::fromString(t.fim, QStringLiteral("dd/MM/yyyy"))};
    }
    // If either date is missing, the whole year is used rather than a half-open period.
    if (!de.isValid() || !ate.isValid())
        return {QDate(ano, 1, 1), QDate(ano, 12, 31)};
    return {MesmaDataNoAno(de, ano), MesmaDataNoAno(ate, ano)};
}

namespace {

// Puts a reason on one line: carriage returns become spaces, then simplified() folds every run of
// whitespace, newlines included, into one space and trims the ends.
QString semQuebras(QString texto) {
    return texto.replace(QStringLiteral("\r"), QStringLiteral(" ")).simplified();
}

QString data(const QDate &d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QList<ExercicioAusente> PercorreExercicios(const QList<int> &anos, int trimestre, const QDate &de,
                                           const QDate &ate, const AvisoComparativo &aviso,
                                           const CalculoDoAno &calcula) {
    QList<ExercicioAusente> ausentes;
    // Years are taken in the order given, and the reasons come out in that order too.
    for (const int exercicio : anos) {
        const PeriodoDoAno periodo = PeriodoNoAno(exercicio, trimestre, de, ate);
        if (aviso)
            aviso(QStringLiteral("exercício ") + QString::number(exercicio) + QStringLiteral(": ") +
                  data(periodo.de) + QStringLiteral(" a ") + data(periodo.ate));
        QString motivo;
        {
            // One year in a print of its own on its own database.
            Tdm tdm;
            // A non-empty reason from opening the year skips its calculation.
            motivo = AbreExercicio(tdm, exercicio);
            try {
                if (motivo.isEmpty())
                    motivo = semQuebras(calcula(exercicio, periodo));
            } catch (const db::DbError &e) {
                // A cancel leaves the walk at once; any other database error becomes the year's
                // reason.
                if (e.cancelled())
                    throw;
                motivo = QStringLiteral("erro ao ler a base de dados: ") + e.message();
            }
        }
        // An empty reason means the year was read.
        if (motivo.isEmpty())
            continue;
        ausentes.append({exercicio, motivo});
        if (aviso)
            aviso(QStringLiteral("exercício ") + QString::number(exercicio) +
                  QStringLiteral(" deixado de fora: ") + motivo);
    }
    return ausentes;
}

ComparativoIndices ComparaIndices(const QList<int> &anos, int trimestre, const QDate &de,
                                  const QDate &ate, int divisor, const AvisoComparativo &aviso,
                                  std::shared_ptr<LeiturasGuardadas> guardadas) {
    ComparativoIndices comparativo;
    comparativo.divisor = divisor;
    comparativo.ausentes = PercorreExercicios(
        anos, trimestre, de, ate, aviso, [&](int exercicio, const PeriodoDoAno &periodo) {
            TdmIndices modulo;
            modulo.defineExercicio(QString::number(exercicio));
            // A divisor of 1000 selects the thousands unit (index 1); every other divisor selects
            // index 0.
            modulo.grUnidIndex = divisor == 1000 ? 1 : 0;
            // Every year shares the same store of kept sums.
            modulo.opcoes.guardadas = guardadas;
            if (!modulo.calcula(periodo.de, periodo.ate))
                return modulo.FMsgErro;
            comparativo.anos.append({exercicio, periodo, modulo.indices});
            return QString();
        });
    return comparativo;
}

std::optional<double> VariacaoEmPontos(const ResultadoIndice &anterior,
                                       const ResultadoIndice &atual) {
    // Example: 25.31 then 27.00 gives 1.69. If either year lacks a percentage, there is no change.
    if (!anterior.percentual || !atual.percentual)
        return std::nullopt;
    return ArredondaValor(2, *atual.percentual - *anterior.percentual);
}

namespace {

// The measures each indicator column gets, in the order their rows are added.
const QString kMedidas[] = {QStringLiteral("PERCENTUAL"), QStringLiteral("VARIACAO_PP"),
                            QStringLiteral("BASE"), QStringLiteral("APLICADO"),
                            QStringLiteral("FALTA")};

// The figure named by `nome` for one year; `anterior` is the previous year in the compared list,
// and is absent for the first.
QVariant medida(const QString &nome, const ResultadoIndice &r,
                const std::optional<ResultadoIndice> &anterior) {
    const auto talvez = [](std::optional<double> v) { return v ? QVariant(*v) : QVariant(); };
    if (nome == QStringLiteral("PERCENTUAL"))
        return talvez(r.percentual);
    if (nome == QStringLiteral("VARIACAO_PP"))
        return anterior ? talvez(VariacaoEmPontos(*anterior, r)) : QVariant();
    if (nome == QStringLiteral("BASE"))
        return r.base;
    if (nome == QStringLiteral("APLICADO"))
        return r.aplicado;
    // Of the names in kMedidas, only FALTA reaches this line.
    return r.falta;
}

} // namespace

void PreencheComparativoIndices(ds::ClientDataSet &cds, const ComparativoIndices &comparativo) {
    // The columns depend on the years compared, so the definitions are rebuilt on every call.
    cds.close();
    cds.clearFieldDefs();
    cds.addFieldDef(QStringLiteral("CODIGO"), ds::FieldType::String, 30);
    cds.addFieldDef(QStringLiteral("TITULO"), ds::FieldType::String, 80);
    cds.addFieldDef(QStringLiteral("MINIMO"), ds::FieldType::Float);
    cds.addFieldDef(QStringLiteral("COLUNA"), ds::FieldType::String, 20);
    cds.addFieldDef(QStringLiteral("MEDIDA"), ds::FieldType::String, 20);
    for (const ExercicioComparado &ano : comparativo.anos)
        cds.addFieldDef(QString::number(ano.exercicio), ds::FieldType::Float);
    cds.createDataSet();
    cds.open();
    // With no year read, the dataset opens with its fixed columns and no rows.
    if (comparativo.anos.isEmpty())
        return;
    // Every year computes the same indicators and columns, in the same order.
    const QList<IndiceLegal> &modelo = comparativo.anos.first().indices;
    // Rows are indicators × their columns × 5 measures; an indicator with 3 columns gives 15 rows.
    for (qsizetype i = 0; i < modelo.size(); ++i) {
        for (qsizetype c = 0; c < modelo[i].colunas.size(); ++c) {
            for (const QString &nome : kMedidas) {
                cds.append();
                cds.setValue(QStringLiteral("CODIGO"), modelo[i].codigo);
                cds.setValue(QStringLiteral("TITULO"), modelo[i].titulo);
                cds.setValue(QStringLiteral("MINIMO"), modelo[i].minimo);
                cds.setValue(QStringLiteral("COLUNA"),
                             RotuloColunaIndice(modelo[i].colunas[c].nome));
                cds.setValue(QStringLiteral("MEDIDA"), nome);
                std::optional<ResultadoIndice> anterior;
                // The years run in list order, and anterior is the year before in the list. If a
                // year between them was left out, VARIACAO_PP compares across the gap, for example
                // 2019 with 2021.
                for (const ExercicioComparado &ano : comparativo.anos) {
                    const ResultadoIndice &r = ano.indices[i].colunas[c].resultado;
                    cds.setValue(QString::number(ano.exercicio), medida(nome, r, anterior));
                    anterior = r;
                }
                cds.post();
            }
        }
    }
    // Leaves the cursor on the first row.
    cds.first();
}
