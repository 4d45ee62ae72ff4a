#include "cli/exporta_dados.h"

#include "host/ensino_error.h"
#include "platform/text/c_numeric_locale.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <xlsxwriter.h>

#include <cmath>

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

// The shortest text that reads back as the same double.
QString numeroCurto(double d) {
    if (!std::isfinite(d))
        return QStringLiteral("null");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString jsonValor(const ds::ClientDataSet &cds, const QString &campo) {
    const QVariant v = cds.value(campo);
    if (v.isNull())
        return QStringLiteral("null");
    switch (cds.fieldType(campo)) {
    case ds::FieldType::Integer:
        return QString::number(v.toLongLong());
    case ds::FieldType::Float:
        return numeroCurto(v.toDouble());
    case ds::FieldType::Boolean:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case ds::FieldType::Date:
        return jsonTexto(v.toDate().toString(Qt::ISODate));
    case ds::FieldType::DateTime:
        return jsonTexto(v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    case ds::FieldType::Blob:
        return jsonTexto(QString::fromLatin1(v.toByteArray().toBase64()));
    case ds::FieldType::String:
        break;
    }
    return jsonTexto(v.toString());
}

QString csvCampo(QString texto) {
    if (texto.contains(QLatin1Char(';')) || texto.contains(QLatin1Char('"')) ||
        texto.contains(QLatin1Char('\n')) || texto.contains(QLatin1Char('\r'))) {
        texto.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + texto + QLatin1Char('"');
    }
    return texto;
}

QString csvValor(const ds::ClientDataSet &cds, const QString &campo) {
    const QVariant v = cds.value(campo);
    if (v.isNull())
        return {};
    switch (cds.fieldType(campo)) {
    case ds::FieldType::Integer:
        return QString::number(v.toLongLong());
    case ds::FieldType::Float:
        return numeroCurto(v.toDouble()).replace(QLatin1Char('.'), QLatin1Char(','));
    case ds::FieldType::Boolean:
        return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case ds::FieldType::Date:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case ds::FieldType::DateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case ds::FieldType::Blob:
        return QString::fromLatin1(v.toByteArray().toBase64());
    case ds::FieldType::String:
        break;
    }
    return csvCampo(v.toString());
}

} // namespace

QStringList CamposDoDataset(const ds::ClientDataSet &cds) {
    QStringList campos;
    for (const ds::FieldDef &f : cds.fieldDefs())
        campos.append(f.name);
    for (const ds::FieldDef &f : cds.calculatedFields())
        campos.append(f.name);
    return campos;
}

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
    out += QStringLiteral("}}\n");
    return out.toUtf8();
}

QByteArray ExportaJsonIndices(const CabecalhoExportacao &cab, const QList<IndiceLegal> &indices) {
    QString out = QStringLiteral("{\"quadro\":") + jsonTexto(cab.quadro) +
                  QStringLiteral(",\"de\":") + jsonTexto(cab.de) + QStringLiteral(",\"ate\":") +
                  jsonTexto(cab.ate) + QStringLiteral(",\"unidade\":") +
                  QString::number(cab.unidade) + QStringLiteral(",\"indices\":[");
    for (qsizetype i = 0; i < indices.size(); ++i) {
        const IndiceLegal &indice = indices[i];
        out += (i > 0 ? QStringLiteral(",\n{") : QStringLiteral("\n{")) +
               QStringLiteral("\"codigo\":") + jsonTexto(indice.codigo) +
               QStringLiteral(",\"titulo\":") + jsonTexto(indice.titulo) +
               QStringLiteral(",\"minimo\":") + numeroCurto(indice.minimo) +
               QStringLiteral(",\"quadro\":") + jsonTexto(indice.quadro);
        for (const ColunaIndice &c : indice.colunas) {
            const ResultadoIndice &r = c.resultado;
            out += QLatin1Char(',') + jsonTexto(c.nome) + QStringLiteral(":{\"percentual\":") +
                   (r.percentual ? numeroCurto(*r.percentual) : QStringLiteral("null")) +
                   QStringLiteral(",\"situacao\":") + jsonTexto(TextoSituacao(r.situacao)) +
                   QStringLiteral(",\"falta\":") + numeroCurto(r.falta) + QLatin1Char('}');
        }
        out += QLatin1Char('}');
    }
    out += QStringLiteral("]}\n");
    return out.toUtf8();
}

