#include "statements/catalogo_quadros.h"

#include "statements/quadro1/dm_quadro1.h"

namespace {

template <class T> std::function<std::unique_ptr<TdmRelatorio>()> modulo() {
    return [] { return std::unique_ptr<TdmRelatorio>(new T()); };
}

} // namespace

const QList<InfoQuadro> &CatalogoQuadros() {
    static const QList<InfoQuadro> catalogo = {
        {QStringLiteral("1"), QStringLiteral("QUADRO 1"), QStringLiteral("RECEITAS DE IMPOSTOS"),
         modulo<TdmQuadro1>(),
         {QStringLiteral("Receitas de Impostos\nBase de Cálculo para Aplicação no Ensino"),
          QStringLiteral("::/IDH_Topic2130.htm")}},
        {QStringLiteral("2"),
         QStringLiteral("QUADRO 2"),
         QStringLiteral("RECEITAS VINCULADAS"),
         {}},
        {QStringLiteral("3"),
         QStringLiteral("QUADRO 3"),
         QStringLiteral("DESPESAS ORÇAMENTÁRIAS"),
         {}},
        {QStringLiteral("4"),
         QStringLiteral("QUADRO 4"),
         QStringLiteral("MOVIMENTAÇÃO FINANCEIRA DA EDUCAÇÃO"),
         {}},
        {QStringLiteral("5"),
         QStringLiteral("QUADRO 5"),
         QStringLiteral("APLICAÇÕES COM RECURSOS DO FUNDEB"),
         {}},
        {QStringLiteral("5.1"),
         QStringLiteral("QUADRO 5.1"),
         QStringLiteral("DESPESAS COM RECURSOS DO FUNDEF"),
         {}},
        {QStringLiteral("6"),
         QStringLiteral("QUADRO 6"),
         QStringLiteral("APLICAÇÕES COM RECURSOS PRÓPRIOS"),
         {}},
        {QStringLiteral("7"),
         QStringLiteral("QUADRO 7"),
         QStringLiteral("APLICAÇÕES COM RECURSOS VINCULADOS"),
         {}},
        {QStringLiteral("8"),
         QStringLiteral("QUADRO 8"),
         QStringLiteral("CÁLCULO ESTIMADO DO REPASSE DECENDIAL"),
         {}},
        {QStringLiteral("9"),
         QStringLiteral("QUADRO 9"),
         QStringLiteral("RESUMO DA APLICAÇÃO EM EDUCAÇÃO"),
         {}},
    };
    return catalogo;
}

const InfoQuadro *ProcuraQuadro(const QString &id) {
    QString normal = id.trimmed();
    if (normal == QStringLiteral("51"))
        normal = QStringLiteral("5.1");
    for (const InfoQuadro &q : CatalogoQuadros()) {
        if (q.id == normal)
            return &q;
    }
    return nullptr;
}
