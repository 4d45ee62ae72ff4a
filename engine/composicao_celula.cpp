/*
 * Works out what one cell of a printed dataset, or one source cell listed inside another
 * composition, is made of. It tries the forms in a fixed order: postings, then a percentage, then
 * summed source cells, and otherwise a reason written for the user. ComposicaoDaCelula asks
 * OrigensDasCelulas in that order and stops at the first answer. ComposicaoDaFonte drills one
 * level into a LinhaFonte that already carries its own postings or sources. TotalDasFontes and
 * ContaComo give the figures and labels that PreencheFontes writes, row by row, into a dataset for
 * the exports.
 */
#include "engine/composicao_celula.h"

#include "engine/lancamentos_celula.h"

#include <QLocale>

#include <cmath>

namespace {

// True only when the dataset declares a field of that name, compared without case, of String type;
// a null dataset or an unknown field counts as not text.
bool campoDeTexto(const ds::ClientDataSet *cds, const QString &campo) {
    if (!cds)
        return false;
    for (const ds::FieldDef &f : cds->fieldDefs()) {
        if (f.name.compare(campo, Qt::CaseInsensitive) == 0)
            return f.type == ds::FieldType::String;
    }
    return false;
}

// A sum of floating figures without the last digits' noise (1500, not 1500.0000000000002),
// finer than any figure of the statements.
double semRuido(double x) {
    // Rounds to six decimals: 1499.9999999999998 times 1e6 rounds to 1500000000, which divided
    // back gives 1500.
    return std::round(x * 1e6) / 1e6;
}

} // namespace

double TotalDasFontes(const QList<LinhaFonte> &fontes) {
    double total = 0;
    for (const LinhaFonte &f : fontes)
        total += f.valor * f.fator;
    // Rounded once after the whole sum, so the noise of each product is not carried into the
    // total.
    return semRuido(total);
}

ComposicaoCelula ComposicaoDaCelula(const OrigensDasCelulas &origens, const ds::ClientDataSet *cds,
                                    const QVariantMap &linha, const QString &campo,
                                    const QString &legenda) {
    ComposicaoCelula c;
    const QString nome = legenda.isEmpty() ? campo : legenda;
    if (!cds) {
        c.motivo = QStringLiteral("Este valor não pertence a um quadro impresso.");
        return c;
    }
    // Postings come before every other form: a cell with any is listed by them alone, and nothing
    // else is asked.
    c.parcelas = origens.parcelas(cds, linha, campo);
    if (!c.parcelas.isEmpty()) {
        c.tipo = TipoComposicao::Lancamentos;
        return c;
    }
    if (const std::optional<PercentualCelula> p = origens.percentual(cds, linha, campo)) {
        c.tipo = TipoComposicao::Percentual;
        const LinhaFonte numerador =
            origens.celula(cds, p->linhaNumerador, p->campoNumerador, p->valorNumerador);
        // The numerator comes first and the base second, the order ContaComo reads as indices 0
        // and 1.
        c.fontes = {numerador, p->base};
        // A zero base gives 0 instead of a division; numerator 25 over base 200 gives 12.5.
        c.total = p->base.valor == 0 ? 0 : semRuido(numerador.valor / p->base.valor * 100);
        return c;
    }
    c.fontes = origens.fontes(cds, linha, campo);
    if (!c.fontes.isEmpty()) {
        c.tipo = TipoComposicao::Fontes;
        c.total = TotalDasFontes(c.fontes);
        return c;
    }
    const QVariant valor = linha.value(campo);
    // The reason is chosen only when no origin lists anything, in this order: a text field (blank,
    // then filled), a null value (a heading row), zero, and any other figure.
    if (campoDeTexto(cds, campo) && valor.toString().trimmed().isEmpty()) {
        c.tipo = TipoComposicao::Texto;
        c.motivo = QStringLiteral("Este campo (") + nome +
                   QStringLiteral(") não tem valor nesta linha: é uma linha de texto.");
    } else if (campoDeTexto(cds, campo)) {
        c.tipo = TipoComposicao::Texto;
        c.motivo = QStringLiteral("Este campo (") + nome +
                   QStringLiteral(") é um texto, não um valor formado por lançamentos.");
    } else if (valor.isNull()) {
        c.motivo = QStringLiteral("Esta linha não tem valor em ") + nome +
                   QStringLiteral(": é um título.");
    } else if (valor.toDouble() == 0) {
        c.motivo = QStringLiteral("Este valor (0,00) não é formado por nenhum lançamento nem por "
                                  "outras linhas.");
    } else {
        c.motivo = QStringLiteral("Este valor não é formado por lançamentos nem por outras linhas "
                                  "que o programa possa listar.");
    }
    return c;
}

