/*
 * Fills the host's registry tables for the demo database from a CatalogoDemo: the client and its
 * logo, the entities with their signatories, the bank accounts, the classification tables, the
 * budget lines with their commitments, and the revenue codes. gravaCadastrosDemo runs these steps
 * in a fixed order on one connection. Each step builds a db::Statement once per table and executes
 * it once per catalogue item. The two helpers turn empty text and unused numbers into SQL NULL.
 */
#include "demo/cadastros_demo.h"

#include "demo/brasao_demo.h"

#include <QDate>
#include <QSet>

namespace demo {

namespace {

// An empty string is stored as NULL rather than as empty text.
QVariant textoOuNulo(const QString &s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant numeroOuNulo(bool nulo, int n) {
    return nulo ? QVariant() : QVariant(n);
}

void gravaCliente(db::Connection &c, const CatalogoDemo &catalogo) {
    // MEXER gets the catalogue's year as text.
    c.execute(QStringLiteral(
                  "INSERT INTO CADCLI (CLNT1, ENDERE, CGC, MEXER, EMPRESA) VALUES (?, ?, ?, ?, ?)"),
              {QStringLiteral("Prefeitura Municipal de São Sebastião da Boa Vista"),
               QStringLiteral("Praça da Matriz, 100 - Centro - CEP 68820-000"),
               QStringLiteral("12.345.678/0001-90"), QString::number(catalogo.ano()), 1});
    // The logo is drawn at run time and stored with MOSTRA set to "S".
    c.execute(QStringLiteral("INSERT INTO LOGO (LOGO, MOSTRA) VALUES (?, ?)"),
              {brasaoDemoBmp(), QStringLiteral("S")});
}

void gravaEntidades(db::Connection &c, const CatalogoDemo &catalogo) {
    db::Statement insert(
        c, QStringLiteral(
               "INSERT INTO TABEMPRESA (EMPRESA, NOME, ADM, INCORPORADO, TRAVADIARIO, "
               "BKP_TRAVADIARIO, NOME_AUTORID, CARGO_AUTORID, CPF_AUTORID, NOME_CONT, "
               "CARGO_CONTADOR, CPF_CONT, NOME_TESOU, CARGO_TESOU, CPF_TESOU, NOME_ORDENA, "
               "CARGO_ORDENA, CPF_ORDENA, NOME_FINAN, CARGO_FINAN, CPF_FINAN) "
               "VALUES (?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Entidade &e : catalogo.entidades()) {
        QVariant trava;
        // The lock date is the last day of the locked month: year 2019 with month 2 gives
        // 28/02/2019. A month of 0 or less leaves the column NULL.
        if (e.mesTravado > 0) {
            const QDate inicio(catalogo.ano(), e.mesTravado, 1);
            trava = QDate(inicio.year(), inicio.month(), inicio.daysInMonth());
        }
        // The statement has 20 placeholders: these five plus three per signatory. So each entity
        // must bring five signatories, in the column order authority, accountant, treasurer,
        // ordering officer and finance, for the values to line up.
        QVariantList p{e.empresa, e.nome, e.adm, textoOuNulo(e.incorporado), trava};
        for (const Signatario &s : e.signatarios)
            p << s.nome << s.cargo << s.cpf;
        insert.execute(p);
    }
}

void gravaContas(db::Connection &c, const CatalogoDemo &catalogo) {
    db::Statement insert(c, QStringLiteral("INSERT INTO DESCON (CONTA, CONTA_XML, DV_CONTA_XML, "
                                           "BANCO, AGENCIA, RECUR, VINGRUPO, VINCODIGO) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const ContaBancaria &b : catalogo.contas()) {
        // An account recorded in the audit system's form keeps its digit as stored, blank
        // included; the others have neither column.
        const bool comXml = !b.contaXml.isEmpty();
        // Both audit columns are NULL when contaXml is empty. Otherwise the digit is stored
        // exactly as given, even when it is blank.
        insert.execute({b.conta, comXml ? QVariant(b.contaXml) : QVariant(),
                        comXml ? QVariant(b.dvContaXml) : QVariant(), b.banco, b.agencia, b.recur,
                        b.vinGrupo, b.vinCodigo});
    }
}

void gravaClassificacoes(db::Connection &c, const CatalogoDemo &catalogo) {
    db::Statement fonte(
        c, QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)"));
    for (const Nomeado &f : catalogo.fontes())
        fonte.execute({f.codigo, f.nome});

    db::Statement aplicacao(c, QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, "
                                              "VINCODIGONOME) VALUES (?, ?, ?)"));
    // Several resources can share a group and application code; only the first one seen is
    // inserted, with its name.
    QSet<QString> vistos;
    for (const Recurso &r : catalogo.recursos()) {
        const QString chave = r.vinGrupo + r.vinCodigo;
        if (vistos.contains(chave))
            continue;
        vistos.insert(chave);
        aplicacao.execute({r.vinGrupo, r.vinCodigo, r.nome});
    }

    db::Statement categoria(c, QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)"));
    for (const Nomeado &t : catalogo.categorias())
        categoria.execute({t.codigo, t.nome});

    db::Statement subfuncao(
        c, QStringLiteral("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, ?)"));
    for (const Nomeado &s : catalogo.subfuncoes())
        subfuncao.execute({s.codigo, s.nome});
}

void gravaOrcamento(db::Connection &c, const CatalogoDemo &catalogo) {
    db::Statement ficha(c, QStringLiteral("INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC, "
                                          "MODALIDADE) VALUES (?, ?, ?, ?, ?)"));
    db::Statement empenho(c, QStringLiteral("INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, "
                                            "CFPRO_ANT) VALUES (?, ?, ?, ?)"));
    for (const FichaDespesa &f : catalogo.fichas()) {
        // NoEmpenho leaves the line's function, subfunction and category NULL. Each commitment
        // carries the category unless the class is NaFicha, and only NoEmpenho commitments get the
        // old programme code.
        const bool soNoEmpenho = f.classificacao == Classificacao::NoEmpenho;
        ficha.execute({f.ficha, numeroOuNulo(soNoEmpenho, f.funcao),
                       numeroOuNulo(soNoEmpenho, f.subfuncao),
                       soNoEmpenho ? QVariant() : QVariant(f.catec), f.modalidade});
        for (int i = 0; i < CatalogoDemo::empenhosPorFicha; ++i) {
            const bool catecNoEmpenho = f.classificacao != Classificacao::NaFicha;
            // Only commitments that carry their own classification keep the old programme
            // code; it is always "FF.SSS...", as the host's queries need it.
            empenho.execute({CatalogoDemo::pkemp(f.ficha, i),
                             catecNoEmpenho ? QVariant(f.catec) : QVariant(), QVariant(),
                             soNoEmpenho ? QVariant(CatalogoDemo::programaAntigo(
                                               f.funcao, f.subfuncao, 2000 + f.ficha))
                                         : QVariant()});
        }
    }
    // Unpaid balances go into the same DESPES table after the budget lines' commitments. They keep
    // only their old category and programme codes, with CATEC left NULL.
    for (const RestoPagar &r : catalogo.restos())
        empenho.execute({r.pkemp, QVariant(), r.catecAnt, r.cfproAnt});
}

void gravaReceitas(db::Connection &c, const CatalogoDemo &catalogo) {
    // CODRENUMERO stays NULL: the program rebuilds it from CODRE.
    db::Statement insert(c, QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)"));
    // Revenue flows can repeat a code; each code is inserted once, in its punctuated form, with
    // the first flow's name.
    QSet<QString> vistos;
    for (const FluxoReceita &r : catalogo.receitas()) {
        if (vistos.contains(r.codigo))
            continue;
        vistos.insert(r.codigo);
        insert.execute({CatalogoDemo::codigoPontuado(r.codigo), r.nome});
    }
}

} // namespace

void gravaCadastrosDemo(db::Connection &conexao, const CatalogoDemo &catalogo) {
    gravaCliente(conexao, catalogo);
    gravaEntidades(conexao, catalogo);
    gravaContas(conexao, catalogo);
    gravaClassificacoes(conexao, catalogo);
    gravaOrcamento(conexao, catalogo);
    gravaReceitas(conexao, catalogo);
}

} // namespace demo
