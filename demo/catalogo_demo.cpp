/*
 * Builds, in the CatalogoDemo constructor, the in-memory description of a demo municipality for
 * one fiscal year. It covers resources, revenues and their deductions, budget lines, prior-year
 * commitments, bank accounts, investments, balances, entities and lookup tables. Revenue rows come
 * from a static table that holds both codings, and the constructor picks one through
 * codificacao2018() and turns amounts in reais into cents. Records point at each other by vector
 * index: R indexes m_recursos and C indexes m_contas, and kDeducoes indexes kReceitas. Deductions
 * and the accounts of budget lines are derived only after the rows they copy from are in place.
 */
#include "demo/catalogo_demo.h"

namespace demo {

namespace {

// Resources, by index into CatalogoDemo::recursos().
enum R {
    // Tesouro is 0 and each later name is its row in m_recursos, so a row added to that list
    // without the matching name here shifts every reference that follows it.
    Tesouro,
    EnsinoFundamental,
    EducacaoInfantil,
    EducacaoGeral,
    EducacaoEspecial,
    Fundeb60,
    Fundeb40,
    FundebAplicacoes,
    FundebUniao,
    FundefMagisterio,
    FundefOutros,
    FundefAplicacoes,
    SalarioEducacao,
    Pnae,
    TransporteEscolar,
    ConvenioInfantil,
    Contrapartida,
    Saude,
    RendimentosInfantil,
    RendimentosFundamental,
};

// Bank accounts, by index into CatalogoDemo::contas().
enum C {
    // ContaEducacao is 0 and each later name is its row in m_contas; Recurso::conta,
    // FichaDespesa::conta and Aplicacao::conta all hold these values.
    ContaEducacao,
    ContaInfantil,
    ContaFundeb60,
    ContaFundeb40,
    ContaSalarioEducacao,
    ContaPnae,
    ContaTransporte,
    ContaContrapartida,
    ContaFundef,
    ContaFundacao,
    ContaMovimento,
    ContaConvenioInfantil,
};

// Turns an amount in reais into cents, rounding half up for non-negative values: 4200000 gives
// 420000000, and 0.125 gives 12.5 + 0.5 = 13.
qint64 reais(double valor) {
    return static_cast<qint64>(valor * 100.0 + 0.5);
}

// One revenue in both codings.
struct Receita {
    // Used when the year is after 2017, together with nome2018.
    const char *codigo2018;
    const char *nome2018;
    // Used for years up to 2017, together with nomeAntigo.
    const char *codigoAntigo;
    const char *nomeAntigo;
    // An R value, that is, a row of m_recursos. The same code can appear in several rows that
    // differ only in this resource, as the five bank-deposit yield rows do.
    int recurso;
    TipoReceita tipo;
    // In reais; the constructor turns it into cents with reais().
    double totalAnual;
    // Copied unchanged into FluxoReceita::peso.
    int peso;
};

// Row order matters because kDeducoes names rows by position. Index 0 is IPTU principal, 4 is
// ISSQN principal, 14 is the salário-educação transfer, 21 is the SalarioEducacao deposit yield,
// and 23 is the FUNDEB principal of Fundeb60. The Transferencia rows are the ones the header
// describes as having a fifth retained.
const Receita kReceitas[] = {
    // Taxes, active tax debt, interest and fines.
    {"11120111", "IPTU - Principal", "11120200", "Imposto Predial e Territorial Urbano - IPTU",
     Tesouro, TipoReceita::Arrecadacao, 4200000, 120},
    {"11120112", "IPTU - Multas e Juros de Mora", "11120430", "IRRF - Outros Rendimentos", Tesouro,
     TipoReceita::Arrecadacao, 150000, 25},
    {"11130311", "IRRF - Rendimentos do Trabalho - Principal", "11120431",
     "IRRF - Rendimentos do Trabalho", Tesouro, TipoReceita::Arrecadacao, 1600000, 30},
    {"11180111", "ITBI - Principal", "11120800", "Imposto sobre Transmissão de Bens Imóveis",
     Tesouro, TipoReceita::Arrecadacao, 1100000, 35},
    {"11180231", "ISSQN - Principal", "11130500", "Imposto sobre Serviços de Qualquer Natureza",
     Tesouro, TipoReceita::Arrecadacao, 5500000, 130},
    {"11120113", "IPTU - Dívida Ativa", "19311100", "Receita da Dívida Ativa do IPTU", Tesouro,
     TipoReceita::Arrecadacao, 900000, 30},
    {"11180233", "ISSQN - Dívida Ativa", "19311300", "Receita da Dívida Ativa do ISSQN", Tesouro,
     TipoReceita::Arrecadacao, 400000, 15},
    {"11120114", "IPTU - Multas e Juros da Dívida Ativa", "19113800",
     "Multas e Juros de Mora do IPTU", Tesouro, TipoReceita::Arrecadacao, 120000, 10},
    {"11180234", "ISSQN - Multas e Juros da Dívida Ativa", "19131100",
     "Multas e Juros de Mora da Dívida Ativa do IPTU", Tesouro, TipoReceita::Arrecadacao, 80000, 6},
    // Transfers of the Union and the State.
    {"17180121", "Cota-Parte do FPM - Cota Mensal", "17210102",
     "Cota-Parte do Fundo de Participação dos Municípios", Tesouro, TipoReceita::Transferencia,
     38000000, 12},
    {"17180611", "Cota-Parte do ITR", "17210105", "Cota-Parte do Imposto Territorial Rural",
     Tesouro, TipoReceita::Transferencia, 300000, 3},
    {"17280111", "Cota-Parte do ICMS", "17220101", "Cota-Parte do ICMS", Tesouro,
     TipoReceita::Transferencia, 42000000, 12},
    {"17280121", "Cota-Parte do IPVA", "17220102", "Cota-Parte do IPVA", Tesouro,
     TipoReceita::Transferencia, 6500000, 15},
    {"17280131", "Cota-Parte do IPI - Exportação", "17220104", "Cota-Parte do IPI sobre Exportação",
     Tesouro, TipoReceita::Transferencia, 600000, 3},
    // Revenues earmarked for education.
    {"17180511", "Transferências do Salário-Educação", "17213500",
     "Transferência do Salário-Educação", SalarioEducacao, TipoReceita::Arrecadacao, 2400000, 6},
    {"17181021", "Transferências do FNDE - Alimentação Escolar", "17610200",
     "Convênios com a União - Alimentação Escolar", Pnae, TipoReceita::Arrecadacao, 900000, 6},
    {"17281021", "Transferências do Estado - Transporte Escolar", "17620200",
     "Convênios com o Estado - Transporte Escolar", TransporteEscolar, TipoReceita::Arrecadacao,
     600000, 4},
    {"24181021", "Convênios com a União - Educação Infantil", "24710200",
     "Convênios com a União - Educação Infantil", ConvenioInfantil, TipoReceita::Arrecadacao,
     800000, 2},
    {"13210011", "Remuneração de Depósitos Bancários - Principal", "13250105",
     "Remuneração de Depósitos de Recursos Vinculados", RendimentosInfantil,
     TipoReceita::Arrecadacao, 50000, 3},
    {"13210011", "Remuneração de Depósitos Bancários - Principal", "13250105",
     "Remuneração de Depósitos de Recursos Vinculados", RendimentosFundamental,
     TipoReceita::Arrecadacao, 120000, 3},
    {"13210011", "Remuneração de Depósitos Bancários - Principal", "13250105",
     "Remuneração de Depósitos de Recursos Vinculados", FundefAplicacoes, TipoReceita::Arrecadacao,
     30000, 2},
    {"13210011", "Remuneração de Depósitos Bancários - Principal", "13250105",
     "Remuneração de Depósitos de Recursos Vinculados", SalarioEducacao, TipoReceita::Arrecadacao,
     40000, 2},
    {"13210011", "Remuneração de Depósitos Bancários - Principal", "13250102",
     "Remuneração de Depósitos Bancários - FUNDEB", FundebAplicacoes, TipoReceita::Arrecadacao,
     250000, 3},
    // FUNDEB.
    {"17580111", "Transferências do FUNDEB - Principal", "17240100",
     "Transferências de Recursos do FUNDEB", Fundeb60, TipoReceita::Arrecadacao, 12600000, 8},
    {"17580111", "Transferências do FUNDEB - Principal", "17240100",
     "Transferências de Recursos do FUNDEB", Fundeb40, TipoReceita::Arrecadacao, 8400000, 8},
    {"17580121", "Complementação da União ao FUNDEB", "17240200",
     "Complementação da União ao FUNDEB", FundebUniao, TipoReceita::Arrecadacao, 1200000, 3},
};

// Deductions: the revenue they reduce (index into kReceitas) and their account.
struct Deducao {
    // Position in kReceitas. Because m_receitas is filled in that same order before any deduction
    // is appended, this is also the position in m_receitas.
    int receita;
    // Becomes FluxoReceita::balcoDeducao.
    const char *balco;
    double totalAnual;
    // Replaces the peso of the copied revenue.
    int peso;
};

// Several deductions share the same account code and differ only by the revenue they reduce.
const Deducao kDeducoes[] = {
    {0, "621320000", 40000, 4},  // IPTU refunds
    {4, "621390000", 60000, 4},  // ISSQN, other deductions
    {14, "621390000", 20000, 1}, // salário-educação returned
    {23, "621390000", 30000, 1}, // FUNDEB adjustment
    {21, "621390000", 2000, 1},  // yield of the salário-educação deposits returned
};

// Economic categories shared by many budget lines and by m_restos; both codes are also listed in
// m_categorias.
const char *const kVencimentos = "3.1.90.11.01";
const char *const kServicos = "3.3.90.39.99";

} // namespace

CatalogoDemo::CatalogoDemo(int ano) : m_ano(ano) {
    // Rows must follow the order of enum R. The last field is a C value: for example, the Fundeb60
    // row points to ContaFundeb60, while EnsinoFundamental, EducacaoGeral, EducacaoEspecial and
    // RendimentosFundamental all share ContaEducacao.
    m_recursos = {
        {"01", "110", "000", "Geral", ContaMovimento},
        {"01", "220", "000", "Ensino Fundamental", ContaEducacao},
        {"01", "210", "000", "Educação Infantil", ContaInfantil},
        {"01", "200", "000", "Educação - Geral", ContaEducacao},
        {"01", "240", "000", "Educação Especial", ContaEducacao},
        {"02", "261", "000", "FUNDEB - Magistério 60%", ContaFundeb60},
        {"02", "262", "000", "FUNDEB - Outras Despesas 40%", ContaFundeb40},
        {"02", "263", "000", "FUNDEB - Aplicações Financeiras", ContaFundeb60},
        {"05", "261", "000", "FUNDEB - Magistério 60%", ContaFundeb60},
        {"02", "251", "000", "FUNDEF - Magistério (Exercícios Anteriores)", ContaFundef},
        {"02", "252", "000", "FUNDEF - Outras Despesas (Exercícios Anteriores)", ContaFundef},
        {"02", "253", "000", "FUNDEF - Aplicações Financeiras", ContaFundef},
        {"05", "220", "001", "Salário-Educação", ContaSalarioEducacao},
        {"05", "220", "002", "PNAE - Alimentação Escolar", ContaPnae},
        {"02", "220", "003", "Transporte Escolar - Convênio Estadual", ContaTransporte},
        {"05", "210", "001", "Convênio Federal - Educação Infantil", ContaConvenioInfantil},
        {"01", "200", "003", "Educação - Contrapartida de Convênios", ContaContrapartida},
        {"01", "310", "000", "Saúde - Recursos Próprios", ContaMovimento},
        {"01", "211", "000", "Educação Infantil - Rendimentos", ContaInfantil},
        {"01", "221", "000", "Ensino Fundamental - Rendimentos", ContaEducacao},
    };

    // Decided once for the whole table: year 2018 takes codigo2018 and nome2018, and year 2017
    // takes codigoAntigo and nomeAntigo.
    const bool novo = codificacao2018();
    // Each of the 26 rows becomes a FluxoReceita with an empty balcoDeducao and its total in
    // cents. For example, the IPTU row of 4200000 becomes 420000000.
    for (const Receita &r : kReceitas)
        m_receitas.push_back({QString::fromUtf8(novo ? r.codigo2018 : r.codigoAntigo),
                              QString::fromUtf8(novo ? r.nome2018 : r.nomeAntigo), r.recurso,
                              r.tipo, QString(), reais(r.totalAnual), r.peso});
    // Deductions are appended after all revenues, so positions 0 to 25 stay aligned with kReceitas
    // and the five deductions fill positions 26 to 30.
    for (const Deducao &d : kDeducoes) {
        // Taken by value so that push_back below, which may reallocate, cannot leave it dangling.
        // The copy carries over the code, name and resource of the revenue it reduces; for
        // example, {14, ...} yields a deduction on the salário-educação code with resource
        // SalarioEducacao.
        FluxoReceita f = m_receitas[static_cast<size_t>(d.receita)];
        f.tipo = TipoReceita::Deducao;
        f.balcoDeducao = QString::fromUtf8(d.balco);
        // The deduction's own amount replaces the copied one: {0, ..., 40000} gives 4000000 cents.
        f.totalAnual = reais(d.totalAnual);
        f.peso = d.peso;
        m_receitas.push_back(f);
    }

    using K = Classificacao;
    // A sentinel that the loop after m_fichas replaces with the account of the line's resource.
    const int proprio = -1; // paid by the resource's own account
    m_fichas = {
        // Own resources of education.
        {1, 1, 12, 361, kVencimentos, 90, EnsinoFundamental, proprio, K::NoLancamento,
         "Vencimentos - Ensino Fundamental", reais(5000000), 40},
        {2, 1, 12, 361, kServicos, 90, EnsinoFundamental, proprio, K::NaFicha,
         "Serviços - Ensino Fundamental", reais(1600000), 25},
        {3, 1, 12, 365, kVencimentos, 90, EducacaoInfantil, proprio, K::NoLancamento,
         "Vencimentos - Educação Infantil", reais(2200000), 25},
        {4, 1, 12, 365, "3.3.90.30.07", 90, EducacaoInfantil, proprio, K::NoLancamento,
         "Gêneros de Alimentação - Creches", reais(600000), 12},
        {5, 1, 12, 122, kVencimentos, 90, EducacaoGeral, proprio, K::NoLancamento,
         "Vencimentos - Administração da Educação", reais(1000000), 15},
        {6, 1, 12, 367, kServicos, 90, EducacaoEspecial, proprio, K::NoLancamento,
         "Serviços - Educação Especial", reais(300000), 6},
        {7, 1, 12, 366, kServicos, 90, EnsinoFundamental, proprio, K::NaFicha,
         "Serviços - Educação de Jovens e Adultos", reais(400000), 6},
        {8, 1, 12, 128, kServicos, 90, EnsinoFundamental, proprio, K::NoLancamento,
         "Formação de Professores", reais(150000), 3},
        {9, 1, 12, 361, "3.3.71.70.00", 71, EnsinoFundamental, proprio, K::NoLancamento,
         "Rateio do Consórcio Intermunicipal de Educação", reais(200000), 2},
        {10, 1, 12, 361, "3.3.90.47.12", 90, EnsinoFundamental, proprio, K::NoLancamento,
         "PASEP - Ensino Fundamental", reais(80000), 2},
        {31, 1, 12, 361, kServicos, 90, Contrapartida, proprio, K::NoLancamento,
         "Contrapartida de Convênios - Ensino Fundamental", reais(150000), 3},
        {43, 5, 12, 361, kServicos, 90, EnsinoFundamental, ContaFundacao, K::NoLancamento,
         "Serviços - Fundação Municipal de Ensino", reais(350000), 5},
        // FUNDEB.
        {11, 3, 12, 361, kVencimentos, 90, Fundeb60, proprio, K::NoLancamento,
         "Magistério - Ensino Fundamental", reais(10000000), 35},
        {12, 3, 12, 365, kVencimentos, 90, Fundeb60, proprio, K::NoLancamento,
         "Magistério - Educação Infantil", reais(3300000), 20},
        {13, 3, 12, 361, "3.1.90.13.01", 90, Fundeb60, proprio, K::NoLancamento,
         "Obrigações Patronais - Magistério", reais(1900000), 15},
        {14, 3, 12, 361, kServicos, 90, Fundeb40, proprio, K::NaFicha,
         "Manutenção do Ensino Fundamental", reais(2600000), 20},
        {15, 3, 12, 365, "3.3.90.30.99", 90, Fundeb40, proprio, K::NoLancamento,
         "Material de Consumo - Educação Infantil", reais(1400000), 12},
        {16, 3, 12, 361, "3.1.90.01.01", 90, Fundeb60, proprio, K::NoLancamento,
         "Aposentadorias - Magistério", reais(350000), 4},
        {17, 3, 12, 361, "3.1.90.03.01", 90, Fundeb60, proprio, K::NoLancamento,
         "Pensões - Magistério", reais(120000), 2},
        {18, 3, 12, 361, "3.1.90.94.03", 90, Fundeb60, proprio, K::NoLancamento,
         "Indenizações a Inativos - Magistério", reais(80000), 2},
        {19, 3, 12, 365, "3.1.90.01.01", 90, Fundeb40, proprio, K::NoLancamento,
         "Aposentadorias - Demais Servidores", reais(200000), 3},
        {20, 3, 12, 365, "3.1.90.03.01", 90, Fundeb40, proprio, K::NoLancamento,
         "Pensões - Demais Servidores", reais(60000), 2},
        {21, 3, 12, 365, "3.3.90.09.02", 90, Fundeb40, proprio, K::NoLancamento,
         "Salário-Família de Inativos", reais(50000), 2},
        {22, 3, 12, 361, kVencimentos, 90, FundebUniao, proprio, K::NoLancamento,
         "Magistério - Complementação da União", reais(1100000), 6},
        // Prior-year FUNDEF balance.
        {23, 3, 12, 361, kVencimentos, 90, FundefMagisterio, proprio, K::NoLancamento,
         "FUNDEF - Magistério", reais(250000), 4},
        {24, 3, 12, 361, kServicos, 90, FundefOutros, proprio, K::NoLancamento,
         "FUNDEF - Outras Despesas", reais(120000), 3},
        {25, 3, 12, 361, "3.1.90.01.01", 90, FundefMagisterio, proprio, K::NoLancamento,
         "FUNDEF - Aposentadorias", reais(40000), 2},
        {26, 3, 12, 361, "3.1.90.03.01", 90, FundefOutros, proprio, K::NoLancamento,
         "FUNDEF - Pensões", reais(20000), 2},
        {32, 3, 12, 361, "3.1.90.03.01", 90, FundefMagisterio, proprio, K::NoLancamento,
         "FUNDEF - Pensões do Magistério", reais(15000), 2},
        {33, 3, 12, 361, "3.1.90.01.01", 90, FundefOutros, proprio, K::NoLancamento,
         "FUNDEF - Aposentadorias de Demais Servidores", reais(25000), 2},
        // Earmarked resources.
        {27, 1, 12, 361, kServicos, 90, SalarioEducacao, proprio, K::NoLancamento,
         "Salário-Educação - Manutenção", reais(2200000), 10},
        {28, 1, 12, 306, "3.3.90.30.07", 90, Pnae, proprio, K::NoLancamento, "Alimentação Escolar",
         reais(850000), 8},
        {29, 1, 12, 361, kServicos, 90, TransporteEscolar, proprio, K::NoEmpenho,
         "Transporte Escolar", reais(550000), 5},
        {30, 1, 12, 365, "4.4.90.51.99", 90, ConvenioInfantil, proprio, K::NoLancamento,
         "Construção de Creche", reais(700000), 3},
        // Other functions: administration, health, the legislature.
        {40, 1, 4, 122, kVencimentos, 90, Tesouro, proprio, K::NoLancamento,
         "Vencimentos - Administração Geral", reais(9000000), 60},
        {41, 1, 10, 301, "3.3.90.30.99", 90, Saude, proprio, K::NoLancamento,
         "Atenção Básica à Saúde", reais(15000000), 80},
        {42, 2, 1, 31, kVencimentos, 90, Tesouro, proprio, K::NoLancamento,
         "Vencimentos - Câmara Municipal", reais(3000000), 20},
    };
    for (FichaDespesa &f : m_fichas)
        if (f.conta == proprio)
            f.conta = m_recursos[static_cast<size_t>(f.recurso)].conta;

    m_restos = {
        {900001, 1, EnsinoFundamental, programaAntigo(12, 361, 2005), kServicos, reais(600000), 8},
        {900002, 3, Fundeb60, programaAntigo(12, 361, 2011), kVencimentos, reais(400000), 5},
        {900003, 1, Tesouro, programaAntigo(4, 122, 2001), kServicos, reais(500000), 6},
    };

    // conta, XML, DV, bank, branch, short text, application, movement account, resource, entity,
    // imported, all imported, imported number and digit, opening balance, share of the tax
    // base, covers its payments, inflows a month.
    m_contas = {
        {"11223-4", "", "", "001", "0123", "EDUCAÇÃO 25%", "220", "000", "111110601",
         EnsinoFundamental, 1, false, false, "", "", reais(850000), 0.09, false, 3},
        {"33445-6", "", "", "001", "0123", "ED. INFANTIL", "210", "000", "111110601",
         EducacaoInfantil, 1, false, false, "", "", reais(210000), 0.03, false, 3},
        {"1234-5", "", "", "001", "0123", "FUNDEB 60%", "261", "000", "111110200", Fundeb60, 3,
         true, false, "1234", "5", reais(1450000), 0, false, 1},
        {"5678-x", "", "", "104", "0456", "FUNDEB 40%", "262", "000", "111110601", Fundeb40, 3,
         true, false, "5678", "X", reais(620000), 0, false, 1},
        {"24680-1", "24680", "1", "001", "0123", "SALÁRIO-EDUCAÇÃO", "220", "001", "111110601",
         SalarioEducacao, 1, true, false, "24680", "1", reais(380000), 0, false, 1},
        {"13579-0", "0013579", "", "104", "0456", "PNAE", "220", "002", "111113000", Pnae, 1, true,
         false, "0013579", "", reais(95000), 0, false, 1},
        {"55667-8", "", "", "237", "1020", "TRANSP. ESCOLAR", "220", "003", "111110601",
         TransporteEscolar, 1, false, false, "", "", reais(60000), 0, false, 1},
        {"44556-7", "", "", "001", "0123", "CONTRAPARTIDA", "200", "003", "111110601",
         Contrapartida, 1, false, false, "", "", reais(45000), 0, true, 1},
        {"77889-9", "", "", "001", "0123", "FUNDEF ANTERIOR", "251", "000", "111111900",
         FundefMagisterio, 3, false, false, "", "", reais(540000), 0, false, 1},
        {"86420-3", "", "", "104", "0456", "FME MOVIMENTO", "220", "000", "111110601",
         EnsinoFundamental, 5, true, true, "86420", "3", reais(120000), 0, true, 1},
        {"99887-7", "", "", "001", "0123", "MOVIMENTO GERAL", "110", "000", "111110601", Tesouro, 1,
         false, false, "", "", reais(3200000), 0, false, 1},
        {"24810-2", "", "", "104", "0456", "CONV. INFANTIL", "210", "001", "111110601",
         ConvenioInfantil, 1, false, false, "", "", reais(150000), 0, false, 1},
    };

    // Fields are: C account, account code, opening balance in cents, movements per year and cash
    // flag. ContaEducacao appears twice, once as an investment moved each quarter and once as
    // cash.
    m_aplicacoes = {
        {ContaFundeb60, "111115001", reais(2100000), 12, false},
        {ContaSalarioEducacao, "111115002", reais(260000), 4, false},
        {ContaEducacao, "111115099", reais(400000), 4, false},
        // Cash kept for small expenses: no bank account.
        {ContaEducacao, "111110100", reais(2500), 4, true},
    };

    // Source codes 91, 92 and 95 are the prior-year sources listed in m_fontes. The two rows with
    // "92" are told apart only by their resource.
    m_saldosAnteriores = {
        {"95", SalarioEducacao, reais(310000)},
        {"92", TransporteEscolar, reais(48000)},
        {"91", EnsinoFundamental, reais(690000)},
        {"92", Fundeb60, reais(820000)},
    };

    // FundefMagisterio has two rows, in months 1 and 3, so a sum per resource adds 380000 and
    // 25000 reais into 40500000 cents.
    m_saldosFundef = {
        {FundefMagisterio, reais(380000), 1},
        {FundefOutros, reais(160000), 1},
        // Recorded after January: outside the opening balance.
        {FundefMagisterio, reais(25000), 3},
    };

    // Upper-cased before being joined into the names of the first two entities.
    const QString municipio = QStringLiteral("São Sebastião da Boa Vista");
    // Signatories used by more than one entity are defined once and copied into each array.
    // contadora and financas fill the CONT and FINAN slots of all five entities, prefeito appears
    // in entities 1 and 3, and tesoureiro in 1, 3 and 5.
    const Signatario prefeito{"José Antônio da Conceição", "Prefeito Municipal", "123.456.789-09"};
    const Signatario contadora{"Maria Aparecida Gonçalves", "Contadora - CRC 1SP234567/O-8",
                               "234.567.891-73"};
    const Signatario tesoureiro{"João Batista Araújo", "Tesoureiro", "345.678.912-28"};
    const Signatario financas{"Lúcia Helena Simões", "Secretária de Finanças", "456.789.123-64"};
    // Fields are: empresa, name, adm, incorporado, locked month and the five signatories in the
    // order AUTORID, CONT, TESOU, ORDENA, FINAN. Entities 3 and 4 leave incorporado empty, which
    // the header maps to NULL. Entity 4 has mesTravado 0, so it is not locked, while entities 1 to
    // 3 are locked through month 10 and entity 5 through month 6. In entities 2, 4 and 5 the same
    // person fills both AUTORID and ORDENA.
    m_entidades = {
        {1,
         QStringLiteral("PREFEITURA MUNICIPAL DE ") + municipio.toUpper(),
         "D",
         "N",
         10,
         {prefeito,
          contadora,
          tesoureiro,
          {"Sebastião Ferreira Magalhães", "Secretário de Administração", "567.891.234-82"},
          financas}},
        {2,
         QStringLiteral("CÂMARA MUNICIPAL DE ") + municipio.toUpper(),
         "D",
         "N",
         10,
         {{"Antônia Lúcia de Assunção", "Presidente da Câmara", "678.912.345-82"},
          contadora,
          {"Cláudio Roberto Peçanha", "Tesoureiro da Câmara", "789.123.456-64"},
          {"Antônia Lúcia de Assunção", "Presidente da Câmara", "678.912.345-82"},
          financas}},
        {3,
         QStringLiteral("FUNDO MUNICIPAL DE EDUCAÇÃO"),
         "D",
         "",
         10,
         {prefeito,
          contadora,
          tesoureiro,
          {"Inês Conceição Brandão", "Secretária Municipal de Educação", "891.234.567-28"},
          financas}},
        {4,
         QStringLiteral("INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES MUNICIPAIS"),
         "I",
         "",
         0,
         {{"Márcio Gonçalves Leitão", "Superintendente", "912.345.678-73"},
          contadora,
          {"Flávia Simões Guimarães", "Tesoureira", "135.792.468-28"},
          {"Márcio Gonçalves Leitão", "Superintendente", "912.345.678-73"},
          financas}},
        {5,
         QStringLiteral("FUNDAÇÃO MUNICIPAL DE ENSINO (INCORPORADA)"),
         "I",
         "S",
         6,
         {{"Raimundo Nonato Fálcon", "Presidente da Fundação", "246.813.579-28"},
          contadora,
          tesoureiro,
          {"Raimundo Nonato Fálcon", "Presidente da Fundação", "246.813.579-28"},
          financas}},
    };

    // Two-digit source codes. 01, 02 and 05 are the fonte values of m_recursos, and 91, 92 and 95
    // are those of m_saldosAnteriores.
    m_fontes = {
        {"01", "Tesouro"},
        {"02", "Transferências e Convênios Estaduais - Vinculados"},
        {"03", "Recursos Próprios de Fundos Especiais de Despesa - Vinculados"},
        {"04", "Recursos Próprios da Administração Indireta"},
        {"05", "Transferências e Convênios Federais - Vinculados"},
        {"07", "Operações de Crédito"},
        {"91", "Tesouro - Exercícios Anteriores"},
        {"92", "Transf. e Convênios Estaduais - Vinculados - Exercícios Anteriores"},
        {"95", "Transf. e Convênios Federais - Vinculados - Exercícios Anteriores"},
    };

    // Every economic category used by m_fichas and m_restos appears here, in ascending order of
    // code.
    m_categorias = {
        {"3.1.90.01.01", "Aposentadorias Custeadas com Recursos do RPPS"},
        {"3.1.90.03.01", "Pensões Custeadas com Recursos do RPPS"},
        {"3.1.90.11.01", "Vencimentos e Salários"},
        {"3.1.90.13.01", "Obrigações Patronais - INSS"},
        {"3.1.90.94.03", "Indenizações e Restituições Trabalhistas - Inativos"},
        {"3.3.71.70.00", "Rateio pela Participação em Consórcio Público"},
        {"3.3.90.09.02", "Salário-Família - Inativos"},
        {"3.3.90.30.07", "Gêneros de Alimentação"},
        {"3.3.90.30.99", "Outros Materiais de Consumo"},
        {"3.3.90.39.99", "Outros Serviços de Terceiros - Pessoa Jurídica"},
        {"3.3.90.47.12", "Contribuição para o PIS/PASEP"},
        {"4.4.90.51.99", "Outras Obras e Instalações"},
    };

    // Each integer subfunction of m_fichas appears here padded to three digits, so 31 is listed as
    // "031".
    m_subfuncoes = {
        {"031", "Ação Legislativa"},
        {"122", "Administração Geral"},
        {"128", "Formação de Recursos Humanos"},
        {"301", "Atenção Básica"},
        {"306", "Alimentação e Nutrição"},
        {"361", "Ensino Fundamental"},
        {"362", "Ensino Médio"},
        {"365", "Educação Infantil"},
        {"366", "Educação de Jovens e Adultos"},
        {"367", "Educação Especial"},
        {"368", "Educação Básica"},
    };
}

// Pads the function to two digits, the subfunction to three and the action to four, around a fixed
// "0001" programme: (4, 122, 2001) gives "04.122.0001.2001". QString::arg treats the width as a
// minimum, so longer numbers are kept whole.
QString CatalogoDemo::programaAntigo(int funcao, int subfuncao, int acao) {
    return QStringLiteral("%1.%2.0001.%3")
        .arg(funcao, 2, 10, QLatin1Char('0'))
        .arg(subfuncao, 3, 10, QLatin1Char('0'))
        .arg(acao, 4, 10, QLatin1Char('0'));
}

// Splits the first eight characters into groups of 4, 2 and 2 and appends ".00": "11120111" gives
// "1112.01.11.00". Characters beyond the eighth are dropped.
QString CatalogoDemo::codigoPontuado(const QString &codigo) {
    return codigo.left(4) + QLatin1Char('.') + codigo.mid(4, 2) + QLatin1Char('.') +
           codigo.mid(6, 2) + QStringLiteral(".00");
}

} // namespace demo