// Unlike ComposicaoDaCelula, this never yields Percentual or Texto: its own postings come first,
// then its own sources with their total, and otherwise a reason chosen by whether the value is
// zero.
ComposicaoCelula ComposicaoDaFonte(const LinhaFonte &fonte) {
    ComposicaoCelula c;
    if (!fonte.parcelas.isEmpty()) {
        c.tipo = TipoComposicao::Lancamentos;
        c.parcelas = fonte.parcelas;
    } else if (!fonte.fontes.isEmpty()) {
        c.tipo = TipoComposicao::Fontes;
        c.fontes = fonte.fontes;
        c.total = TotalDasFontes(c.fontes);
    } else {
        c.motivo = fonte.valor == 0 ? QStringLiteral("Este valor (0,00) não é formado por nenhum "
                                                     "lançamento nem por outras linhas.")
                                    : QStringLiteral("Este valor não é formado por lançamentos "
                                                     "nem por outras linhas que o programa possa "
                                                     "listar.");
    }
    return c;
}

QString ContaComo(const ComposicaoCelula &composicao, int indice) {
    // In a percentage the index alone decides, without a bounds check: 0 is the numerator and any
    // other index the base.
    if (composicao.tipo == TipoComposicao::Percentual)
        return indice == 0 ? QStringLiteral("numerador") : QStringLiteral("base");
    // An index outside the sources gives an empty text.
    if (indice < 0 || indice >= composicao.fontes.size())
        return {};
    const double fator = composicao.fontes[indice].fator;
    if (fator == 1)
        return QStringLiteral("+");
    if (fator == -1)
        return QStringLiteral("−");
    if (fator == 0)
        return QStringLiteral("não conta");
    // Other factors show their absolute value as a percentage with four significant digits in the
    // user's locale: a factor of -0.25 gives "− × 25 %".
    return (fator < 0 ? QStringLiteral("− ") : QString()) + QStringLiteral("× ") +
           QLocale().toString(std::abs(fator) * 100, 'g', 4) + QStringLiteral(" %");
}

void PreencheFontes(ds::ClientDataSet &cds, const ComposicaoCelula &composicao) {
    // Closed first so that the field definitions can be checked and, on the first call, added and
    // created; later calls keep the same fields and only empty the rows.
    cds.close();
    if (!cds.hasFieldDefs()) {
        cds.addFieldDef(QStringLiteral("QUADRO"), ds::FieldType::String, 30);
        cds.addFieldDef(QStringLiteral("LINHA"), ds::FieldType::String, 255);
        cds.addFieldDef(QStringLiteral("CAMPO"), ds::FieldType::String, 30);
        cds.addFieldDef(QStringLiteral("VALOR"), ds::FieldType::Float);
        cds.addFieldDef(QStringLiteral("CONTA_COMO"), ds::FieldType::String, 30);
        cds.addFieldDef(QStringLiteral("FORMADO_POR"), ds::FieldType::String, 30);
        cds.createDataSet();
    }
    cds.open();
    cds.emptyDataSet();
    for (int i = 0; i < composicao.fontes.size(); ++i) {
        const LinhaFonte &f = composicao.fontes[i];
        // One row per source, with its label taken from its place i; a Lancamentos composition has
        // no sources and leaves the dataset empty.
        cds.appendRecord({NomeDoQuadro(f.dataset), f.titulo, f.campo, f.valor,
                          ContaComo(composicao, i), FormacaoDaFonte(f)});
    }
    // Leaves the cursor on the first row for the export that reads it.
    cds.first();
}
