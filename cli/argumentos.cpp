/*
 * Turns the command-line tool's arguments into a validated ArgumentosCli. LeArgumentos first reads
 * flag/value pairs in any order, then checks the combinations in a fixed sequence: required --ini
 * and --quadro, the quadro, the period as a quarter or dates, the evolucao and --anos cases, the
 * unit, the output and format, and --lancamentos. Any failure returns nullopt with a message in
 * erro, so only the first problem found is reported. On success the quadro ids, parsed dates,
 * quarter, unit, output and format are filled; LeAnos expands the year lists used by --anos.
 */
#include "cli/argumentos.h"

#include "engine/regras_periodo.h"
#include "statements/catalogo_quadros.h"
#include "statements/comparativo/comparativo_quadros.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

// Strict dd/MM/yyyy after trimming: "2020-03-05" gives an invalid QDate, which callers refuse.
QDate leData(const QString &texto) {
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Extension matched case-insensitively, e.g. "saida.XLSX" gives "xlsx". An unknown or absent
// extension gives empty, which the caller turns into pdf.
QString formatoDaExtensao(const QString &saida) {
    const QString ext = QFileInfo(saida).suffix().toLower();
    if (ext == QStringLiteral("pdf") || ext == QStringLiteral("json") ||
        ext == QStringLiteral("csv") || ext == QStringLiteral("xlsx"))
        return ext;
    return {};
}

// Only the file name is compared, never the folder. On Windows case is ignored; elsewhere
// "norv.ini" is refused.
bool nomeDoArquivoDeConfiguracao(const QString &ini) {
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity caixa = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity caixa = Qt::CaseSensitive;
#endif
    return QFileInfo(ini).fileName().compare(QStringLiteral("NORV.INI"), caixa) == 0;
}

} // namespace

QString UsoCli() {
    return QStringLiteral("uso: norv-ensino-cli --ini PASTA/NORV.INI --quadro Q (--trimestre T | "
                          "--de DD/MM/AAAA --ate DD/MM/AAAA)\n"
                          "                     [--unidade 1|1000] [--formato pdf|json|csv|xlsx] "
                          "[--saida ARQUIVO|PASTA|-]\n"
                          "                     [--lancamentos [CONJUNTO.]CAMPO@FILTRO]\n"
                          "  Q: 1 2 3 4 5 5.1 6 7 8 9, todos, indices ou evolucao (o exercício do "
                          "banco de dados mês a mês; só --ate, opcional, o encerra antes)\n"
                          "  --anos: os exercícios lado a lado, com --quadro indices, 1, 6 ou 9: "
                          "os mesmos dias e meses em cada ano (sem período, o ano inteiro)\n");
}

// Reads comma-separated years or ranges: "2019,2017-2018" gives 2017, 2018, 2019, sorted with
// repeats dropped. One range spans at most 30 years (2017-2046 passes, 2017-2047 fails), and the
// union is capped at 30 too.
std::optional<QList<int>> LeAnos(const QString &texto) {
    constexpr int kMaisAnos = 30; // a typing slip ("2017-2091") is not read as 75 databases
    QList<int> anos;
    const auto ano = [](const QString &t, int &valor) {
        bool ok = false;
        valor = t.trimmed().toInt(&ok);
        // The four-character check refuses forms that toInt would take, such as "+2017" or
        // "02017".
        return ok && t.trimmed().size() == 4 && valor >= 1900;
    };
    for (const QString &parte : texto.split(QLatin1Char(','))) {
        // A part without '-' gives one element, so first and last are the same year;
        // "2017-2018-2019" gives three and is refused. An empty part, as in "2017,,2018", fails
        // the year check.
        const QStringList limites = parte.split(QLatin1Char('-'));
        int de = 0, ate = 0;
        if (limites.size() > 2 || !ano(limites.first(), de) || !ano(limites.last(), ate) ||
            ate < de || ate - de >= kMaisAnos)
            return std::nullopt;
        for (int a = de; a <= ate; ++a) {
            if (!anos.contains(a))
                anos.append(a);
        }
    }
    // Separate ranges can each pass yet together exceed the cap: "1900-1929,1950-1979" gives 60
    // years and is refused.
    if (anos.size() > kMaisAnos)
        return std::nullopt;
    std::sort(anos.begin(), anos.end());
    return anos;
}

