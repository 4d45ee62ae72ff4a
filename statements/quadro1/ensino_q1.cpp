#include "statements/quadro1/ensino_q1.h"

#include "engine/funcoes.h"
#include "engine/inclui_linhas.h"

#include <QStringList>

VariaveisPeriodo TEnsinoQ1::periodo;

namespace {

const QString kPrefixo = QStringLiteral("           "); // eleven blanks before a revenue code

QString codigos(const QStringList &padroes) {
    QStringList partes;
    for (const QString &p : padroes)
        partes.append(QStringLiteral("P.CODRE LIKE '") + p + QLatin1Char('\''));
    return partes.join(QStringLiteral(" OR "));
}

QString exceto(const QString &padrao, const QStringList &excluidos) {
    QString texto = QStringLiteral("P.CODRE LIKE '") + padrao + QLatin1Char('\'');
    for (const QString &e : excluidos)
        texto += QStringLiteral(" AND P.CODRE NOT LIKE '") + e + QLatin1Char('\'');
    return texto;
}

bool parte2(int seq) {
    return seq == 63 || seq == 71;
}

QString receitas(int seq, bool codificacao2018) {
    if (codificacao2018) {
        switch (seq) {
        case 4:
            return codigos({QStringLiteral("11120111"), QStringLiteral("11120112%"),
                            QStringLiteral("11120118%"), QStringLiteral("11130311%"),
                            QStringLiteral("11130312%"), QStringLiteral("11130318%"),
                            QStringLiteral("11130341"), QStringLiteral("11130342%"),
                            QStringLiteral("11130348%"), QStringLiteral("11180111"),
                            QStringLiteral("11180112"), QStringLiteral("11180118"),
                            QStringLiteral("11180141"), QStringLiteral("11180142"),
                            QStringLiteral("11180148"), QStringLiteral("11180231"),
                            QStringLiteral("11180232"), QStringLiteral("11180238")});
        case 11:
            return codigos({QStringLiteral("11120113"), QStringLiteral("11120119"),
                            QStringLiteral("11130313"), QStringLiteral("11130319"),
                            QStringLiteral("11180113"), QStringLiteral("11180119"),
                            QStringLiteral("11180143"), QStringLiteral("11180149"),
                            QStringLiteral("11180233"), QStringLiteral("11180239")});
        case 21:
            return codigos({QStringLiteral("11120114"), QStringLiteral("11130314"),
                            QStringLiteral("11180114"), QStringLiteral("11180144"),
                            QStringLiteral("11180234")});
        case 32:
        case 63:
            return codigos({QStringLiteral("171801%"), QStringLiteral("171806%")});
        case 41:
        case 71:
            return codigos({QStringLiteral("17280111"), QStringLiteral("17280121"),
                            QStringLiteral("17280131")});
        }
        return {};
    }
    switch (seq) {
    case 4:
        return codigos({QStringLiteral("1112%"), QStringLiteral("1113%")});
    case 11:
        return codigos(
            {QStringLiteral("193111%"), QStringLiteral("193112%"), QStringLiteral("193113%")});
    case 21:
        return QLatin1Char('(') +
               exceto(QStringLiteral("1911%"),
                      {QStringLiteral("191135%"), QStringLiteral("191136%"),
                       QStringLiteral("191198%"), QStringLiteral("191199%")}) +
               QStringLiteral(") OR (") +
               exceto(QStringLiteral("1913%"),
                      {QStringLiteral("191335%"), QStringLiteral("191336%"),
                       QStringLiteral("191398%"), QStringLiteral("191399%")}) +
               QStringLiteral(") OR ") +
               codigos({QStringLiteral("19909951%"), QStringLiteral("19909952%"),
                        QStringLiteral("19909953%"), QStringLiteral("19909957%"),
                        QStringLiteral("19909958%"), QStringLiteral("19909959%")});
    case 32:
    case 63:
        return codigos({QStringLiteral("172101%"), QStringLiteral("172136%")});
    case 41:
    case 71:
        return exceto(QStringLiteral("172201%"),
                      {QStringLiteral("17220113%"), QStringLiteral("17220199%")});
    }
    return {};
}

QString contas(TEnsinoQ1::Coluna coluna, int seq, bool codificacao2018) {
    using C = TEnsinoQ1::Coluna;
    const bool p2 = parte2(seq);
    if (codificacao2018) {
        switch (coluna) {
        case C::Previsao:
            return p2 ? QStringLiteral("P.BALCO LIKE '521120101'")
                      : QStringLiteral("(P.BALCO like '5211%') AND (P.BALCO not like '521120101')");
        case C::Atualizado:
            return p2 ? QStringLiteral("(P.BALCO LIKE '521120101') OR (P.BALCO LIKE '521210301')")
                      : QStringLiteral(
                            "(P.BALCO like '521%') AND (P.BALCO not like '521120101') AND "
                            "(P.BALCO not like '521210301')");
        case C::Realizado:
            return p2 ? QStringLiteral("P.BALCO LIKE '621310100'")
                      : QStringLiteral("P.BALCO like '621200000'");
        case C::Deducao:
            return p2 ? QString()
                      : QStringLiteral("(P.BALCO like '621320000') OR (P.BALCO like '621390000')");
        }
        return {};
    }
    switch (coluna) {
    case C::Previsao:
        return p2 ? QStringLiteral("P.BALCO LIKE '521120101%'")
                  : QStringLiteral("P.BALCO LIKE '52111%'");
    case C::Atualizado:
        if (p2)
            return QStringLiteral("P.BALCO LIKE '521120101%'");
        if (seq == 32 || seq == 41)
            return QStringLiteral("(P.BALCO LIKE '521%') AND (P.BALCO NOT LIKE '5211201%')");
        return QStringLiteral("(P.BALCO LIKE '521%') AND (P.BALCO NOT LIKE '521120101%')");
    case C::Realizado:
        return p2 ? QStringLiteral("P.BALCO LIKE '6213101%'")
                  : QStringLiteral("P.BALCO LIKE '6212%'");
    case C::Deducao:
        return p2 ? QString()
                  : QStringLiteral("(P.BALCO LIKE '62132%') OR (P.BALCO LIKE '62139%')");
    }
    return {};
}

void titulo(ds::ClientDataSet &cds, int quadro, int seq, const QString &texto) {
    IncluiLinhas(quadro, seq, texto, QString(), QString(), QString(), QString(), cds,
                 TEnsinoQ1::periodo.DivisorUnidade);
}

void detalhe(ds::ClientDataSet &cds, int quadro, int seq, bool cod2018) {
    using C = TEnsinoQ1::Coluna;
    IncluiLinhas(quadro, seq, kPrefixo, TEnsinoQ1::filtro(C::Previsao, seq, cod2018),
                 TEnsinoQ1::filtro(C::Atualizado, seq, cod2018),
                 TEnsinoQ1::filtro(C::Realizado, seq, cod2018),
                 TEnsinoQ1::filtro(C::Deducao, seq, cod2018), cds,
                 TEnsinoQ1::periodo.DivisorUnidade);
}

void formula(ds::ClientDataSet &cds, int alvo, const QString &texto) {
    CalculaFormula(QStringLiteral("SEQ"), alvo, cds, texto);
}

} // namespace

