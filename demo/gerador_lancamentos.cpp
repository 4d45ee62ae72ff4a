/*
 * Turns the catalogue into a stream of postings in two passes. geraFluxo walks months and flows,
 * emits each event's postings through geraEvento and adds their amounts into Acumulados;
 * geraDerivados then reads those totals to emit forecasts, appropriations, bank movement and
 * balances. The number of derived postings depends only on the catalogue, so quantosDerivados can
 * count them on empty totals, and gera hands the flow what remains of the requested total. Flow
 * and derived postings draw from two separately seeded GeradorAleatorio streams.
 */
#include "demo/gerador_lancamentos.h"

#include "demo/demo_error.h"

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Accounts of the host's chart.
const QString kPrevisaoInicial = QStringLiteral("521110000");
const QString kPrevisaoAdicional = QStringLiteral("521210100");
const QString kPrevisaoRetencao = QStringLiteral("521120101");
const QString kPrevisaoRetencaoAdicional = QStringLiteral("521210301");
const QString kRealizada = QStringLiteral("621200000");
const QString kRetencaoFundeb = QStringLiteral("621310100");
const QString kDotacaoInicial = QStringLiteral("522110100");
const QString kDotacaoSuplementar = QStringLiteral("522120101");
const QString kEmpenhadoALiquidar = QStringLiteral("622130100");
const QString kLiquidadoAPagar = QStringLiteral("622130300");
const QString kPago = QStringLiteral("622130400");
const QString kRestosPagar[] = {QStringLiteral("853240000"), QStringLiteral("853240000"),
                                QStringLiteral("853230000"), QStringLiteral("853210000")};
const QString kDisponibilidade = QStringLiteral("821110100");
const QString kDisponibilidadeAnterior = QStringLiteral("821110200");
const QString kSaldoFundef = QStringLiteral("892110100");

// Entry types (IE): up to 3 opens the year, 4 to 32 is the year's movement.
constexpr int kIeAbertura = 1;
constexpr int kIeOrcamento = 2;
constexpr int kIeReceita = 5;
constexpr int kIeDespesa = 7;
constexpr int kIeEntrada = 10;
constexpr int kIeSaida = 12;
constexpr int kIeAplicacao = 14;
constexpr int kIeResgate = 15;

// Share of a transfer withheld for FUNDEB: a credit of 10000 cents yields a 2000-cent retention
// debit.
constexpr double kRetencao = 0.20;

// Rounds to the nearest cent: parte(10001, 0.2) gives 2000 and parte(10003, 0.2) gives 2001.
qint64 parte(qint64 valor, double fator) {
    return static_cast<qint64>(std::llround(static_cast<double>(valor) * fator));
}

// At least one real (a posting of zero would say nothing).
qint64 minimoUmReal(qint64 valor) {
    return std::max<qint64>(valor, 100);
}

// Clamps the day to the month's length, so dia(2019, 2, 31) is 28 February; the bank postings pass
// 31 to mean month end.
QDate dia(int ano, int mes, int d) {
    const QDate inicio(ano, mes, 1);
    return QDate(ano, mes, std::min(d, inicio.daysInMonth()));
}

// Starts a posting with the resource's source and binding fields; amounts, account and
// classification stay as LancamentoDemo defaults them until the caller sets them.
LancamentoDemo novo(const QString &balco, const Recurso &r, int ug, const QDate &data, int ie) {
    LancamentoDemo l;
    l.balco = balco;
    l.data = data;
    l.ie = ie;
    l.ug = ug;
    l.fonte = r.fonte;
    l.vinGrupo = r.vinGrupo;
    l.vinCodigo = r.vinCodigo;
    return l;
}

void classifica(LancamentoDemo &l, const FichaDespesa &f, bool orcamento) {
    l.ficha = f.ficha;
    // Budget postings always carry the classification; commitments only where the host
    // recorded it on them.
    if (orcamento || f.classificacao == Classificacao::NoLancamento) {
        l.funcao = f.funcao;
        l.subfuncao = f.subfuncao;
        l.catec = f.catec;
    }
}

} // namespace

