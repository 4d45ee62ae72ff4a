#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace demo {

// Where a commitment's function, subfunction and economic category are recorded.
enum class Classificacao {
    NoLancamento, // on the posting itself
    NaFicha,      // only on the budget line (DESDIS)
    NoEmpenho     // only on the commitment (DESPES.CFPRO_ANT and DESPES.CATEC)
};

enum class TipoReceita {
    Arrecadacao,   // collected revenue
    Transferencia, // transfer of which a fifth is retained to form FUNDEB
    Deducao        // refund or other deduction of a revenue
};

// A resource: fund group and application group and code of the postings.
struct Recurso {
    QString fonte;
    QString vinGrupo;
    QString vinCodigo;
    QString nome;
    int conta; // bank account that receives and pays it
};

struct FluxoReceita {
    QString codigo; // eight digits, in the coding of the fiscal year
    QString nome;
    int recurso;
    TipoReceita tipo;
    QString balcoDeducao; // deductions only
    qint64 totalAnual;    // cents
    int peso;             // share of the postings
};

struct FichaDespesa {
    int ficha;
    int ug;
    int funcao;
    int subfuncao;
    QString catec;
    int modalidade;
    int recurso;
    int conta; // the account that pays it
    Classificacao classificacao;
    QString nome;
    qint64 totalAnual;
    int peso;
};

// Commitments of earlier years paid in this one; they have no budget line of the year.
struct RestoPagar {
    int pkemp;
    int ug;
    int recurso;
    QString cfproAnt;
    QString catecAnt;
    qint64 totalAnual;
    int peso;
};

struct ContaBancaria {
    QString conta; // the host's code: number, "-", check digit
    QString contaXml;
    QString dvContaXml;
    QString banco;
    QString agencia;
    QString recur;
    QString vinGrupo;
    QString vinCodigo;
    QString balco;
    int recurso; // resource of its own movements
    int ug;
    bool importada;       // some of its postings come in with CONTA_XML only
    bool todasImportadas; // all of them do
    QString xmlImportado; // how the imported postings name it
    QString dvImportado;
    qint64 saldoInicial;
    double parteDaBase;   // share of the month's tax revenue transferred to it
    bool cobrePagamentos; // receives what it pays (it has no revenue of its own)
    int entradasPorMes;
};

// A financial investment of a bank account, or the cash of its resource.
struct Aplicacao {
    int conta;
    QString balco;
    qint64 saldoInicial;
    int movimentosPorAno; // 12: every month; 4: every quarter
    bool caixa;           // cash: its postings name no bank account
};

// Money of earlier years still available, by source of those years.
struct SaldoAnterior {
    QString fonte;
    int recurso;
    qint64 saldo;
};

// A balance of prior-year FUNDEF money, recorded in its control account.
struct SaldoFundef {
    int recurso;
    qint64 saldo;
    int mes; // the month of its posting
};

struct Signatario {
    QString nome;
    QString cargo;
    QString cpf;
};

struct Entidade {
    int empresa;
    QString nome;
    QString adm;
    QString incorporado; // empty: NULL
    int mesTravado;      // the journal is locked up to the end of this month; 0: not locked
    // AUTORID, CONT, TESOU, ORDENA, FINAN, in this order.
    Signatario signatarios[5];
};

struct Nomeado {
    QString codigo;
    QString nome;
};

// The municipality of the demo database: what exists in it, for one fiscal year (the year
// chooses between the 2018 coding of revenues and the earlier one).
class CatalogoDemo {
public:
    explicit CatalogoDemo(int ano);

    int ano() const { return m_ano; }
    bool codificacao2018() const { return m_ano > 2017; }

    const std::vector<Recurso> &recursos() const { return m_recursos; }
    const std::vector<FluxoReceita> &receitas() const { return m_receitas; }
    const std::vector<FichaDespesa> &fichas() const { return m_fichas; }
    const std::vector<RestoPagar> &restos() const { return m_restos; }
    const std::vector<ContaBancaria> &contas() const { return m_contas; }
    const std::vector<Aplicacao> &aplicacoes() const { return m_aplicacoes; }
    const std::vector<SaldoAnterior> &saldosAnteriores() const { return m_saldosAnteriores; }
    const std::vector<Entidade> &entidades() const { return m_entidades; }
    const std::vector<Nomeado> &fontes() const { return m_fontes; }
    const std::vector<Nomeado> &categorias() const { return m_categorias; }
    const std::vector<Nomeado> &subfuncoes() const { return m_subfuncoes; }

    const std::vector<SaldoFundef> &saldosFundef() const { return m_saldosFundef; }

    // The old programme code of a commitment: "FF.SSS.PPPP.AAAA".
    static QString programaAntigo(int funcao, int subfuncao, int acao);
    // The dotted form of an eight-digit revenue code: 1112.01.11.00.
    static QString codigoPontuado(const QString &codigo);
    // Commitments kept for each budget line.
    static constexpr int empenhosPorFicha = 3;
    static int pkemp(int ficha, int indice) { return ficha * 100 + indice + 1; }

private:
    int m_ano;
    std::vector<Recurso> m_recursos;
    std::vector<FluxoReceita> m_receitas;
    std::vector<FichaDespesa> m_fichas;
    std::vector<RestoPagar> m_restos;
    std::vector<ContaBancaria> m_contas;
    std::vector<Aplicacao> m_aplicacoes;
    std::vector<SaldoAnterior> m_saldosAnteriores;
    std::vector<Entidade> m_entidades;
    std::vector<Nomeado> m_fontes;
    std::vector<Nomeado> m_categorias;
    std::vector<Nomeado> m_subfuncoes;
    std::vector<SaldoFundef> m_saldosFundef;
};

} // namespace demo
