#include "cli/executa_quadros.h"

#include "host/ensino_error.h"
#include "host/pasta_programa.h"
#include "host/tdm.h"
#include "cli/interacao_cli.h"
#include "cli/saida_arquivos.h"
#include "engine/base_calculo.h"
#include "engine/trimestre.h"
#include "engine/versao_relatorio.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/db_error.h"
#include "platform/report/report_error.h"
#include "statements/catalogo_quadros.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

QTextStream &err() {
    static QTextStream s(stderr);
    return s;
}

QString destinoDoQuadro(const ArgumentosCli &args, const InfoQuadro &q) {
    if (!args.todos)
        return args.saida;
    return QDir(args.saida)
        .filePath(QStringLiteral("quadro") + q.id + QLatin1Char('.') + args.formato);
}

int executaUm(const ArgumentosCli &args, const InfoQuadro &q, const QString &ano) {
    if (!q.disponivel()) {
        err() << q.caption << ": ainda não disponível nesta versão do módulo." << Qt::endl;
        return kRecusado;
    }
    QString de = args.de;
    QString ate = args.ate;
    QDate dataDe = args.dataDe;
    QDate dataAte = args.dataAte;
    if (args.trimestre > 0) {
        const DatasTrimestre t = DatasDoTrimestre(args.trimestre, ano);
        de = t.inicio;
        ate = t.fim;
        dataDe = QDate::fromString(de, QStringLiteral("dd/MM/yyyy"));
        dataAte = QDate::fromString(ate, QStringLiteral("dd/MM/yyyy"));
    }
    err() << q.caption << ": " << de << " a " << ate << ", R$" << args.unidade << Qt::endl;

    std::unique_ptr<TdmRelatorio> modulo = q.cria();
    modulo->defineExercicio(ano);
    modulo->grUnidIndex = args.unidade == 1000 ? 1 : 0;
    modulo->ppLabelVersao->setCaption(modulo->ppLabelVersao->caption() + SufixoVersaoRelatorio);

    SaidaArquivos saida(args.formato, destinoDoQuadro(args, q), {q.id, de, ate, args.unidade});
    defineSaidaRelatorio(&saida);
    const bool ok = modulo->imprime(de, ate, dataDe, dataAte);
    defineSaidaRelatorio(nullptr);
    if (!ok) {
        err() << q.caption << ": "
              << QString(modulo->FMsgErro).replace(QLatin1Char('\r'), QLatin1Char('\n'))
              << Qt::endl;
        return kRecusado;
    }
    for (const QString &arquivo : saida.arquivosGravados())
        err() << q.caption << ": gravado " << arquivo << Qt::endl;
    return kGravado;
}

} // namespace

int ExecutaQuadros(const ArgumentosCli &args) {
    InteracaoCli interacaoCli;
    defineInteracao(&interacaoCli);
    int resultado = kGravado;
    try {
        const QFileInfo ini(args.ini);
        if (!ini.exists())
            throw EnsinoError(QStringLiteral("Arquivo de configuração não encontrado: ") +
                              args.ini);
        DefinePastaPrograma(ini.absolutePath() + QLatin1Char('/'));
        if (args.todos)
            QDir().mkpath(args.saida);
        SufixoVersaoRelatorio = kSufixoVersaoRelatorio;

        Tdm tdm;
        if (!tdm.abreConexao()) {
            defineInteracao(nullptr);
            return kErro;
        }
        tdm.abreCliente();
        CarregaBaseCalculoQuadro2();
        const QString ano = tdm.cliente(QStringLiteral("MEXER")).trimmed();
        for (const QString &id : args.quadros) {
            const InfoQuadro *q = ProcuraQuadro(id);
            if (args.todos && !q->disponivel())
                continue;
            const int r = executaUm(args, *q, ano);
            if (r == kRecusado && resultado == kGravado)
                resultado = kRecusado;
        }
    } catch (const db::DbError &e) {
        err() << e.message() << Qt::endl;
        resultado = kErro;
    } catch (const EnsinoError &e) {
        err() << e.message() << Qt::endl;
        resultado = kErro;
    } catch (const std::exception &e) {
        err() << QString::fromUtf8(e.what()) << Qt::endl;
        resultado = kErro;
    }
    defineInteracao(nullptr);
    return resultado;
}
