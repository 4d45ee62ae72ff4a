/*
 * Checks a query marked for the summed postings: it collects the key columns the marks leave
 * undeclared, reads the query's text without the posting count through analisaConsulta, then
 * refuses any master table, date or month that the reading finds but the marks do not declare. The
 * first refusal met is returned, and an empty result means accepted.
 */
#include "tests/support/statements/forma_consulta.h"

#include "engine/base_rascunho.h"
#include "engine/plano_leitura.h"
#include "tests/support/statements/analise_consulta.h"

namespace testsupport {

QString FormaRecusada(const ConsultaAgrupada &consulta) {
    // An unmarked query goes to the host, so there is nothing to refuse.
    if (!consulta.somas)
        return {};
    const SomasDaConsulta &somas = *consulta.somas;
    QStringList naoDeclaradas;
    for (const QString &c : PlanoDeLeitura::colunasChave())
        if (!somas.colunas.contains(c))
            naoDeclaradas.append(c);
    // The count of postings is written by the engine itself, in the reading's own form.
    ConsultaAgrupada semContagem = consulta;
    semContagem.contaLancamentos = false;
    const AnaliseConsulta a =
        analisaConsulta(semContagem.texto(), consulta.parametros, BaseRascunho::tabelasCadastro(),
                        naoDeclaradas, somas.contas);
    if (!a.suportada)
        return a.motivo;
    for (const QString &t : a.tabelas)
        if (!somas.cadastros.contains(t))
            return QStringLiteral("tabela não declarada: ") + t;
    for (const QDate &d : a.datas)
        if (!somas.datas.contains(d))
            return QStringLiteral("data não declarada: ") + d.toString(Qt::ISODate);
    for (const QString &m : a.meses)
        if (!somas.meses.contains(m))
            return QStringLiteral("mês não declarado: ") + m;
    return {};
}

} // namespace testsupport
