/*
 * Keeps the five signature roles with the column suffix each reads from TABEMPRESA, and turns an
 * entity-list item into its code.
 */
#include "settings/regras_assinatura.h"

namespace {

struct Papel {
    const char16_t *texto;
    const char16_t *chave;
};

// The order here is the stored role index minus one, since PapeisAssinatura puts an empty item
// first.
const Papel papeis[] = {
    {u"AUTORIDADE", u"AUTORID"},
    {u"CONTADOR", u"CONT"},
    {u"TESOUREIRO", u"TESOU"},
    {u"AUTORIZADOR DE DESPESA", u"ORDENA"},
    {u"SECRETÁRIO DE FINANÇAS", u"FINAN"},
};

} // namespace

QStringList PapeisAssinatura() {
    QStringList lista{QString()};
    for (const Papel &p : papeis)
        lista << QString::fromUtf16(p.texto);
    return lista;
}

std::optional<ColunasPapel> ColunasDoPapel(const QString &papel) {
    for (const Papel &p : papeis) {
        // Matched by exact text, accents and case included.
        if (papel != QString::fromUtf16(p.texto))
            continue;
        const QString chave = QString::fromUtf16(p.chave);
        // The accountant's post column is the only one named in full.
        const QString chaveCargo =
            chave == QLatin1String("CONT") ? chave + QStringLiteral("ADOR") : chave;
        return ColunasPapel{QStringLiteral("NOME_") + chave, QStringLiteral("CARGO_") + chaveCargo,
                            QStringLiteral("CPF_") + chave};
    }
    return std::nullopt;
}

QString CodigoEmpresaDoItem(const QString &item) {
    // E.g. "12 - X" reads "12" and gives "12"; "7 - X" reads "7"; a non-digit among the characters
    // read is skipped.
    const QString inicio = item.size() > 1 && item.at(1) != u' ' ? item.left(2) : item.left(1);
    int codigo = 0;
    for (const QChar c : inicio) {
        if (c >= u'0' && c <= u'9')
            codigo = codigo * 10 + (c.unicode() - u'0');
    }
    return QString::number(codigo);
}