QString TEnsinoQ1::filtro(Coluna coluna, int seq, bool codificacao2018) {
    const QString conta = contas(coluna, seq, codificacao2018);
    if (conta.isEmpty())
        return {};
    return QStringLiteral(" WHERE (") + conta + QStringLiteral(") AND (") +
           receitas(seq, codificacao2018) + QStringLiteral(") AND (P.DATAE <= ") +
           periodo.literalFinal() + QLatin1Char(')');
}

void TEnsinoQ1::GeraQuadro(ds::ClientDataSet &CDS) {
    CriaLayoutReceitas(CDS);
    const bool cod2018 = UsaCodificacao2018();

    titulo(CDS, 1, 1, QStringLiteral("A) RECEITAS TOTAIS DE IMPOSTOS E TRANSFERÊNCIAS"));
    titulo(CDS, 1, 2, QStringLiteral("    PROPRIOS"));
    titulo(CDS, 1, 3, QStringLiteral("       IMPOSTOS"));
    detalhe(CDS, 1, 4, cod2018);
    formula(CDS, 3, QStringLiteral("4+"));

    titulo(CDS, 1, 10, QStringLiteral("       DÍVIDA ATIVA DE IMPOSTOS"));
    detalhe(CDS, 1, 11, cod2018);
    formula(CDS, 10, QStringLiteral("11+"));

    titulo(CDS, 1, 20,
           QStringLiteral("       JUROS E MULTAS DE IMPOSTOS E DE DÍVIDA ATIVA DE IMPOSTOS"));
    detalhe(CDS, 1, 21, cod2018);
    formula(CDS, 20, QStringLiteral("21+"));
    formula(CDS, 2, QStringLiteral("3+10+20+"));

    titulo(CDS, 1, 30, QStringLiteral("    TRANSFERÊNCIAS"));
    titulo(CDS, 1, 31, QStringLiteral("       FEDERAIS"));
    detalhe(CDS, 1, 32, cod2018);
    formula(CDS, 31, QStringLiteral("32+"));

    titulo(CDS, 1, 40, QStringLiteral("       ESTADUAIS"));
    detalhe(CDS, 1, 41, cod2018);
    formula(CDS, 40, QStringLiteral("41+"));
    formula(CDS, 30, QStringLiteral("31+40+"));

    titulo(CDS, 1, 50, QStringLiteral("TOTAL DE RECEITAS"));
    formula(CDS, 50, QStringLiteral("2+30+"));

    titulo(CDS, 2, 60, QStringLiteral("B) DEDUÇÕES PARA FORMAÇÃO DO FUNDEB"));
    titulo(CDS, 2, 61, QStringLiteral("    REDUÇÕES DE TRANSFERÊNCIAS"));
    titulo(CDS, 2, 62, QStringLiteral("       FEDERAIS"));
    detalhe(CDS, 2, 63, cod2018);
    formula(CDS, 62, QStringLiteral("63+"));

    titulo(CDS, 2, 70, QStringLiteral("       ESTADUAIS"));
    detalhe(CDS, 2, 71, cod2018);
    formula(CDS, 70, QStringLiteral("71+"));
    formula(CDS, 61, QStringLiteral("62+70+"));

    CDS.setIndexFieldNames(QStringLiteral("QUADRO;SEQ;RECEITA"));
    if (!CDS.isOpen())
        CDS.open();
    CDS.first();
}
