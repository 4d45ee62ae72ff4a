/*
 * Lists the numbered statements, each with its id, the caption "QUADRO " plus the id, its
 * statement title, a factory for its report module and its window's data (title and help topic).
 * CatalogoQuadros and the two index entries are built once on first use and kept for the program's
 * life, so the pointers and references handed out stay valid. ProcuraQuadro finds a numbered
 * statement by its id.
 */
#include "statements/catalogo_quadros.h"

#include "host/base_calculo.h"

#include "statements/indices/dm_evolucao.h"
#include "statements/indices/dm_indices.h"
#include "statements/quadro1/dm_quadro1.h"
#include "statements/quadro2/dm_quadro2.h"
#include "statements/quadro3/dm_quadro3.h"
#include "statements/quadro4/dm_quadro4.h"
#include "statements/quadro5/dm_quadro5.h"
#include "statements/quadro51/dm_quadro51.h"
#include "statements/quadro6/dm_quadro6.h"
#include "statements/quadro7/dm_quadro7.h"
#include "statements/quadro8/dm_quadro8.h"
#include "statements/quadro9/dm_quadro9.h"

namespace {

// Each call of the returned function makes a new module, owned by the caller.
template <class T> std::function<std::unique_ptr<TdmRelatorio>()> modulo() {
    return [] { return std::unique_ptr<TdmRelatorio>(new T()); };
}

// The caption is "QUADRO " followed by the id, e.g. "5.1" gives "QUADRO 5.1"; an entry given no
// factory or window data gets empty ones.
InfoQuadro quadro(const char *id, const char *demonstrativo,
                  std::function<std::unique_ptr<TdmRelatorio>()> cria = {},
                  JanelaQuadro janela = {}) {
    const QString i = QString::fromUtf8(id);
    return {i, QStringLiteral("QUADRO ") + i, QString::fromUtf8(demonstrativo), std::move(cria),
            std::move(janela)};
}

} // namespace

const QList<InfoQuadro> &CatalogoQuadros() {
    // A function-local static, built on the first call; the order here is the order of the list.
    static const QList<InfoQuadro> catalogo = {
        quadro("1", "RECEITAS DE IMPOSTOS", modulo<TdmQuadro1>(),
               {QStringLiteral("Receitas de Impostos\nBase de Cálculo para Aplicação no Ensino"),
                QStringLiteral("::/IDH_Topic2130.htm")}),
        quadro("2", "RECEITAS VINCULADAS",
               [] {
                   // The forecast basis the window (or the batch tool) read from the settings.
                   auto m = std::make_unique<TdmQuadro2>();
                   // Unlike the others, statement 2's module takes the calculation basis at
                   // creation, so it gets BaseCalculoQuadro2 as it stands when the module is made,
                   // not when the catalogue is built.
                   m->baseCalculo = BaseCalculoQuadro2;
                   return std::unique_ptr<TdmRelatorio>(std::move(m));
               },
               {QStringLiteral("Relatório das Receitas Vinculadas de Educação"),
                QStringLiteral("::/IDH_Topic10.htm")}),
        quadro(
            "3", "DESPESAS ORÇAMENTÁRIAS", modulo<TdmQuadro3>(),
            {QStringLiteral(
                 "Despesas com Educação\nDespesas Orçamentárias com Recursos Próprios, Vinculados, "
                 "FUNDEF e FUNDEB\ndo Exercício e de Exercícios Anteriores"),
             QStringLiteral("::/IDH_Topic20.htm")}),
        quadro("4", "MOVIMENTAÇÃO FINANCEIRA DA EDUCAÇÃO", modulo<TdmQuadro4>(),
               {QStringLiteral("Movimentação Financeira da Educação"),
                QStringLiteral("::/IDH_Topic30.htm")}),
        quadro("5", "APLICAÇÕES COM RECURSOS DO FUNDEB", modulo<TdmQuadro5>(),
               {QStringLiteral("Aplicações com Recursos do FUNDEB"),
                QStringLiteral("::/IDH_Topic40.htm"), true}),
        quadro("5.1", "DESPESAS COM RECURSOS DO FUNDEF", modulo<TdmQuadro51>(),
               {QStringLiteral("Aplicações com Recursos do FUNDEF\nSaldo de Exercícios Anteriores"),
                QStringLiteral("::/IDH_Topic50.htm"), true}),
        quadro("6", "APLICAÇÕES COM RECURSOS PRÓPRIOS", modulo<TdmQuadro6>(),
               {QStringLiteral("Aplicação dos Recursos Próprios em Ensino"),
                QStringLiteral("::/IDH_Topic60.htm"), true}),
        quadro("7", "APLICAÇÕES COM RECURSOS VINCULADOS", modulo<TdmQuadro7>(),
               {QStringLiteral("Aplicações com Recursos Vinculados,\nExceto FUNDEB e FUNDEF"),
                QStringLiteral("::/IDH_Topic70.htm"), true}),
        quadro("8", "CÁLCULO ESTIMADO DO REPASSE DECENDIAL", modulo<TdmQuadro8>(),
               {QStringLiteral("Cálculo Estimado do Repasse Decendial no Trimestre"), QString(),
                true}),
        quadro("9", "RESUMO DA APLICAÇÃO EM EDUCAÇÃO", modulo<TdmQuadro9>(),
               {QStringLiteral(
                    "Quadro Resumo da Aplicação em Educação\nReceitas e Aplicações Mínimas"),
                QStringLiteral("::/IDH_Topic80.htm"), true}),
    };
    return catalogo;
}

const InfoQuadro *ProcuraQuadro(const QString &id) {
    QString normal = id.trimmed();
    // "51" is accepted for statement 5.1, so a caller may pass it without the dot; surrounding
    // blanks are ignored too.
    if (normal == QStringLiteral("51"))
        normal = QStringLiteral("5.1");
    for (const InfoQuadro &q : CatalogoQuadros()) {
        // Exact comparison otherwise, so "05" or "5.0" find nothing.
        if (q.id == normal)
            return &q;
    }
    // No match gives a null pointer.
    return nullptr;
}

const InfoQuadro &InfoIndices() {
    // The indices and their evolution are kept apart from the numbered list, so neither
    // CatalogoQuadros nor ProcuraQuadro returns them; each is built once and has no help topic.
    static const InfoQuadro indices{QStringLiteral("indices"),
                                    QStringLiteral("ÍNDICES"),
                                    QStringLiteral("ÍNDICES LEGAIS DA EDUCAÇÃO"),
                                    modulo<TdmIndices>(),
                                    {TdmIndices::titulo(), QString(), true}};
    return indices;
}

const InfoQuadro &InfoEvolucao() {
    // Built like InfoIndices, with the window title taken from TdmEvolucao at the first call.
    static const InfoQuadro evolucao{QStringLiteral("evolucao"),
                                     QStringLiteral("EVOLUÇÃO"),
                                     QStringLiteral("EVOLUÇÃO DOS ÍNDICES LEGAIS"),
                                     modulo<TdmEvolucao>(),
                                     {TdmEvolucao::titulo(), QString(), true}};
    return evolucao;
}
