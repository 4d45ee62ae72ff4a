/*
 * Turns datasets into tables: ExportaCsv returns one ";"-separated text and ExportaXlsx writes a
 * workbook with one sheet per dataset. Both take their columns from CamposDoDataset, so a field
 * has the same place in either format. Both walk the records with the dataset's own cursor, from
 * first() to eof(), which moves it. csvValor formats each cell for the CSV, and the workbook uses
 * it too for the types it has no native cell for.
 */
#include "engine/exporta_tabelas.h"

#include "host/ensino_error.h"
#include "platform/text/c_numeric_locale.h"
#include "platform/text/decimal_text.h"

#include <QDate>
#include <QDateTime>

#include <xlsxwriter.h>

namespace {

// Quotes a field only when it holds a separator, a quote or a line break, and doubles any quote
// inside it, so a"b;c is written as "a""b;c".
QString csvCampo(QString texto) {
    if (texto.contains(QLatin1Char(';')) || texto.contains(QLatin1Char('"')) ||
        texto.contains(QLatin1Char('\n')) || texto.contains(QLatin1Char('\r'))) {
        texto.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + texto + QLatin1Char('"');
    }
    return texto;
}

// A null value gives an empty field. Only String values go through csvCampo, since the other types
// are written as text that has no separator or quote in it.
QString csvValor(const ds::ClientDataSet &cds, const QString &campo) {
    const QVariant v = cds.value(campo);
    if (v.isNull())
        return {};
    switch (cds.fieldType(campo)) {
    case ds::FieldType::Integer:
        return QString::number(v.toLongLong());
    case ds::FieldType::Float:
        // In cents, as the dataset keeps it: never an exponent or a sum's binary noise.
        return txt::plainDecimal(v.toDouble()).replace(QLatin1Char('.'), QLatin1Char(','));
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

// The stored fields come first, then the calculated ones. This order is the column order of both
// exports.
QStringList CamposDoDataset(const ds::ClientDataSet &cds) {
    QStringList campos;
    for (const ds::FieldDef &f : cds.fieldDefs())
        campos.append(f.name);
    for (const ds::FieldDef &f : cds.calculatedFields())
        campos.append(f.name);
    return campos;
}

QByteArray ExportaCsv(ds::ClientDataSet &cds) {
    const QStringList campos = CamposDoDataset(cds);
    // The heading row is written even for a closed dataset, so its CSV still names the columns and
    // has no rows.
    QString out = campos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    if (cds.isOpen()) {
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList linha;
            for (const QString &c : campos)
                linha.append(csvValor(cds, c));
            out += linha.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        }
    }
    // The UTF-8 byte-order mark goes before the text. Each line, the heading included, ends in CR
    // LF.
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
        // Sheet names are cut to 31 characters.
        lxw_worksheet *folha = workbook_add_worksheet(livro, d.nome.left(31).toUtf8().constData());
        ds::ClientDataSet &cds = *d.cds;
        const QStringList campos = CamposDoDataset(cds);
        for (int c = 0; c < campos.size(); ++c)
            worksheet_write_string(folha, 0, static_cast<lxw_col_t>(c),
                                   campos[c].toUtf8().constData(), negrito);
        // A closed dataset still gets a sheet with its bold heading row, but no data rows.
        if (!cds.isOpen())
            continue;
        // Row 0 holds the headings, so data starts at row 1. linha moves on with each record.
        lxw_row_t linha = 1;
        for (cds.first(); !cds.eof(); cds.next(), ++linha) {
            for (int c = 0; c < campos.size(); ++c) {
                const auto col = static_cast<lxw_col_t>(c);
                const QVariant v = cds.value(campos[c]);
                // A null leaves its cell empty rather than writing 0 or an empty string.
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
                // Date, DateTime and Blob cells get the same text as the CSV: dd/MM/yyyy dates and
                // base64 blobs.
                default:
                    worksheet_write_string(folha, linha, col,
                                           csvValor(cds, campos[c]).toUtf8().constData(), nullptr);
                    break;
                }
            }
        }
        // Sets a width of 16 for every used column. qMax keeps the range at column 0 when the
        // dataset has no fields.
        worksheet_set_column(folha, 0,
                             static_cast<lxw_col_t>(qMax(0, static_cast<int>(campos.size()) - 1)),
                             16, nullptr);
    }
    // The file is written only when the workbook is closed, so write errors surface here with the
    // library's message.
    const lxw_error erro = workbook_close(livro);
    if (erro != LXW_NO_ERROR)
        throw EnsinoError(QStringLiteral("Não foi possível gravar a planilha ") + arquivo +
                          QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(erro)));
}
