#include "cli/executa_quadros.h"

#include "cli/executa_comparativo.h"
#include "cli/interacao_cli.h"
#include "cli/saida_arquivos.h"
#include "cli/saida_lancamentos.h"
#include "engine/configuracao_leitura.h"
#include "engine/impressao.h"
#include "engine/leituras_guardadas.h"
#include "engine/regras_periodo.h"
#include "engine/trimestre.h"
#include "host/base_calculo.h"
#include "host/caminho_nativo.h"
#include "host/ensino_error.h"
#include "host/pasta_configuracao.h"
#include "host/pasta_programa.h"
#include "host/tdm.h"
#include "host/versao_relatorio.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/db_error.h"
#include "platform/files/atomic_file.h"
#include "platform/process/termination_request.h"
#include "platform/report/report_error.h"
#include "statements/catalogo_quadros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace {

QTextStream &err() {
    static QTextStream s(stderr);
    return s;
}

// The report of an id of the command line: a statement, the legal minimums or their evolution.
const InfoQuadro &infoDoId(const QString &id) {
    if (id == InfoIndices().id)
        return InfoIndices();
    if (id == InfoEvolucao().id)
        return InfoEvolucao();
    return *ProcuraQuadro(id);
}

QString destinoDoQuadro(const ArgumentosCli &args, const InfoQuadro &q) {
    if (!args.todos)
        return args.saida;
    return QDir(args.saida)
        .filePath(QStringLiteral("quadro") + q.id + QLatin1Char('.') + args.formato);
}

// Why the output cannot be written, found before the database is opened (Statement 1 writes
// to it) and before anything is computed; empty when it can.
QString motivoSaidaInvalida(const ArgumentosCli &args) {
    if (args.saida == QStringLiteral("-"))
        return {};
    if (!args.todos) {
        const QString motivo = files::cannotWriteReason(args.saida);
        return motivo.isEmpty() ? QString() : args.saida + QStringLiteral(": ") + motivo;
    }
    if (const QString motivo = files::cannotWriteIntoFolderReason(args.saida); !motivo.isEmpty())
        return args.saida + QStringLiteral(": ") + motivo;
    // A statement's file of the folder that is a link to nothing would fail only once that
    // statement is computed.
    for (const InfoQuadro &q : CatalogoQuadros()) {
        const QString arquivo = destinoDoQuadro(args, q);
        const QFileInfo info(arquivo);
        if (info.isSymLink() && !info.exists())
            return arquivo + QStringLiteral(": ") + files::cannotWriteReason(arquivo);
    }
    return {};
}

// The settings file the run reads, checked before anything else: the one --ini names, or in
// terminal-services mode the user's own copy of it, as the desktop program reads it.
void verificaConfiguracao(const ArgumentosCli &args) {
    const QFileInfo ini(args.ini);
    if (!ini.exists())
        throw EnsinoError(QStringLiteral("Arquivo de configuração não encontrado: ") + args.ini);
    if (!ini.isFile())
        throw EnsinoError(QStringLiteral("O arquivo de configuração não é um arquivo: ") +
                          args.ini);
    QFile leitura(args.ini);
    if (!leitura.open(QIODevice::ReadOnly))
        throw EnsinoError(QStringLiteral("Não é possível ler o arquivo de configuração ") +
                          args.ini + QStringLiteral(": ") + leitura.errorString());
    DefinePastaPrograma(ini.absolutePath() + QLatin1Char('/'));
    const QString lido = CaminhoNativo(CaminhoNorvIni());
    if (QFileInfo(lido).absoluteFilePath() != ini.absoluteFilePath())
        err() << "aviso: modo terminal services: as configurações são lidas da cópia do usuário "
              << lido << Qt::endl;
}

// The run stops here: the database could not be opened (its message is out), or a signal came.
struct Interrompido {};

struct PeriodoCli {
    QString de;
    QString ate;
    QDate dataDe;
    QDate dataAte;
};