GeradorLancamentos::GeradorLancamentos(const CatalogoDemo &catalogo, quint32 semente)
    : m_catalogo(catalogo), m_semente(semente) {}

// distribui(0) leaves every flow at one event, so this is the sum of event sizes plus the derived
// postings; flows of sizes 1, 2 and 5 with 40 derived postings give 48.
int GeradorLancamentos::minimo() const {
    int fluxo = 0;
    for (const Fluxo &f : distribui(0))
        fluxo += f.tamanho;
    return fluxo + quantosDerivados();
}

std::vector<GeradorLancamentos::Fluxo> GeradorLancamentos::distribui(int postagens) const {
    std::vector<Fluxo> fluxos;
    const auto &receitas = m_catalogo.receitas();
    for (size_t i = 0; i < receitas.size(); ++i)
        fluxos.push_back({Fluxo::Receita, static_cast<int>(i),
                          receitas[i].tipo == TipoReceita::Transferencia ? 2 : 1, receitas[i].peso,
                          receitas[i].totalAnual});
    const auto &fichas = m_catalogo.fichas();
    for (size_t i = 0; i < fichas.size(); ++i)
        fluxos.push_back(
            {Fluxo::Ficha, static_cast<int>(i), 5, fichas[i].peso, fichas[i].totalAnual});
    const auto &restos = m_catalogo.restos();
    for (size_t i = 0; i < restos.size(); ++i)
        fluxos.push_back(
            {Fluxo::Resto, static_cast<int>(i), 1, restos[i].peso, restos[i].totalAnual});

    // One event each first, then the rest by weight; what rounding leaves goes to the two
    // largest taxes, whose events are one posting each.
    qint64 usadas = 0;
    qint64 pesos = 0;
    for (Fluxo &f : fluxos) {
        f.eventos = 1;
        usadas += f.tamanho;
        pesos += f.peso;
    }
    const qint64 resto = std::max<qint64>(0, postagens - usadas);
    for (Fluxo &f : fluxos) {
        // Extra events are the leftover postings shared by weight, then divided by the event size:
        // 1000 leftover with weights totalling 10 gives a budget line of weight 3 1000*3/10/5 = 60
        // events, 300 postings.
        const qint64 extra = resto * f.peso / pesos / f.tamanho;
        f.eventos += static_cast<int>(extra);
        usadas += extra * f.tamanho;
    }
    if (postagens > usadas) {
        const int sobra = static_cast<int>(postagens - usadas);
        // A remainder of 7 adds 3 events to flow 0 and 4 to flow 4.
        fluxos[0].eventos += sobra / 2;
        fluxos[4].eventos += sobra - sobra / 2;
    }
    for (Fluxo &f : fluxos)
        f.media = std::max<qint64>(1, f.totalAnual / f.eventos);
    return fluxos;
}

// Every total starts at zero, sized from the catalogue with one entry per revenue, budget line or
// bank account index.
GeradorLancamentos::Acumulados GeradorLancamentos::acumuladosVazios() const {
    Acumulados a;
    a.realizado.assign(m_catalogo.receitas().size(), 0);
    a.empenhado.assign(m_catalogo.fichas().size(), 0);
    a.entra.assign(m_catalogo.contas().size(), {});
    a.paga.assign(m_catalogo.contas().size(), {});
    return a;
}

int GeradorLancamentos::quantosDerivados() const {
    int n = 0;
    // Runs the real derived generation on empty totals and only counts; the loops there branch on
    // catalogue data, never on amounts, so the count matches the later run.
    geraDerivados(acumuladosVazios(), [&n](const LancamentoDemo &) { ++n; });
    return n;
}

void GeradorLancamentos::gera(int total, const Destino &destino) const {
    const int derivados = quantosDerivados();
    const int minimoTotal = minimo();
    if (total < minimoTotal)
        throw DemoError(QStringLiteral("A base de demonstração precisa de pelo menos %1 "
                                       "lançamentos (foram pedidos %2).")
                            .arg(minimoTotal)
                            .arg(total));
    // The flow gets total minus the derived count, so that flow and derived postings together come
    // to total.
    std::vector<Fluxo> fluxos = distribui(total - derivados);
    Acumulados a = acumuladosVazios();
    geraFluxo(fluxos, a, destino);
    geraDerivados(a, destino);
}