// Every argument must be a known flag followed by its value; there are no positional arguments.
// Values are stored raw, then validated.
std::optional<ArgumentosCli> LeArgumentos(const QStringList &args, QString &erro) {
    ArgumentosCli a;
    QString quadro, trimestre, unidade, anos;
    const std::pair<QString, QString *> flags[] = {
        {QStringLiteral("--ini"), &a.ini},
        {QStringLiteral("--quadro"), &quadro},
        {QStringLiteral("--trimestre"), &trimestre},
        {QStringLiteral("--de"), &a.de},
        {QStringLiteral("--ate"), &a.ate},
        {QStringLiteral("--unidade"), &unidade},
        {QStringLiteral("--formato"), &a.formato},
        {QStringLiteral("--saida"), &a.saida},
        {QStringLiteral("--lancamentos"), &a.lancamentos},
        {QStringLiteral("--anos"), &anos},
    };
    QStringList dados;
    for (int i = 0; i < args.size(); ++i) {
        const QString &nome = args[i];
        QString *destino = nullptr;
        // A linear scan of the table; the flag names are distinct, so at most one entry matches.
        for (const auto &[flag, campo] : flags) {
            if (nome == flag)
                destino = campo;
        }
        if (!destino) {
            erro = QStringLiteral("argumento desconhecido: ") + nome;
            return std::nullopt;
        }
        // The same flag twice is a slip: which value was meant cannot be known.
        if (dados.contains(nome)) {
            erro = nome + QStringLiteral(" informado mais de uma vez");
            return std::nullopt;
        }
        // dados records which flags were given, so later checks can tell an absent flag from one
        // given an empty value.
        dados.append(nome);
        if (i + 1 >= args.size()) {
            erro = QStringLiteral("falta o valor de ") + nome;
            return std::nullopt;
        }
        *destino = args[++i];
    }
    // An explicit empty value counts as missing here.
    if (a.ini.isEmpty() || quadro.isEmpty()) {
        erro = QStringLiteral("--ini e --quadro são obrigatórios");
        return std::nullopt;
    }
    // The programs read the settings of a folder from its NORV.INI, as the host's do: a file of
    // another name would be set aside for the NORV.INI beside it, another database's.
    if (!nomeDoArquivoDeConfiguracao(a.ini)) {
        erro = QStringLiteral("--ini deve nomear um arquivo NORV.INI (o módulo lê as "
                              "configurações da pasta sempre do seu NORV.INI): ") +
               a.ini;
        return std::nullopt;
    }
    if (quadro.compare(QStringLiteral("todos"), Qt::CaseInsensitive) == 0) {
        a.todos = true;
        for (const InfoQuadro &q : CatalogoQuadros())
            a.quadros.append(q.id);
    } else if (quadro.compare(InfoIndices().id, Qt::CaseInsensitive) == 0) {
        a.quadros.append(InfoIndices().id);
    } else if (quadro.compare(InfoEvolucao().id, Qt::CaseInsensitive) == 0) {
        a.evolucao = true;
        a.quadros.append(InfoEvolucao().id);
    } else {
        const InfoQuadro *q = ProcuraQuadro(quadro);
        if (!q) {
            erro = QStringLiteral("quadro desconhecido: ") + quadro;
            return std::nullopt;
        }
        a.quadros.append(q->id);
    }
    const bool temTrimestre = dados.contains(QStringLiteral("--trimestre"));
    // The evolution is the fiscal year's, month by month from January: only its end may be given.
    if (a.evolucao && (temTrimestre || dados.contains(QStringLiteral("--de")))) {
        erro = QStringLiteral("com --quadro evolucao o período é o exercício do banco de dados, "
                              "de janeiro em diante: informe só --ate, se quiser encerrá-lo antes");
        return std::nullopt;
    }
    // An explicit --de or --ate counts as a date given, even with an empty value.
    const bool temDatas =
        dados.contains(QStringLiteral("--de")) || dados.contains(QStringLiteral("--ate"));
    if (temTrimestre && temDatas) {
        erro = QStringLiteral("informe --trimestre ou --de e --ate, não ambos");
        return std::nullopt;
    }
    const bool comparaAnos = dados.contains(QStringLiteral("--anos"));
    if (comparaAnos) {
        const std::optional<QList<int>> lidos = LeAnos(anos);
        if (!lidos) {
            erro =
                QStringLiteral("--anos espera anos como 2017-2019 ou 2017,2019 (até 30): ") + anos;
            return std::nullopt;
        }
        a.anos = *lidos;
        if (a.quadros.size() != 1 || (a.quadros.first() != InfoIndices().id &&
                                      !QuadrosComparaveis().contains(a.quadros.first()))) {
            erro = QStringLiteral("--anos vale com --quadro indices, 1, 6 ou 9");
            return std::nullopt;
        }
    }
    // For evolucao, --de and --trimestre were already refused, so only an optional --ate remains;
    // without it dataAte stays null.
    if (a.evolucao) {
        if (temDatas) {
            a.dataAte = leData(a.ate);
            if (!a.dataAte.isValid()) {
                erro = QStringLiteral("data inválida (use DD/MM/AAAA): ") + a.ate;
                return std::nullopt;
            }
        }
    } else {
        // Years side by side without a period: each whole year.
        if (!temTrimestre && !temDatas && !comparaAnos) {
            erro = QStringLiteral("informe --trimestre ou --de e --ate");
            return std::nullopt;
        }
        // Both ends are required: "--de 01/01/2020" alone is refused with the message naming
        // --ate.
        if (temDatas && !dados.contains(QStringLiteral("--de"))) {
            erro = QStringLiteral("falta --de (a data inicial)");
            return std::nullopt;
        }
        if (temDatas && !dados.contains(QStringLiteral("--ate"))) {
            erro = QStringLiteral("falta --ate (a data final)");
            return std::nullopt;
        }
    }
    // A non-numeric quarter, or one outside 1..4, is refused.
    if (temTrimestre) {
        bool ok = false;
        a.trimestre = trimestre.toInt(&ok);
        if (!ok || a.trimestre < 1 || a.trimestre > 4) {
            erro = QStringLiteral("trimestre inválido: ") + trimestre;
            return std::nullopt;
        }
    } else if (!a.evolucao && temDatas) {
        // Reached only without --trimestre and outside evolucao. The error names --de when it is
        // invalid, otherwise --ate.
        a.dataDe = leData(a.de);
        a.dataAte = leData(a.ate);
        if (!a.dataDe.isValid() || !a.dataAte.isValid()) {
            erro = QStringLiteral("data inválida (use DD/MM/AAAA): ") +
                   (a.dataDe.isValid() ? a.ate : a.de);
            return std::nullopt;
        }
        // The rule of the statement windows: a period that ends before it starts is refused.
        if (const QString recusa = RecusaDoPeriodo(a.dataDe, a.dataAte); !recusa.isEmpty()) {
            erro = QStringLiteral("--de e --ate: ") + recusa;
            return std::nullopt;
        }
        // The same days and months are taken in each year: a period of one year.
        if (comparaAnos && a.dataDe.year() != a.dataAte.year()) {
            erro = QStringLiteral("com --anos, --de e --ate devem ser do mesmo ano (os mesmos "
                                  "dias e meses são tomados em cada exercício)");
            return std::nullopt;
        }
    }
    // Only "1" or "1000" is accepted; an absent --unidade means 1, and text such as "1.000" is
    // refused.
    if (unidade.isEmpty() || unidade == QStringLiteral("1"))
        a.unidade = 1;
    else if (unidade == QStringLiteral("1000"))
        a.unidade = 1000;
    else {
        erro = QStringLiteral("unidade inválida: ") + unidade;
        return std::nullopt;
    }
    // An absent --saida becomes "-", whose default format is json. A path takes the format of its
    // extension, falling back to pdf.
    if (a.saida.isEmpty())
        a.saida = QStringLiteral("-");
    if (a.formato.isEmpty()) {
        a.formato =
            a.saida == QStringLiteral("-") ? QStringLiteral("json") : formatoDaExtensao(a.saida);
        if (a.formato.isEmpty())
            a.formato = QStringLiteral("pdf");
    }
    // Lowercased so "--formato PDF" passes. Checked after the defaulting, so an explicit bad value
    // is still caught.
    a.formato = a.formato.toLower();
    if (a.formato != QStringLiteral("pdf") && a.formato != QStringLiteral("json") &&
        a.formato != QStringLiteral("csv") && a.formato != QStringLiteral("xlsx")) {
        erro = QStringLiteral("formato inválido: ") + a.formato;
        return std::nullopt;
    }
    if (dados.contains(QStringLiteral("--lancamentos"))) {
        // Both sides of '@' must be non-empty: "@SEQ = 4" (at position 0) and "ACUMULADO@ " are
        // refused, while "ACUMULADO@SEQ = 4" passes. Any CONJUNTO. prefix is not checked here.
        const qsizetype arroba = a.lancamentos.indexOf(QLatin1Char('@'));
        if (arroba <= 0 || a.lancamentos.mid(arroba + 1).trimmed().isEmpty()) {
            erro = QStringLiteral("--lancamentos espera CAMPO@FILTRO (ACUMULADO@SEQ = 4)");
            return std::nullopt;
        }
        // Only a single ordinary quadro qualifies, and only json, csv or xlsx output.
        if (a.todos || a.evolucao || comparaAnos || a.quadros.value(0) == InfoIndices().id) {
            erro = QStringLiteral("--lancamentos vale para um quadro só");
            return std::nullopt;
        }
        if (a.formato == QStringLiteral("pdf")) {
            erro = QStringLiteral("--lancamentos grava json, csv ou xlsx");
            return std::nullopt;
        }
    }
    if (a.todos && a.saida == QStringLiteral("-")) {
        erro = QStringLiteral("com --quadro todos, --saida deve ser uma pasta");
        return std::nullopt;
    }
    return a;
}