// The period of the run: the quarter's dates as the statement window fills them, or the dates
// given.
PeriodoCli periodoDaExecucao(const ArgumentosCli &args, const QString &ano) {
    PeriodoCli p{args.de, args.ate, args.dataDe, args.dataAte};
    // The evolution starts on 1 January of the fiscal year and ends on 31 December unless told
    // earlier; the months it reaches are its own to find.
    if (args.evolucao) {
        p.dataDe = QDate(ano.toInt(), 1, 1);
        if (!p.dataAte.isValid())
            p.dataAte = QDate(ano.toInt(), 12, 31);
        p.de = p.dataDe.toString(QStringLiteral("dd/MM/yyyy"));
        p.ate = p.dataAte.toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (args.trimestre > 0) {
        const DatasTrimestre t = DatasDoTrimestre(args.trimestre, ano);
        p.de = t.inicio;
        p.ate = t.fim;
        p.dataDe = QDate::fromString(p.de, QStringLiteral("dd/MM/yyyy"));
        p.dataAte = QDate::fromString(p.ate, QStringLiteral("dd/MM/yyyy"));
    }
    return p;
}

// The statements of one run in one print: one reading of the postings, holding what any of
// their queries names, and the answers to the queries they have in common (Statement 9 asks
// again what 1 to 7 asked).
std::unique_ptr<Impressao> impressaoDaExecucao(const ArgumentosCli &args, const QString &ano,
                                               db::Connection &conexao,
                                               std::shared_ptr<LeiturasGuardadas> guardadas) {
    OpcoesImpressao opcoes;
    opcoes.leitura.trechos = LeituraEmTrechosConfigurada();
    opcoes.guardadas = std::move(guardadas);
    const PeriodoCli p = periodoDaExecucao(args, ano);
    return std::make_unique<Impressao>(conexao, opcoes, [args, ano, p] {
        QList<ConsultaAgrupada> consultas;
        for (const QString &id : args.quadros) {
            const InfoQuadro &q = infoDoId(id);
            if (!q.disponivel())
                continue;
            const std::unique_ptr<TdmRelatorio> modulo = q.cria();
            modulo->defineExercicio(ano);
            consultas += modulo->consultasDoPeriodo(p.dataDe, p.dataAte);
        }
        return PlanoDeLeitura::das(consultas);
    });
}

int executaUm(const ArgumentosCli &args, const InfoQuadro &q, const QString &ano,
              QStringList &gravados, InteracaoCli &interacao, Impressao *execucao,
              const std::shared_ptr<LeiturasGuardadas> &guardadas) {
    if (!q.disponivel()) {
        err() << q.caption << ": ainda não disponível nesta versão do módulo." << Qt::endl;
        return kRecusado;
    }
    const auto [de, ate, dataDe, dataAte] = periodoDaExecucao(args, ano);
    err() << q.caption << ": " << de << " a " << ate << ", R$" << args.unidade << Qt::endl;

    std::unique_ptr<TdmRelatorio> modulo = q.cria();
    modulo->defineExercicio(ano);
    modulo->grUnidIndex = args.unidade == 1000 ? 1 : 0;
    modulo->acrescentaVersao(SufixoVersaoRelatorio);
    modulo->opcoes.guardadas = guardadas;

    SaidaArquivos arquivos(args.formato, destinoDoQuadro(args, q), {q.id, de, ate, args.unidade});
    SaidaLancamentos lancamentos(args.lancamentos, args.formato, args.saida,
                                 {q.id, de, ate, args.unidade});
    SaidaRelatorio &saida =
        args.lancamentos.isEmpty() ? static_cast<SaidaRelatorio &>(arquivos) : lancamentos;
    interacao.saida = &saida;
    bool ok = false;
    try {
        ok = execucao ? modulo->imprime(de, ate, dataDe, dataAte, *execucao)
                      : modulo->imprime(de, ate, dataDe, dataAte);
    } catch (...) {
        interacao.saida = nullptr;
        throw;
    }
    interacao.saida = nullptr;
    if (!ok) {
        err() << q.caption << ": "
              << QString(modulo->FMsgErro).replace(QLatin1Char('\r'), QLatin1Char('\n'))
              << Qt::endl;
        return kRecusado;
    }
    for (const QString &arquivo : arquivos.arquivosGravados() + lancamentos.arquivosGravados()) {
        err() << q.caption << ": gravado " << arquivo << Qt::endl;
        gravados.append(arquivo);
    }
    return kGravado;
}

} // namespace

