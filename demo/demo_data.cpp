/*
 * Fills a host database with demo data in stages: it checks the year and the posting count, writes
 * the registers from the catalogue, streams the generated postings into GravadorLancamentos, and
 * optionally adds the BALCO index. When no transaction is active, the registers get one of their
 * own, committed before any posting is written. The postings then follow in the writer's batched
 * commits, so a failure among them leaves the registers in place.
 */
#include "demo/demo_data.h"

#include "demo/cadastros_demo.h"
#include "demo/catalogo_demo.h"
#include "demo/demo_error.h"
#include "demo/gerador_lancamentos.h"
#include "demo/gravador_lancamentos.h"
#include "demo/host_schema.h"

namespace demo {

namespace {

constexpr qint64 kAvisoACada = 100000;

void validaAno(int ano) {
    // MEXER and the folder names hold the year in four digits.
    if (ano < 1000 || ano > 9999)
        throw DemoError(QStringLiteral("Ano inválido para a base de demonstração: %1.").arg(ano));
}

} // namespace

void preencheDadosDemo(db::Connection &c, const DemoOptions &o, const ProgressoDemo &progresso) {
    validaAno(o.ano);
    const CatalogoDemo catalogo(o.ano);
    const GeradorLancamentos gerador(catalogo, o.semente);
    // Checked here, before anything is written, so an impossible count leaves the database
    // untouched.
    if (o.lancamentos < gerador.minimo())
        throw DemoError(QStringLiteral("A base de demonstração precisa de pelo menos %1 "
                                       "lançamentos (foram pedidos %2).")
                            .arg(gerador.minimo())
                            .arg(o.lancamentos));
    const auto avisa = [&](const QString &texto) {
        if (progresso)
            progresso(texto);
    };

    const bool transacaoPropria = !c.inTransaction();
    if (transacaoPropria)
        c.startTransaction();
    try {
        gravaCadastrosDemo(c, catalogo);
        if (transacaoPropria)
            c.commit();
    } catch (...) {
        // Rolls back only a transaction opened here that is still open, then rethrows the original
        // exception.
        if (transacaoPropria && c.inTransaction())
            c.rollback();
        throw;
    }
    avisa(QStringLiteral("Cadastros gravados."));

    GravadorLancamentos gravador(c, o.ano);
    const QString total = QString::number(o.lancamentos);
    gerador.gera(o.lancamentos, [&](const LancamentoDemo &l) {
        gravador.grava(l);
        // With kAvisoACada at 100000, a run of 1000000 postings reports ten progress lines.
        if (gravador.gravados() % kAvisoACada == 0)
            avisa(QStringLiteral("Lançamentos: %1 de %2").arg(gravador.gravados()).arg(total));
    });
    gravador.conclui();
    avisa(QStringLiteral("Lançamentos gravados: %1.").arg(gravador.gravados()));

    if (o.indiceBalco) {
        createBalcoIndex(c);
        avisa(QStringLiteral("Índice de CONDIA_TCE.BALCO criado."));
    }
}

} // namespace demo
