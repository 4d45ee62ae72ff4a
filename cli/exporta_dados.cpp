/*
 * Builds JSON text by hand for the batch tool's exports. It covers a statement's datasets row by
 * row, the legal minimums of one period, comparisons across fiscal years with their year-to-year
 * variations, the month-by-month evolution with its projection, and the postings or sources of one
 * cell. Small helpers escape strings, write numbers as plain decimals or null, and turn a dataset
 * field into a JSON value by its declared type. The comparison and cell exports reuse
 * ExportaJson's output and splice their own fields into it, so they depend on its exact header
 * text. Every result is UTF-8 and ends with a newline.
 */
#include "cli/exporta_dados.h"

#include "host/ensino_error.h"
#include "platform/text/decimal_text.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace {

QString jsonTexto(const QString &s) {
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Amounts and percentages as the datasets keep them, in cents: plain decimals, never an
// exponent or a sum's binary noise.
QString numero(double d) {
    // An empty text from plainDecimal is written as null, so the output never holds a bare empty
    // value where a number belongs.
    const QString texto = txt::plainDecimal(d);
    return texto.isEmpty() ? QStringLiteral("null") : texto;
}

// A figure that may be missing: null when it is.
QString numero(const std::optional<double> &d) {
    return d ? numero(*d) : QStringLiteral("null");
}

// Reads the current row of `cds`, so the caller positions the cursor first. A null field gives
// null whatever its type. Integers go through toLongLong, floats through numero, dates as ISO
// yyyy-MM-dd, and date-times as yyyy-MM-ddTHH:mm:ss with no zone. Blobs become a base64 string.
QString jsonValor(const ds::ClientDataSet &cds, const QString &campo) {
    const QVariant v = cds.value(campo);
    if (v.isNull())
        return QStringLiteral("null");
    switch (cds.fieldType(campo)) {
    case ds::FieldType::Integer:
        return QString::number(v.toLongLong());
    case ds::FieldType::Float:
        return numero(v.toDouble());
    case ds::FieldType::Boolean:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case ds::FieldType::Date:
        return jsonTexto(v.toDate().toString(Qt::ISODate));
    case ds::FieldType::DateTime:
        return jsonTexto(v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    case ds::FieldType::Blob:
        return jsonTexto(QString::fromLatin1(v.toByteArray().toBase64()));
    case ds::FieldType::String:
        // Strings leave the switch and share the fallback below, which also takes any type not
        // listed.
        break;
    }
    return jsonTexto(v.toString());
}

// The indicators of one period: [{"codigo":"MDE",...,"empenhado":{...},...}, ...].
QString jsonIndices(const QList<IndiceLegal> &indices) {
    QString out = QStringLiteral("[");
    for (qsizetype i = 0; i < indices.size(); ++i) {
        const IndiceLegal &indice = indices[i];
        // The first object opens with "\n{" and later ones with ",\n{", so the array reads one
        // indicator per line.
        out += (i > 0 ? QStringLiteral(",\n{") : QStringLiteral("\n{")) +
               QStringLiteral("\"codigo\":") + jsonTexto(indice.codigo) +
               QStringLiteral(",\"titulo\":") + jsonTexto(indice.titulo) +
               QStringLiteral(",\"minimo\":") + numero(indice.minimo) +
               QStringLiteral(",\"quadro\":") + jsonTexto(indice.quadro);
        for (const ColunaIndice &c : indice.colunas) {
            const ResultadoIndice &r = c.resultado;
            out += QLatin1Char(',') + jsonTexto(c.nome) + QStringLiteral(":{\"percentual\":") +
                   numero(r.percentual) + QStringLiteral(",\"situacao\":") +
                   jsonTexto(TextoSituacao(r.situacao)) + QStringLiteral(",\"parcial\":") +
                   (r.parcial ? QStringLiteral("true") : QStringLiteral("false")) +
                   QStringLiteral(",\"falta\":") + numero(r.falta) + QStringLiteral(",\"base\":") +
                   numero(r.base) + QStringLiteral(",\"aplicado\":") + numero(r.aplicado) +
                   QLatin1Char('}');
        }
        out += QLatin1Char('}');
    }
    return out + QLatin1Char(']');
}

// Returns the body without braces, so ExportaJsonIndices wraps it alone and the comparison can put
// "exercicio" in front of it.
QString corpoIndices(const CabecalhoExportacao &cab, const QList<IndiceLegal> &indices) {
    return QStringLiteral("\"quadro\":") + jsonTexto(cab.quadro) + QStringLiteral(",\"de\":") +
           jsonTexto(cab.de) + QStringLiteral(",\"ate\":") + jsonTexto(cab.ate) +
           QStringLiteral(",\"unidade\":") + QString::number(cab.unidade) +
           QStringLiteral(",\"indices\":") + jsonIndices(indices);
}

} // namespace

// Writes the header fields, then one array per dataset keyed by its name, in list order. Keys
// within a row follow the order of CamposDoDataset.
QByteArray ExportaJson(const CabecalhoExportacao &cab, const QList<DatasetImpresso> &datasets) {
    QString out = QStringLiteral("{\"quadro\":") + jsonTexto(cab.quadro) +
                  QStringLiteral(",\"de\":") + jsonTexto(cab.de) + QStringLiteral(",\"ate\":") +
                  jsonTexto(cab.ate) + QStringLiteral(",\"unidade\":") +
                  QString::number(cab.unidade) + QStringLiteral(",\"datasets\":{");
    bool primeiroDataset = true;
    for (const DatasetImpresso &d : datasets) {
        if (!primeiroDataset)
            out += QLatin1Char(',');
        primeiroDataset = false;
        out += jsonTexto(d.nome) + QStringLiteral(":[");
        ds::ClientDataSet &cds = *d.cds;
        const QStringList campos = CamposDoDataset(cds);
        bool primeiraLinha = true;
        // A closed dataset gives an empty array. An open one is walked from first to eof, which
        // leaves its cursor at the end after the export.
        if (cds.isOpen()) {
            for (cds.first(); !cds.eof(); cds.next()) {
                out += primeiraLinha ? QStringLiteral("\n{") : QStringLiteral(",\n{");
                primeiraLinha = false;
                for (int i = 0; i < campos.size(); ++i) {
                    if (i > 0)
                        out += QLatin1Char(',');
                    out += jsonTexto(campos[i]) + QLatin1Char(':') + jsonValor(cds, campos[i]);
                }
                out += QLatin1Char('}');
            }
        }
        out += QLatin1Char(']');
    }
    // Closes the datasets object and then the outer object.
    out += QStringLiteral("}}\n");
    return out.toUtf8();
}

QByteArray ExportaJsonIndices(const CabecalhoExportacao &cab, const QList<IndiceLegal> &indices) {
    return (QLatin1Char('{') + corpoIndices(cab, indices) + QStringLiteral("}\n")).toUtf8();
}

namespace {

// Pairs indicators and columns by position: index i of `atual` with index i of `anterior`, and
// column c with column c. Both years therefore need the same indicators and columns in the same
// order. A variation that VariacaoEmPontos does not yield is written as null.
QString jsonVariacoes(const ExercicioComparado &anterior, const ExercicioComparado &atual) {
    QString out = QStringLiteral("{\"de\":") + QString::number(anterior.exercicio) +
                  QStringLiteral(",\"para\":") + QString::number(atual.exercicio) +
                  QStringLiteral(",\"indices\":[");
    for (qsizetype i = 0; i < atual.indices.size(); ++i) {
        const IndiceLegal &indice = atual.indices[i];
        out += (i > 0 ? QStringLiteral(",{") : QStringLiteral("{")) +
               QStringLiteral("\"codigo\":") + jsonTexto(indice.codigo);
        for (qsizetype c = 0; c < indice.colunas.size(); ++c) {
            const std::optional<double> pp = VariacaoEmPontos(
                anterior.indices[i].colunas[c].resultado, indice.colunas[c].resultado);
            out += QLatin1Char(',') + jsonTexto(indice.colunas[c].nome) + QLatin1Char(':') +
                   numero(pp);
        }
        out += QLatin1Char('}');
    }
    return out + QStringLiteral("]}");
}

} // namespace

namespace {

QString data(const QDate &d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Lists the years left out with their reasons; with none, the result is "ausentes":[].
QString jsonAusentes(const QList<ExercicioAusente> &ausentes) {
    QString out = QStringLiteral("\"ausentes\":[");
    for (qsizetype i = 0; i < ausentes.size(); ++i)
        out += (i > 0 ? QStringLiteral(",") : QString()) + QStringLiteral("{\"exercicio\":") +
               QString::number(ausentes[i].exercicio) + QStringLiteral(",\"motivo\":") +
               jsonTexto(ausentes[i].motivo) + QLatin1Char('}');
    return out + QLatin1Char(']');
}

} // namespace

// Each year read becomes one object: "exercicio" first, then the single-period body with the
// period dates as dd/MM/yyyy.
QByteArray ExportaJsonComparativoIndices(const ComparativoIndices &comparativo) {
    QString out = QStringLiteral("{\"quadro\":\"indices\",\"unidade\":") +
                  QString::number(comparativo.divisor) + QStringLiteral(",\"anos\":[");
    for (qsizetype i = 0; i < comparativo.anos.size(); ++i) {
        const ExercicioComparado &ano = comparativo.anos[i];
        const CabecalhoExportacao cab{QStringLiteral("indices"), data(ano.periodo.de),
                                      data(ano.periodo.ate), comparativo.divisor};
        out += (i > 0 ? QStringLiteral(",\n{") : QStringLiteral("\n{")) +
               QStringLiteral("\"exercicio\":") + QString::number(ano.exercicio) +
               QLatin1Char(',') + corpoIndices(cab, ano.indices) + QLatin1Char('}');
    }
    out += QStringLiteral("],\"variacoes\":[");
    // Starting at 1 pairs each year with the one before it. For example, 2017, 2018 and 2019 give
    // two entries, 2017 to 2018 and 2018 to 2019. A single year gives an empty array.
    for (qsizetype i = 1; i < comparativo.anos.size(); ++i)
        out += (i > 1 ? QStringLiteral(",\n") : QStringLiteral("\n")) +
               jsonVariacoes(comparativo.anos[i - 1], comparativo.anos[i]);
    out += QStringLiteral("],") + jsonAusentes(comparativo.ausentes);
    return (out + QStringLiteral("}\n")).toUtf8();
}

QByteArray ExportaJsonComparativoQuadro(const ComparativoQuadro &comparativo) {
    QString out = QStringLiteral("{\"quadro\":") + jsonTexto(comparativo.quadro) +
                  QStringLiteral(",\"unidade\":") + QString::number(comparativo.divisor) +
                  QStringLiteral(",\"anos\":[");
    for (qsizetype i = 0; i < comparativo.anos.size(); ++i) {
        const QuadroDoAno &ano = comparativo.anos[i];
        const CabecalhoExportacao cab{comparativo.quadro, data(ano.periodo.de),
                                      data(ano.periodo.ate), comparativo.divisor};
        // The year's own object, "exercicio" first.
        const QString proprio =
            QString::fromUtf8(ExportaJson(cab, ano.modulo->datasetsImpressos())).trimmed();
        // The year's own export has its trailing newline trimmed, and mid(1) drops its opening
        // brace. This lets "exercicio" and a comma come first, while the closing brace still comes
        // from `proprio`.
        out += (i > 0 ? QStringLiteral(",\n{") : QStringLiteral("\n{")) +
               QStringLiteral("\"exercicio\":") + QString::number(ano.exercicio) +
               QLatin1Char(',') + proprio.mid(1);
    }
    out += QStringLiteral("],\"linhas\":[");
    // Each line's "valores" holds one entry per year in the order of `anos`, so entry i belongs to
    // year i. "linha" is 1-based: index 0 is written as 1.
    for (qsizetype l = 0; l < comparativo.linhas.size(); ++l) {
        const LinhaComparada &linha = comparativo.linhas[l];
        QStringList valores;
        for (const QuadroDoAno &ano : comparativo.anos)
            valores.append(numero(ano.valores.value(l)));
        out += (l > 0 ? QStringLiteral(",\n{") : QStringLiteral("\n{")) +
               QStringLiteral("\"linha\":") + QString::number(l + 1) +
               QStringLiteral(",\"parte\":") + jsonTexto(linha.parte) +
               QStringLiteral(",\"titulo\":") + jsonTexto(linha.titulo) +
               QStringLiteral(",\"nivel\":") + QString::number(linha.nivel) +
               QStringLiteral(",\"coluna\":") + jsonTexto(linha.coluna) +
               QStringLiteral(",\"valores\":[") + valores.join(QLatin1Char(',')) +
               QStringLiteral("]}");
    }
    out += QStringLiteral("],\"variacoes\":[");
    for (qsizetype i = 1; i < comparativo.anos.size(); ++i) {
        const QuadroDoAno &anterior = comparativo.anos[i - 1];
        const QuadroDoAno &atual = comparativo.anos[i];
        out += (i > 1 ? QStringLiteral(",\n{") : QStringLiteral("\n{")) +
               QStringLiteral("\"de\":") + QString::number(anterior.exercicio) +
               QStringLiteral(",\"para\":") + QString::number(atual.exercicio) +
               QStringLiteral(",\"linhas\":[");
        for (qsizetype l = 0; l < comparativo.linhas.size(); ++l) {
            // Compares the same line across two consecutive years. VariacaoEntre's amount and
            // percentage are each written as a number or null.
            const VariacaoValor v =
                VariacaoEntre(anterior.valores.value(l), atual.valores.value(l));
            out += (l > 0 ? QStringLiteral(",{") : QStringLiteral("{")) +
                   QStringLiteral("\"linha\":") + QString::number(l + 1) +
                   QStringLiteral(",\"valor\":") + numero(v.valor) +
                   QStringLiteral(",\"percentual\":") + numero(v.percentual) + QLatin1Char('}');
        }
        out += QStringLiteral("]}");
    }
    out += QStringLiteral("],") + jsonAusentes(comparativo.ausentes);
    return (out + QStringLiteral("}\n")).toUtf8();
}

// Lists each month with its dates and indicator array, then one projection per indicator with its
// applied amount and the shortfall to 31 December per column.
QByteArray ExportaJsonEvolucao(const EvolucaoIndices &evolucao) {
    const QString formato = QStringLiteral("dd/MM/yyyy");
    QString out = QStringLiteral("{\"quadro\":\"evolucao\",\"exercicio\":") +
                  QString::number(evolucao.exercicio) + QStringLiteral(",\"unidade\":") +
                  QString::number(evolucao.divisor) + QStringLiteral(",\"meses\":[");
    for (qsizetype i = 0; i < evolucao.meses.size(); ++i) {
        const MesEvolucao &mes = evolucao.meses[i];
        out += (i > 0 ? QStringLiteral(",\n{") : QStringLiteral("\n{")) +
               QStringLiteral("\"de\":") + jsonTexto(mes.de.toString(formato)) +
               QStringLiteral(",\"ate\":") + jsonTexto(mes.ate.toString(formato)) +
               QStringLiteral(",\"indices\":") + jsonIndices(mes.indices) + QLatin1Char('}');
    }
    out += QStringLiteral("],\"projecao\":[");
    for (qsizetype i = 0; i < evolucao.projecao.size(); ++i) {
        const ProjecaoIndice &p = evolucao.projecao[i];
        out += (i > 0 ? QStringLiteral(",\n{") : QStringLiteral("\n{")) +
               QStringLiteral("\"codigo\":") + jsonTexto(p.codigo) +
               QStringLiteral(",\"titulo\":") + jsonTexto(p.titulo) +
               QStringLiteral(",\"minimo\":") + numero(p.minimo) +
               QStringLiteral(",\"base_prevista\":") + numero(p.basePrevista) +
               QStringLiteral(",\"minimo_anual\":") + numero(p.minimoAnual) +
               QStringLiteral(",\"colunas\":{");
        for (qsizetype c = 0; c < p.colunas.size(); ++c) {
            const ColunaProjetada &coluna = p.colunas[c];
            out += (c > 0 ? QStringLiteral(",") : QString()) + jsonTexto(coluna.nome) +
                   QStringLiteral(":{\"aplicado\":") + numero(coluna.aplicado) +
                   QStringLiteral(",\"falta_ate_31_12\":") + numero(coluna.falta) +
                   QLatin1Char('}');
        }
        // "dotacao_suficiente" is true or false when known and null otherwise. The shortfall of
        // the appropriation is written only when an annual minimum exists; without one it is null.
        out += QStringLiteral("},\"dotacao\":") + numero(p.dotacao) +
               QStringLiteral(",\"dotacao_suficiente\":") +
               (p.dotacaoSuficiente
                    ? (*p.dotacaoSuficiente ? QStringLiteral("true") : QStringLiteral("false"))
                    : QStringLiteral("null")) +
               QStringLiteral(",\"dotacao_falta\":") +
               numero(p.minimoAnual ? std::optional<double>(p.faltaDotacao) : std::nullopt) +
               QLatin1Char('}');
    }
    out += QStringLiteral("]}\n");
    return out.toUtf8();
}

// Exports the postings as the statement's JSON with a single dataset named "lancamentos". It then
// inserts the field, line, total and filters ahead of the "datasets" key.
QByteArray ExportaJsonLancamentos(const CabecalhoExportacao &cab, const QString &campo,
                                  const QString &linha, const LancamentosCelula &lista,
                                  ds::ClientDataSet &dados) {
    const QByteArray conjunto = ExportaJson(cab, {{QStringLiteral("lancamentos"), &dados}});
    QStringList filtros;
    for (const QString &f : lista.filtros)
        filtros.append(jsonTexto(f));
    const QString meio = QStringLiteral(",\"campo\":") + jsonTexto(campo) +
                         QStringLiteral(",\"linha\":") + jsonTexto(linha) +
                         QStringLiteral(",\"total\":") + numero(lista.total) +
                         QStringLiteral(",\"filtros\":[") + filtros.join(QLatin1Char(',')) +
                         QStringLiteral("],\"datasets\":");
    // The header of the statement's own JSON, then what says which cell this is.
    const qsizetype onde = conjunto.indexOf(",\"datasets\":");
    // 12 is the length of ,"datasets":. The part after the key is kept, and `meio` ends with the
    // key again, so it appears exactly once. The first match is the header's own key, because a
    // quote inside an escaped value always follows a backslash.
    return conjunto.left(onde) + meio.toUtf8() + conjunto.mid(onde + 12);
}

// Uses the same splice with a dataset named "fontes". The composition is written as "percentual"
// when its type is Percentual and as "soma" for any other type, followed by its total.
QByteArray ExportaJsonFontes(const CabecalhoExportacao &cab, const QString &campo,
                             const QString &linha, const ComposicaoCelula &composicao,
                             ds::ClientDataSet &fontes) {
    const QByteArray conjunto = ExportaJson(cab, {{QStringLiteral("fontes"), &fontes}});
    const bool percentual = composicao.tipo == TipoComposicao::Percentual;
    const QString meio =
        QStringLiteral(",\"campo\":") + jsonTexto(campo) + QStringLiteral(",\"linha\":") +
        jsonTexto(linha) + QStringLiteral(",\"composicao\":") +
        jsonTexto(percentual ? QStringLiteral("percentual") : QStringLiteral("soma")) +
        QStringLiteral(",\"total\":") + numero(composicao.total) + QStringLiteral(",\"datasets\":");
    const qsizetype onde = conjunto.indexOf(",\"datasets\":");
    return conjunto.left(onde) + meio.toUtf8() + conjunto.mid(onde + 12);
}