int ExecutaQuadros(const ArgumentosCli &args) {
    InteracaoCli interacaoCli;
    defineInteracao(&interacaoCli);
    int resultado = kGravado;
    QStringList gravados;
    try {
        verificaConfiguracao(args);
        if (const QString motivo = motivoSaidaInvalida(args); !motivo.isEmpty())
            throw EnsinoError(QStringLiteral("Não é possível gravar em ") + motivo);
        SufixoVersaoRelatorio = kSufixoVersaoRelatorio;
        if (!args.anos.isEmpty()) {
            // Each year opens its own database; the settings file's year is only one of them.
            CarregaBaseCalculoQuadro2();
            resultado = ExecutaComparativo(args, interacaoCli);
            throw Interrompido{};
        }

        Tdm tdm;
        if (!tdm.abreConexao())
            resultado = kErro;
        if (resultado == kErro || proc::terminationRequested())
            throw Interrompido{};
        tdm.abreCliente();
        CarregaBaseCalculoQuadro2();
        const QString ano = tdm.cliente(QStringLiteral("MEXER")).trimmed();
        // A period outside the database's fiscal year gives another year's postings, or none:
        // said, as the windows ask, and the run goes on.
        const PeriodoCli periodo = periodoDaExecucao(args, ano);
        // (The evolution refuses an end outside the fiscal year itself.)
        if (const QString fora = AvisoForaDoExercicio(periodo.dataDe, periodo.dataAte, ano);
            !fora.isEmpty() && !args.evolucao)
            err() << "aviso: " << fora << Qt::endl;
        // The postings' sums of an earlier run, while current, and this run's for the next.
        std::shared_ptr<LeiturasGuardadas> guardadas;
        if (GuardaLeituraConfigurada())
            guardadas = std::make_shared<LeiturasGuardadas>(LeiturasGuardadas::pastaDoUsuario());
        std::unique_ptr<Impressao> execucao;
        if (args.quadros.size() > 1)
            execucao = impressaoDaExecucao(args, ano, tdm.Conexao, guardadas);
        for (const QString &id : args.quadros) {
            const InfoQuadro &q = infoDoId(id);
            if (args.todos && !q.disponivel())
                continue;
            if (proc::terminationRequested())
                break;
            const int r =
                executaUm(args, q, ano, gravados, interacaoCli, execucao.get(), guardadas);
            if (r == kRecusado && resultado == kGravado)
                resultado = kRecusado;
        }
    } catch (const Interrompido &) {
        // Said already, or said below.
    } catch (const db::DbError &e) {
        if (!proc::terminationRequested() || !e.cancelled())
            err() << e.message() << Qt::endl;
        resultado = kErro;
    } catch (const std::exception &e) {
        err() << QString::fromUtf8(e.what()) << Qt::endl;
        resultado = kErro;
    }
    if (proc::terminationRequested()) {
        err() << "Interrompido (" << proc::terminationSignalName() << ")." << Qt::endl;
        resultado = proc::terminationExitStatus();
    }
    // With several statements, which ones are there to use.
    if (resultado != kGravado && args.todos)
        err() << "Gravados antes da falha: "
              << (gravados.isEmpty() ? QStringLiteral("nenhum")
                                     : gravados.join(QStringLiteral(", ")))
              << Qt::endl;
    defineInteracao(nullptr);
    return resultado;
}