void GeradorLancamentos::geraFluxo(std::vector<Fluxo> &fluxos, Acumulados &a,
                                   const Destino &destino) const {
    // Seeded afresh on each run, so the same seed and catalogue give the same draws in the same
    // order; changing the order of draws in geraEvento changes every later posting.
    GeradorAleatorio g(m_semente);
    // Event k of n falls in month k * 12 / n: every month of a frequent flow, spread months of
    // a rare one.
    for (int mes = 0; mes < 12; ++mes) {
        for (const Fluxo &f : fluxos) {
            // A flow of 5 events gets [0,1) in January, [1,2) in March, [2,3) in May, [3,4) in
            // August and [4,5) in October; consecutive ranges tile 0 to eventos with no gap or
            // repeat.
            const int de = (mes * f.eventos + 11) / 12;
            const int ate = ((mes + 1) * f.eventos + 11) / 12;
            for (int k = de; k < ate; ++k)
                geraEvento(f, k, mes + 1, g, a, destino);
        }
    }
}

void GeradorLancamentos::geraEvento(const Fluxo &f, int ordem, int mes, GeradorAleatorio &g,
                                    Acumulados &a, const Destino &destino) const {
    const int ano = m_catalogo.ano();
    const int ultimo = QDate(ano, mes, 1).daysInMonth();
    const QDate data(ano, mes, g.inteiro(1, ultimo));
    // The flow's mean scaled by a factor in [0.5, 1.5): media 10000 with a draw of 0.25 gives 7500
    // cents.
    const qint64 valor = std::max<qint64>(1, parte(f.media, 0.5 + g.real()));
    const size_t m = static_cast<size_t>(mes - 1);

    if (f.tipo == Fluxo::Receita) {
        const FluxoReceita &r = m_catalogo.receitas()[static_cast<size_t>(f.indice)];
        const Recurso &rec = m_catalogo.recursos()[static_cast<size_t>(r.recurso)];
        const size_t conta = static_cast<size_t>(rec.conta);
        const int ug = m_catalogo.contas()[conta].ug;
        // Revenue of source 01 bound to group 110 also counts as the month's tax base, which
        // geraDerivados shares among the accounts by parteDaBase.
        const bool base = rec.fonte == QLatin1String("01") && rec.vinGrupo == QLatin1String("110");
        // A deduction is one debit on its own account and reduces what enters the resource's bank
        // account.
        if (r.tipo == TipoReceita::Deducao) {
            LancamentoDemo l = novo(r.balcoDeducao, rec, ug, data, kIeReceita);
            l.codre = r.codigo;
            l.debito = valor;
            destino(l);
            a.entra[conta][m] -= valor;
            return;
        }
        LancamentoDemo l = novo(kRealizada, rec, ug, data, kIeReceita);
        l.codre = r.codigo;
        l.credito = valor;
        destino(l);
        a.realizado[static_cast<size_t>(f.indice)] += valor;
        a.entra[conta][m] += valor;
        if (base)
            a.base[m] += valor;
        // A transfer reuses the posting for a second line debiting the retention; a credit of
        // 10000 leaves 8000 entering the account.
        if (r.tipo == TipoReceita::Transferencia) {
            const qint64 retido = parte(valor, kRetencao);
            l.balco = kRetencaoFundeb;
            l.credito = 0;
            l.debito = retido;
            destino(l);
            a.entra[conta][m] -= retido;
        }
        return;
    }

    if (f.tipo == Fluxo::Resto) {
        const RestoPagar &r = m_catalogo.restos()[static_cast<size_t>(f.indice)];
        const Recurso &rec = m_catalogo.recursos()[static_cast<size_t>(r.recurso)];
        // ordem % 4 picks the account; entries 0 and 1 of kRestosPagar are equal, so events 0, 1,
        // 4, 5 and so on land there, and only those count as paid from the resource's account.
        const QString &balco = kRestosPagar[ordem % 4];
        LancamentoDemo l = novo(balco, rec, r.ug, data, kIeDespesa);
        l.pkemp = r.pkemp;
        l.credito = valor;
        destino(l);
        if (balco == kRestosPagar[0])
            a.paga[static_cast<size_t>(rec.conta)][m] += valor;
        return;
    }

    // A commitment, its liquidation and its payment, each within the month.
    const FichaDespesa &fi = m_catalogo.fichas()[static_cast<size_t>(f.indice)];
    const Recurso &rec = m_catalogo.recursos()[static_cast<size_t>(fi.recurso)];
    const qint64 empenhado = valor;
    // Liquidation equals the commitment 85% of the time, else 50% to 100% of it, clamped to at
    // least 1 cent and at most the commitment.
    const qint64 liquidado =
        g.chance(0.85) ? empenhado
                       : std::clamp<qint64>(parte(empenhado, 0.5 + 0.5 * g.real()), 1, empenhado);
    // Payment likewise: the whole liquidation 80% of the time, else 30% to 90% of it within [1,
    // liquidado].
    const qint64 pago =
        g.chance(0.8) ? liquidado
                      : std::clamp<qint64>(parte(liquidado, 0.3 + 0.6 * g.real()), 1, liquidado);
    // Up to ten days after the commitment, then up to ten after the liquidation, both capped at
    // the month's last day, so all five postings stay in the month whose totals they feed.
    const QDate liquidacao(ano, mes, std::min(ultimo, data.day() + g.inteiro(0, 10)));
    const QDate pagamento(ano, mes, std::min(ultimo, liquidacao.day() + g.inteiro(0, 10)));

    // The five postings reuse one object: credit of the commitment, debit when liquidated, credit
    // on the liquidated account, debit on payment, credit on the paid account; each step zeroes
    // the side it no longer uses.
    LancamentoDemo l = novo(kEmpenhadoALiquidar, rec, fi.ug, data, kIeDespesa);
    classifica(l, fi, false);
    // Events of a budget line cycle over its empenhosPorFicha commitment keys.
    l.pkemp = CatalogoDemo::pkemp(fi.ficha, ordem % CatalogoDemo::empenhosPorFicha);
    l.credito = empenhado;
    destino(l);
    l.data = liquidacao;
    l.credito = 0;
    l.debito = liquidado;
    destino(l);
    l.balco = kLiquidadoAPagar;
    l.debito = 0;
    l.credito = liquidado;
    destino(l);
    l.data = pagamento;
    l.credito = 0;
    l.debito = pago;
    destino(l);
    l.balco = kPago;
    l.debito = 0;
    l.credito = pago;
    destino(l);
    a.empenhado[static_cast<size_t>(f.indice)] += empenhado;
    a.paga[static_cast<size_t>(fi.conta)][m] += pago;
}

