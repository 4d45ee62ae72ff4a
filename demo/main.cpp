// norv-ensino-demo: creates a local-mode demo installation (NORV.INI and a filled database).
// Prints the NORV.INI path on stdout, progress and timing on stderr. Exit status: 0 done,
// 1 failure, 2 wrong usage.
#include "demo/demo_data.h"
#include "host/commit_compilacao.h"
#include "host/versao_executavel.h"
#include "platform/db/client_library.h"
#include "platform/db/connection.h"
#include "platform/text/c_numeric_locale.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace {

// Writes in the local 8-bit encoding, adds a newline and flushes at once. Progress lines on stderr
// thus appear while the work runs, not when the program ends.
void escreve(FILE *saida, const QString &texto) {
    std::fputs(texto.toLocal8Bit().constData(), saida);
    std::fputc('\n', saida);
    std::fflush(saida);
}

// Prints the reason and then the whole help text to stderr, and returns 2, the wrong-usage status.
int usoErrado(const QCommandLineParser &parser, const QString &motivo) {
    escreve(stderr, motivo);
    escreve(stderr, parser.helpText());
    return 2;
}

// Rejects text that is not a decimal integer or is below minimo, and leaves valor untouched in
// that case. "0" with minimo 1 fails, and so does "1e3".
bool leInteiro(const QString &texto, int minimo, int &valor) {
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok || n < minimo)
        return false;
    valor = n;
    return true;
}

} // namespace

int main(int argc, char **argv) {
    const auto versao = [] {
        return MostraVersao(QStringLiteral("norv-ensino-demo"),
                            QString::fromUtf8(CommitDaCompilacao()));
    };
    // A version request is answered before any Qt application object is made.
    if (PedeVersao(argc, argv))
        return versao();
    // Drawing the logo needs QtGui, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    txt::keepCNumericLocale();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cria uma instalação de demonstração (NORV.INI e base de dados)."));
    const QCommandLineOption pasta(QStringLiteral("pasta"),
                                   QStringLiteral("Pasta da instalação (obrigatória)."),
                                   QStringLiteral("DIR"));
    // An option with a default value returns that default from value() when it is absent. --ano,
    // --lancamentos and --semente are therefore always parsed.
    const QCommandLineOption ano(QStringLiteral("ano"), QStringLiteral("Exercício (2019)."),
                                 QStringLiteral("ANO"), QStringLiteral("2019"));
    const QCommandLineOption lancamentos(QStringLiteral("lancamentos"),
                                         QStringLiteral("Quantidade de lançamentos (20000)."),
                                         QStringLiteral("N"), QStringLiteral("20000"));
    const QCommandLineOption semente(QStringLiteral("semente"),
                                     QStringLiteral("Semente dos dados (2019)."),
                                     QStringLiteral("S"), QStringLiteral("2019"));
    const QCommandLineOption indice(QStringLiteral("indice-balco"),
                                    QStringLiteral("Cria o índice de CONDIA_TCE.BALCO."));
    const QCommandLineOption substitui(QStringLiteral("substitui"),
                                       QStringLiteral("Substitui uma base de dados existente."));
    // Help is a plain option handled below: its text goes to stdout with status 0, while usage
    // errors print it to stderr with status 2.
    const QCommandLineOption ajuda(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Mostra esta ajuda."));
    const QCommandLineOption mostraVersao(QStringLiteral("version"),
                                          QStringLiteral("Mostra a versão do programa."));
    parser.addOptions({pasta, ano, lancamentos, semente, indice, substitui, ajuda, mostraVersao});

    // parse() is used rather than process() because process() would print and exit on its own.
    // Here every parse error goes through usoErrado.
    if (!parser.parse(app.arguments()))
        return usoErrado(parser, parser.errorText());
    if (parser.isSet(ajuda)) {
        escreve(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(mostraVersao))
        return versao();
    // No positional arguments are accepted; the first one is named in the message.
    if (!parser.positionalArguments().isEmpty())
        return usoErrado(parser, QStringLiteral("Argumento inesperado: ") +
                                     parser.positionalArguments().constFirst());
    if (!parser.isSet(pasta) || parser.value(pasta).trimmed().isEmpty())
        return usoErrado(parser, QStringLiteral("Informe a pasta com --pasta."));

    demo::DemoOptions opcoes;
    // The year must be from 1000 to 9999, the range criaInstalacaoDemo checks again.
    if (!leInteiro(parser.value(ano), 1000, opcoes.ano) || opcoes.ano > 9999)
        return usoErrado(parser, QStringLiteral("Ano inválido: ") + parser.value(ano));
    if (!leInteiro(parser.value(lancamentos), 1, opcoes.lancamentos))
        return usoErrado(parser,
                         QStringLiteral("Quantidade inválida: ") + parser.value(lancamentos));
    bool sementeOk = false;
    // toUInt rejects negative numbers and values beyond the unsigned int range.
    opcoes.semente = parser.value(semente).toUInt(&sementeOk);
    if (!sementeOk)
        return usoErrado(parser, QStringLiteral("Semente inválida: ") + parser.value(semente));
    opcoes.indiceBalco = parser.isSet(indice);

    QElapsedTimer relogio;
    relogio.start();
    // Each line is prefixed with the elapsed seconds, one decimal, right-aligned in 6 characters:
    // 1234 ms gives "[   1.2 s] ".
    const auto progresso = [&](const QString &texto) {
        escreve(stderr,
                QStringLiteral("[%1 s] ").arg(relogio.elapsed() / 1000.0, 6, 'f', 1) + texto);
    };
    int status = 0;
    try {
        const QString ini = demo::criaInstalacaoDemo(parser.value(pasta), opcoes,
                                                     parser.isSet(substitui), progresso);
        progresso(QStringLiteral("Instalação de demonstração pronta."));
        escreve(stdout, ini);
    } catch (const std::exception &e) {
        escreve(stderr, QString::fromUtf8(e.what()));
        status = 1;
    }
    // Runs on success and failure alike. By this point the connection made inside
    // criaInstalacaoDemo has gone out of scope.
    db::shutdownClientLibraries();
    return status;
}