QByteArray ExportaJsonLancamentos(const CabecalhoExportacao &cab, const QString &campo,
                                  const QString &linha, const LancamentosCelula &lista,
                                  ds::ClientDataSet &dados) {
    const QByteArray conjunto = ExportaJson(cab, {{QStringLiteral("lancamentos"), &dados}});
    QStringList filtros;
    for (const QString &f : lista.filtros)
        filtros.append(jsonTexto(f));
    const QString meio = QStringLiteral(",\"campo\":") + jsonTexto(campo) +
                         QStringLiteral(",\"linha\":") + jsonTexto(linha) +
                         QStringLiteral(",\"total\":") + numeroCurto(lista.total) +
                         QStringLiteral(",\"filtros\":[") + filtros.join(QLatin1Char(',')) +
                         QStringLiteral("],\"datasets\":");
    // The header of the statement's own JSON, then what says which cell this is.
    const qsizetype onde = conjunto.indexOf(",\"datasets\":");
    return conjunto.left(onde) + meio.toUtf8() + conjunto.mid(onde + 12);
}

QByteArray ExportaCsv(ds::ClientDataSet &cds) {
    const QStringList campos = CamposDoDataset(cds);
    QString out = campos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    if (cds.isOpen()) {
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList linha;
            for (const QString &c : campos)
                linha.append(csvValor(cds, c));
            out += linha.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        }
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

void ExportaXlsx(const QString &arquivo, const QList<DatasetImpresso> &datasets) {
    // The spreadsheet writer prints its numbers with the C library.
    const txt::CNumericLocaleScope pontoDecimal;
    const QByteArray caminho = arquivo.toLocal8Bit();
    lxw_workbook *livro = workbook_new(caminho.constData());
    if (!livro)
        throw EnsinoError(QStringLiteral("Não foi possível criar a planilha: ") + arquivo);
    lxw_format *moeda = workbook_add_format(livro);
    format_set_num_format(moeda, "#,##0.00;-#,##0.00");
    lxw_format *negrito = workbook_add_format(livro);
    format_set_bold(negrito);
    for (const DatasetImpresso &d : datasets) {
        lxw_worksheet *folha = workbook_add_worksheet(livro, d.nome.left(31).toUtf8().constData());
        ds::ClientDataSet &cds = *d.cds;
        const QStringList campos = CamposDoDataset(cds);
        for (int c = 0; c < campos.size(); ++c)
            worksheet_write_string(folha, 0, static_cast<lxw_col_t>(c),
                                   campos[c].toUtf8().constData(), negrito);
        if (!cds.isOpen())
            continue;
        lxw_row_t linha = 1;
        for (cds.first(); !cds.eof(); cds.next(), ++linha) {
            for (int c = 0; c < campos.size(); ++c) {
                const auto col = static_cast<lxw_col_t>(c);
                const QVariant v = cds.value(campos[c]);
                if (v.isNull())
                    continue;
                switch (cds.fieldType(campos[c])) {
                case ds::FieldType::Integer:
                    worksheet_write_number(folha, linha, col, v.toDouble(), nullptr);
                    break;
                case ds::FieldType::Float:
                    worksheet_write_number(folha, linha, col, v.toDouble(), moeda);
                    break;
                case ds::FieldType::Boolean:
                    worksheet_write_boolean(folha, linha, col, v.toBool(), nullptr);
                    break;
                case ds::FieldType::String:
                    worksheet_write_string(folha, linha, col, v.toString().toUtf8().constData(),
                                           nullptr);
                    break;
                default:
                    worksheet_write_string(folha, linha, col,
                                           csvValor(cds, campos[c]).toUtf8().constData(), nullptr);
                    break;
                }
            }
        }
        worksheet_set_column(folha, 0,
                             static_cast<lxw_col_t>(qMax(0, static_cast<int>(campos.size()) - 1)),
                             16, nullptr);
    }
    const lxw_error erro = workbook_close(livro);
    if (erro != LXW_NO_ERROR)
        throw EnsinoError(QStringLiteral("Não foi possível gravar a planilha ") + arquivo +
                          QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(erro)));
}