void GeradorLancamentos::geraDerivados(const Acumulados &a, const Destino &destino) const {
    // A stream of its own: counting the derived postings must not disturb the flow's.
    GeradorAleatorio g(m_semente ^ 0x5DEECE66DU);
    const int ano = m_catalogo.ano();
    const QDate abertura(ano, 1, 1);
    const QDate orcamento(ano, 1, 2);
    const QDate reestimativa(ano, 6, 15);
    const QDate suplementacao(ano, 7, 15);
    const auto &recursos = m_catalogo.recursos();
    const auto &contas = m_catalogo.contas();
    const auto recursoDe = [&](int i) -> const Recurso & {
        return recursos[static_cast<size_t>(i)];
    };

    // Revenue forecasts: the initial one at the opening of the budget, a re-estimate in June.
    const auto &receitas = m_catalogo.receitas();
    for (size_t i = 0; i < receitas.size(); ++i) {
        const FluxoReceita &r = receitas[i];
        if (r.tipo == TipoReceita::Deducao)
            continue;
        const Recurso &rec = recursoDe(r.recurso);
        const int ug = contas[static_cast<size_t>(rec.conta)].ug;
        // Initial forecast is 92% to 108% of what was realized, plus a 4% re-estimate: 100000
        // realized with a draw of 0.5 gives 100000 and 4000.
        const qint64 inicial = parte(a.realizado[i], 0.92 + 0.16 * g.real());
        const qint64 adicional = parte(inicial, 0.04);
        LancamentoDemo l = novo(kPrevisaoInicial, rec, ug, orcamento, kIeOrcamento);
        l.codre = r.codigo;
        l.debito = inicial;
        destino(l);
        l.balco = kPrevisaoAdicional;
        l.data = reestimativa;
        l.debito = adicional;
        destino(l);
        // Transfers also forecast the 20% retention at the opening, and on the re-estimate too
        // under the 2018 coding, so the derived count depends on the catalogue's coding.
        if (r.tipo == TipoReceita::Transferencia) {
            l.balco = kPrevisaoRetencao;
            l.data = orcamento;
            l.debito = 0;
            l.credito = parte(inicial, kRetencao);
            destino(l);
            if (m_catalogo.codificacao2018()) {
                l.balco = kPrevisaoRetencaoAdicional;
                l.data = reestimativa;
                l.credito = parte(adicional, kRetencao);
                destino(l);
            }
        }
    }

    // Appropriations: a little above what was committed, and a supplement in July.
    const auto &fichas = m_catalogo.fichas();
    for (size_t i = 0; i < fichas.size(); ++i) {
        const FichaDespesa &f = fichas[i];
        // Appropriation is 100% to 112% of the year's commitments, with a 5% supplement: 50000
        // committed and a draw of 0.5 give 53000 and 2650.
        const qint64 inicial = parte(a.empenhado[i], 1.0 + 0.12 * g.real());
        LancamentoDemo l =
            novo(kDotacaoInicial, recursoDe(f.recurso), f.ug, orcamento, kIeOrcamento);
        classifica(l, f, true);
        l.debito = inicial;
        destino(l);
        l.balco = kDotacaoSuplementar;
        l.data = suplementacao;
        l.debito = parte(inicial, 0.05);
        destino(l);
    }

    // Bank accounts: the opening balance, the month's inflows (revenue of its resources, the
    // share of the tax revenue that goes to education, or what it must pay) and its payments;
    // the education accounts mirror them in the control of available resources.
    for (size_t i = 0; i < contas.size(); ++i) {
        const ContaBancaria &c = contas[i];
        const Recurso &rec = recursoDe(c.recurso);
        const bool educacao = c.vinGrupo.startsWith(QLatin1Char('2'));
        // The transfers to education leave the general account.
        const bool geral = !educacao;
        const auto identifica = [&](LancamentoDemo &l, bool importado) {
            if (importado) {
                l.contaXml = c.xmlImportado;
                l.dvContaXml = c.dvImportado;
            } else {
                l.conta = c.conta;
            }
        };
        LancamentoDemo l = novo(c.balco, rec, c.ug, abertura, kIeAbertura);
        identifica(l, false);
        l.debito = c.saldoInicial;
        destino(l);
        if (educacao) {
            LancamentoDemo d = novo(kDisponibilidade, rec, c.ug, abertura, kIeAbertura);
            d.conta = c.conta;
            d.credito = c.saldoInicial;
            destino(d);
        }
        for (int mes = 1; mes <= 12; ++mes) {
            const size_t m = static_cast<size_t>(mes - 1);
            // The month's inflow is the account's net revenue, its share of the tax base and, when
            // it covers payments, 102% of them; payments of 10000 add 10200.
            qint64 entrada = a.entra[i][m] + parte(a.base[m], c.parteDaBase);
            if (c.cobrePagamentos)
                entrada += parte(a.paga[i][m], 1.02);
            qint64 saida = a.paga[i][m];
            // A general account also pays out every account's share of the base, its own included.
            if (geral) {
                for (const ContaBancaria &outra : contas)
                    saida += parte(a.base[m], outra.parteDaBase);
            }
            // Raised to 100 cents at least, so a month without flow still gets nonzero postings.
            entrada = minimoUmReal(entrada);
            saida = minimoUmReal(saida);

            // Ten-day transfers on the own accounts; one monthly credit on the others.
            const int vezes = c.entradasPorMes;
            qint64 restante = entrada;
            for (int k = 0; k < vezes; ++k) {
                // Each part but the last is entrada/vezes rounded, and the last takes the rest so
                // the parts add up to entrada: 1000 in 3 gives 333, 333 and 334 on days 10, 20 and
                // 31, the last clamped by dia.
                const qint64 valor = k + 1 == vezes ? restante : parte(entrada, 1.0 / vezes);
                restante -= valor;
                const int d = vezes == 1 ? 15 : (k + 1 == vezes ? 31 : 10 * (k + 1));
                LancamentoDemo e = novo(c.balco, rec, c.ug, dia(ano, mes, d), kIeEntrada);
                // Entries use the imported XML identifiers in every month when todasImportadas, or
                // only in March, June, September and December when importada.
                identifica(e, c.todasImportadas || (c.importada && mes % 3 == 0));
                e.debito = valor;
                destino(e);
            }
            LancamentoDemo s = novo(c.balco, rec, c.ug, dia(ano, mes, 28), kIeSaida);
            identifica(s, c.todasImportadas);
            s.credito = saida;
            destino(s);
            // Education accounts mirror the month's inflow as a credit and its outflow as a debit
            // on the availability control, dated at month end.
            if (educacao) {
                LancamentoDemo d = novo(kDisponibilidade, rec, c.ug, dia(ano, mes, 31), kIeEntrada);
                d.conta = c.conta;
                d.credito = entrada;
                destino(d);
                d.ie = kIeSaida;
                d.credito = 0;
                d.debito = saida;
                destino(d);
            }
        }
    }

    // Investments and cash: opening balance, then applications and redemptions.
    for (const Aplicacao &ap : m_catalogo.aplicacoes()) {
        const ContaBancaria &c = contas[static_cast<size_t>(ap.conta)];
        LancamentoDemo l = novo(ap.balco, recursoDe(c.recurso), c.ug, abertura, kIeAbertura);
        // A cash holding carries no bank account number.
        if (!ap.caixa)
            l.conta = c.conta;
        l.debito = ap.saldoInicial;
        destino(l);
        // Months are multiples of 12 / movimentosPorAno: 4 movements give March, June, September
        // and December.
        const int passo = 12 / ap.movimentosPorAno;
        for (int mes = passo; mes <= 12; mes += passo) {
            // 10% to 30% of the opening balance is applied on day 5, and 80% to 110% of that is
            // redeemed on day 25.
            const qint64 aplicado = minimoUmReal(parte(ap.saldoInicial, 0.1 + 0.2 * g.real()));
            l.data = dia(ano, mes, 5);
            l.ie = kIeAplicacao;
            l.credito = 0;
            l.debito = aplicado;
            destino(l);
            l.data = dia(ano, mes, 25);
            l.ie = kIeResgate;
            l.debito = 0;
            l.credito = parte(aplicado, 0.8 + 0.3 * g.real());
            destino(l);
        }
    }

    // Resources of earlier years still available: the opening balance and its use each
    // quarter.
    for (const SaldoAnterior &s : m_catalogo.saldosAnteriores()) {
        const Recurso &rec = recursoDe(s.recurso);
        const ContaBancaria &c = contas[static_cast<size_t>(rec.conta)];
        LancamentoDemo l = novo(kDisponibilidadeAnterior, rec, c.ug, abertura, kIeAbertura);
        // The posting takes the balance's own source in place of the resource's.
        l.fonte = s.fonte;
        l.conta = c.conta;
        l.credito = s.saldo;
        destino(l);
        for (int mes = 3; mes <= 12; mes += 3) {
            l.data = dia(ano, mes, 28);
            l.ie = kIeSaida;
            l.credito = 0;
            // Each quarter uses 10% to 20% of the opening balance, on the 28th of March, June,
            // September and December.
            l.debito = parte(s.saldo, 0.1 + 0.1 * g.real());
            destino(l);
        }
    }

    // Prior-year FUNDEF money, controlled by function.
    for (const SaldoFundef &s : m_catalogo.saldosFundef()) {
        const Recurso &rec = recursoDe(s.recurso);
        const ContaBancaria &c = contas[static_cast<size_t>(rec.conta)];
        LancamentoDemo l = novo(kSaldoFundef, rec, c.ug, dia(ano, s.mes, 1), kIeAbertura);
        l.funcao = 12;
        l.debito = s.saldo;
        destino(l);
    }
}

} // namespace demo
