/*
 * Builds the year-by-year comparison of the main lines of Statements 1, 6 and 9. Static block
 * tables name, for each part of a statement, the dataset it reads, its key field, its amount
 * columns and its lines. The comparison walks each block column by column and line by line.
 * LinhasComparadas follows that order for the titles and valoresDoAno follows it for the figures,
 * so entry i of every year's values belongs to entry i of the lines. ComparaQuadro computes each
 * year in a module of its own and keeps it. PreencheComparativoQuadro turns the result into one
 * row per line and measure, with one column per year.
 */
#include "statements/comparativo/comparativo_quadros.h"

#include "engine/funcoes.h"
#include "statements/quadro1/dm_quadro1.h"
#include "statements/quadro6/dm_quadro6.h"
#include "statements/quadro9/dm_quadro9.h"

#include <QLocale>

#include <cmath>

namespace {

// A line of a block: its title and depth, and the rows it reads: the keys (the key field's
// values, or the rows' positions when the block has no key field) whose figures it adds up,
// and which of the rows of the same key it takes (a key some statements give two rows).
struct DefLinha {
    // Printed as the line's title; copied into LinhaComparada::titulo.
    const char *titulo;
    // Depth under the part; 0 marks the part's total line.
    int nivel;
    // Key values to add up, or row positions from 0 when the block has no key field; a key found
    // in no row adds nothing.
    QList<int> chaves;
    // Index among the rows with the same key: 0 takes the first, 1 the second. Statement 9's
    // FUNDEB "Total" uses {3} with 1, the second row keyed 3.
    int ocorrencia = 0;
};
// An amount column: the dataset field read and the label shown for it.
struct DefColuna {
    const char *campo;
    const char *rotulo;
};
// Lines of one part of a statement, read from one of its datasets, in the same columns.
struct DefBloco {
    // Group title, UTF-8, shared by all lines of the block.
    const char *parte;
    // Matched against the names in the module's datasetsImpressos.
    const char *dataset;
    const char *chave; // empty: by position
    // Every line of the block is read in each of these columns, so a block adds columns × lines
    // entries.
    QList<DefColuna> colunas;
    QList<DefLinha> linhas;
};

// Statement 1's two blocks, both read from "cdsQ1" by "SEQ": 3 columns × 8 lines plus 3 × 3, so 33
// entries per year.
const QList<DefBloco> &blocosQ1() {
    static const QList<DefColuna> colunas = {{"PREV_INICIAL", "Previsão Inicial do Exercício"},
                                             {"PREV_ATUAL", "Previsão Atualizada do Exercício"},
                                             {"ACUMULADO", "Arrecadação até o Período"}};
    static const QList<DefBloco> b = {
        {"A) RECEITAS TOTAIS DE IMPOSTOS E TRANSFERÊNCIAS",
         "cdsQ1",
         "SEQ",
         colunas,
         {{"PROPRIOS", 1, {2}},
          {"IMPOSTOS", 2, {3}},
          {"DÍVIDA ATIVA DE IMPOSTOS", 2, {10}},
          {"JUROS E MULTAS DE IMPOSTOS E DE DÍVIDA ATIVA DE IMPOSTOS", 2, {20}},
          {"TRANSFERÊNCIAS", 1, {30}},
          {"FEDERAIS", 2, {31}},
          {"ESTADUAIS", 2, {40}},
          {"TOTAL DE RECEITAS", 0, {50}}}},
        {"B) DEDUÇÕES PARA FORMAÇÃO DO FUNDEB",
         "cdsQ1",
         "SEQ",
         colunas,
         {{"REDUÇÕES DE TRANSFERÊNCIAS", 0, {61}}, {"FEDERAIS", 1, {62}}, {"ESTADUAIS", 1, {70}}}},
    };
    return b;
}

const QList<DefBloco> &blocosQ6() {
    static const QList<DefColuna> despesas = {{"EMPENHADO", "Despesa Empenhada"},
                                              {"LIQUIDADO", "Despesa Liquidada"},
                                              {"PAGO", "Despesa Paga"}};
    // The first two blocks have no key field and are read by row position. "Receitas Líquidas"
    // adds up the first four rows of "cdsQ6A".
    static const QList<DefBloco> b = {
        {"RECEITAS DE IMPOSTOS",
         "cdsQ6A",
         "",
         {{"VALOR1", "Previsão Atualizada"}, {"VALOR2", "Arrecadação até o Período"}},
         {{"Próprios", 1, {0}},
          {"Transferências da União", 1, {1}},
          {"Transferências do Estado", 1, {2}},
          {"Retenções ao FUNDEB", 1, {3}},
          {"Receitas Líquidas", 0, {0, 1, 2, 3}}}},
        {"APLICAÇÃO MÍNIMA CONSTITUCIONAL",
         "cdsQ6B",
         "",
         {{"VALOR1", "Prev. Atualizada (no Exer)"}, {"VALOR2", "Até Período (Arrec.)"}},
         {{"TOTAL (25%)", 0, {0}}}},
        {"DESPESAS TOTAIS",
         "cdsQ6C",
         "ORDEM",
         QList<DefColuna>{{"DOTACAO", "Dotação Atualizada"}} + despesas,
         {{"EDUCAÇÃO INFANTIL", 1, {2}},
          {"ENSINO FUNDAMENTAL", 1, {1}},
          {"RETENÇÃO AO FUNDEB", 1, {3}},
          {"TOTAL", 0, {2, 1, 3}}}},
        {"DEDUÇÕES",
         "cdsQ6C",
         "ORDEM",
         despesas,
         {{"ENSINO INFANTIL: (-) Ganhos de Aplicações Financeiras", 1, {20}},
          {"ENSINO FUNDAMENTAL: (-) Ganhos de Aplicações Financeiras", 1, {10}},
          {"FUNDEB RETIDO E NÃO APLICADO NO RETORNO", 1, {25}},
          {"TOTAL", 0, {20, 10, 25}}}},
        {"DESPESAS LÍQUIDAS",
         "cdsQ6C",
         "ORDEM",
         despesas,
         {{"EDUCAÇÃO INFANTIL", 1, {31}},
          {"ENSINO FUNDAMENTAL", 1, {30}},
          {"RETENÇÃO AO FUNDEB", 1, {32}},
          {"TOTAL", 0, {31, 30, 32}}}},
    };
    return b;
}

// Statement 9's part A blocks have one "Valor" column. The presentation names such a part without
// its column label.
const QList<DefBloco> &blocosQ9() {
    static const QList<DefColuna> valor = {{"VALOR", "Valor"}};
    static const QList<DefColuna> aplicado = {
        {"EMPENHADO", "Empenhado"}, {"LIQUIDADO", "Liquidado"}, {"PAGO", "Pago"}};
    static const QList<DefBloco> b = {
        {"RECEITAS DE IMPOSTOS",
         "cdsQ9A1",
         "SEQ",
         valor,
         {{"Impostos Próprios", 1, {1}},
          {"Transferências Constitucionais", 1, {2}},
          {"Total da Receita de Impostos", 0, {3}}}},
        {"CONSTITUIÇÃO FEDERAL",
         "cdsQ9A1",
         "SEQ",
         valor,
         {{"Aplicação mímima de 25% das Receitas de Impostos, conforme atigo 212", 0, {4}}}},
        {"FUNDEB",
         "cdsQ9A1",
         "SEQ",
         valor,
         {{"Transferências do Exercício", 1, {10}},
          {"Aplicações Financeiras", 1, {11}},
          {"Total do FUNDEB", 0, {12}}}},
        {"LEI Nº 11.494, DE 20/06/07",
         "cdsQ9A1",
         "SEQ",
         valor,
         {{"Magistério - art.22 - mínimo 60%", 1, {20}},
          {"Aplicação total - art.21, §2º - mínima de 95%", 1, {21}}}},
        {"FUNDEF",
         "cdsQ9A2",
         "SEQ",
         valor,
         {{"Saldo de Exer.Anteriores", 1, {30}},
          {"Aplicações Financeiras", 1, {31}},
          {"Total do FUNDEF", 0, {32}}}},
        {"LEI Nº 9424, de 24/12/96",
         "cdsQ9A2",
         "SEQ",
         valor,
         {{"Magistério - mínimo de 60%", 1, {40}}, {"Total - 100% dos recursos", 1, {41}}}},
        {"RECURSOS VINCULADOS",
         "cdsQ9A2",
         "SEQ",
         valor,
         {{"Recebidos no Exercício", 1, {50}},
          {"Saldo de Exer.Anteriores", 1, {51}},
          {"Total de Rec.Vinculados", 0, {52}}}},
        {"Recursos Próprios - Ed. Básica",
         "cdsQ9B",
         "ORDEM",
         aplicado,
         {{"Recursos Próprios - Ed. Básica", 0, {1}}}},
        {"FUNDEB",
         "cdsQ9B",
         "ORDEM",
         aplicado,
         {{"Magistério", 1, {2}}, {"Outras", 1, {3}}, {"Total", 0, {3}, 1}}},
        {"FUNDEF EXERC.ANTERIORES",
         "cdsQ9B",
         "ORDEM",
         aplicado,
         {{"Magistério", 1, {4}}, {"Total", 0, {5}}}},
        {"OUTRAS VINCULAÇÕES", "cdsQ9B", "ORDEM", aplicado, {{"OUTRAS VINCULAÇÕES", 0, {6}}}},
    };
    return b;
}

// An unknown statement gets an empty static list. No lines are then compared, and ComparaQuadro
// reports every year as having no comparison.
const QList<DefBloco> &blocosDo(const QString &quadro) {
    static const QList<DefBloco> nenhum;
    if (quadro == QStringLiteral("1"))
        return blocosQ1();
    if (quadro == QStringLiteral("6"))
        return blocosQ6();
    if (quadro == QStringLiteral("9"))
        return blocosQ9();
    return nenhum;
}

// Any statement other than "1" or "6" gets the Statement 9 module. It is only called once
// LinhasComparadas has lines, which means the statement is "1", "6" or "9".
std::shared_ptr<TdmRelatorio> criaModulo(const QString &quadro) {
    if (quadro == QStringLiteral("1"))
        return std::make_shared<TdmQuadro1>();
    if (quadro == QStringLiteral("6"))
        return std::make_shared<TdmQuadro6>();
    return std::make_shared<TdmQuadro9>();
}

// Looks up a dataset by name among those the module prints; nullptr when none matches.
ds::ClientDataSet *datasetDoModulo(TdmRelatorio &modulo, const QString &nome) {
    for (const DatasetImpresso &d : modulo.datasetsImpressos()) {
        if (d.nome == nome)
            return d.cds;
    }
    return nullptr;
}

// A figure as the statement keeps it: a number, or the text of Statement 9's part A, written
// in the user's locale; none when the row leaves it blank.
std::optional<double> valorDoCampo(const ds::ClientDataSet &cds, const QString &campo) {
    // A NULL field gives no figure, not zero, so the line can show as blank and its changes are
    // skipped.
    if (cds.isNull(campo))
        return std::nullopt;
    if (cds.fieldType(campo) != ds::FieldType::String)
        return cds.asFloat(campo);
    // The text is trimmed and parsed in the default QLocale. In a Brazilian locale "1.234,56"
    // gives 1234.56; text that does not parse gives no figure.
    const QString texto = cds.asString(campo).trimmed();
    bool ok = false;
    const double v = QLocale().toDouble(texto, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The figure of a line in one column: the rows of its keys added up (each as the statement
// stores it, in cents); none when the statement has none of them.
std::optional<double> valorDaLinha(ds::ClientDataSet &cds, const DefBloco &bloco,
                                   const DefLinha &linha, const QString &campo) {
    // An empty key name means the block is read by position.
    const QString chave = QString::fromLatin1(bloco.chave);
    std::optional<double> total;
    // Each key restarts the scan from the first row, so the cost is keys × rows. A key with no
    // matching row, or whose row is NULL, adds nothing to the sum.
    for (const int k : linha.chaves) {
        int vistos = 0;
        int posicao = 0;
        for (cds.first(); !cds.eof(); cds.next(), ++posicao) {
            // By position, the first row is 0. Otherwise the key field's value is taken as an int.
            const int valorChave = chave.isEmpty() ? posicao : cds.value(chave).toInt();
            if (valorChave != k)
                continue;
            // Skips earlier rows of the same key until the one at index `ocorrencia`, then stops
            // at it whether or not it holds a figure.
            if (vistos++ != linha.ocorrencia)
                continue;
            if (const std::optional<double> v = valorDoCampo(cds, campo))
                total = total.value_or(0) + *v;
            break;
        }
    }
    // Leaves the cursor on the first row, so the next line's scan and any later reader start from
    // the same place.
    cds.first();
    // The sum is passed through ArredondaValor with 2 places, giving the cents the statement
    // prints.
    return total ? std::optional<double>(ArredondaValor(2, *total)) : std::nullopt;
}

// Same nesting as LinhasComparadas, block, then column, then line, so the values list lines up
// index by index with the lines.
QList<std::optional<double>> valoresDoAno(const QString &quadro, TdmRelatorio &modulo) {
    QList<std::optional<double>> valores;
    for (const DefBloco &bloco : blocosDo(quadro)) {
        // If the block's dataset is missing or not open, every line of the block in every column
        // gets no figure, and the list keeps its length.
        ds::ClientDataSet *cds = datasetDoModulo(modulo, QString::fromLatin1(bloco.dataset));
        for (const DefColuna &coluna : bloco.colunas) {
            for (const DefLinha &linha : bloco.linhas)
                valores.append(
                    cds && cds->isOpen()
                        ? valorDaLinha(*cds, bloco, linha, QString::fromLatin1(coluna.campo))
                        : std::nullopt);
        }
    }
    return valores;
}

} // namespace

// Same order as the statement list.
QStringList QuadrosComparaveis() {
    return {QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("9")};
}

QString TituloQuadroComparado(const QString &quadro) {
    if (quadro == QStringLiteral("1"))
        return QStringLiteral("Receitas de Impostos");
    if (quadro == QStringLiteral("6"))
        return QStringLiteral("Aplicação dos Recursos Próprios em Ensino");
    if (quadro == QStringLiteral("9"))
        return QStringLiteral("Quadro Resumo da Aplicação Em Educação");
    return {};
}

// The lines repeat once per amount column of their block. Statement 6's "DESPESAS TOTAIS" yields
// its 4 lines under "Dotação Atualizada", then the same 4 under "Despesa Empenhada", and so on.
QList<LinhaComparada> LinhasComparadas(const QString &quadro) {
    QList<LinhaComparada> linhas;
    for (const DefBloco &bloco : blocosDo(quadro)) {
        for (const DefColuna &coluna : bloco.colunas) {
            for (const DefLinha &linha : bloco.linhas)
                linhas.append({QString::fromUtf8(bloco.parte), QString::fromUtf8(linha.titulo),
                               QString::fromUtf8(coluna.rotulo), linha.nivel});
        }
    }
    return linhas;
}

ComparativoQuadro ComparaQuadro(const QString &quadro, const QList<int> &anos, int trimestre,
                                const QDate &de, const QDate &ate, int divisor,
                                const AvisoComparativo &aviso,
                                std::shared_ptr<LeiturasGuardadas> guardadas) {
    ComparativoQuadro comparativo;
    comparativo.quadro = quadro;
    comparativo.divisor = divisor;
    // Filled before the years, because the callback checks it and valoresDoAno must yield one
    // value per line.
    comparativo.linhas = LinhasComparadas(quadro);
    comparativo.ausentes = PercorreExercicios(
        anos, trimestre, de, ate, aviso,
        [&](int exercicio, const PeriodoDoAno &periodo) -> QString {
            if (comparativo.linhas.isEmpty())
                return QStringLiteral("o Quadro ") + quadro +
                       QStringLiteral(" não tem comparativo entre exercícios");
            // A fresh module per year, so no year's datasets overwrite another's. It is kept in
            // `anos` so its datasets stay available after the year is read.
            std::shared_ptr<TdmRelatorio> modulo = criaModulo(quadro);
            modulo->defineExercicio(QString::number(exercicio));
            // The thousands unit is index 1 of the unit choice; any other divisor uses index 0
            // (reais).
            modulo->grUnidIndex = divisor == 1000 ? 1 : 0;
            modulo->opcoes.guardadas = guardadas;
            // When the period cannot be computed, the module's own error message becomes the
            // year's reason, and nothing is appended for that year.
            if (!modulo->calculaPeriodo(periodo.de, periodo.ate))
                return modulo->FMsgErro;
            comparativo.anos.append(
                {exercicio, periodo, valoresDoAno(quadro, *modulo), std::move(modulo)});
            return QString();
        });
    return comparativo;
}

VariacaoValor VariacaoEntre(const std::optional<double> &anterior,
                            const std::optional<double> &atual) {
    // Either figure missing gives no change at all, neither in the unit nor in percent.
    if (!anterior || !atual)
        return {};
    VariacaoValor v;
    v.valor = ArredondaValor(2, *atual - *anterior);
    // Dividing by the size of the earlier figure keeps the sign of the change. From -200 to -100
    // the change is +100 and +50 %; from 0 there is no percentage.
    if (*anterior != 0)
        v.percentual = ArredondaValor(2, (*atual - *anterior) / std::abs(*anterior) * 100);
    return v;
}

void PreencheComparativoQuadro(ds::ClientDataSet &cds, const ComparativoQuadro &comparativo) {
    // The dataset is closed and its fields redefined on every call, since the year columns depend
    // on which years were read.
    cds.close();
    cds.clearFieldDefs();
    cds.addFieldDef(QStringLiteral("LINHA"), ds::FieldType::Integer);
    cds.addFieldDef(QStringLiteral("PARTE"), ds::FieldType::String, 100);
    cds.addFieldDef(QStringLiteral("TITULO"), ds::FieldType::String, 100);
    cds.addFieldDef(QStringLiteral("NIVEL"), ds::FieldType::Integer);
    cds.addFieldDef(QStringLiteral("COLUNA"), ds::FieldType::String, 60);
    cds.addFieldDef(QStringLiteral("MEDIDA"), ds::FieldType::String, 20);
    for (const QuadroDoAno &ano : comparativo.anos)
        cds.addFieldDef(QString::number(ano.exercicio), ds::FieldType::Float);
    cds.createDataSet();
    cds.open();
    // Turns a missing figure into a null QVariant, so the field stays NULL rather than 0.
    const auto talvez = [](const std::optional<double> &v) {
        return v ? QVariant(*v) : QVariant();
    };
    // LINHA counts from 1 in the order of the lines; each line produces three rows, one per
    // measure.
    for (qsizetype i = 0; i < comparativo.linhas.size(); ++i) {
        const LinhaComparada &linha = comparativo.linhas[i];
        for (const QString &medida : {QStringLiteral("VALOR"), QStringLiteral("VARIACAO"),
                                      QStringLiteral("VARIACAO_PERC")}) {
            cds.append();
            cds.setValue(QStringLiteral("LINHA"), int(i + 1));
            cds.setValue(QStringLiteral("PARTE"), linha.parte);
            cds.setValue(QStringLiteral("TITULO"), linha.titulo);
            cds.setValue(QStringLiteral("NIVEL"), linha.nivel);
            cds.setValue(QStringLiteral("COLUNA"), linha.coluna);
            cds.setValue(QStringLiteral("MEDIDA"), medida);
            for (qsizetype a = 0; a < comparativo.anos.size(); ++a) {
                // QList::value gives a default, empty optional when a year's list is shorter than
                // the lines.
                const std::optional<double> atual = comparativo.anos[a].valores.value(i);
                QVariant v;
                if (medida == QStringLiteral("VALOR")) {
                    v = talvez(atual);
                } else if (a > 0) {
                    const VariacaoValor var =
                        VariacaoEntre(comparativo.anos[a - 1].valores.value(i), atual);
                    v = talvez(medida == QStringLiteral("VARIACAO") ? var.valor : var.percentual);
                }
                cds.setValue(QString::number(comparativo.anos[a].exercicio), v);
            }
            cds.post();
        }
    }
    // Leaves the cursor on the first row for whoever reads or saves the dataset next.
    cds.first();
}
