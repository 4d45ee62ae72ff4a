#pragma once

#include "platform/report/band.h"
#include "platform/report/field_item.h"
#include "platform/report/label_item.h"
#include "platform/report/line_item.h"
#include "platform/report/report.h"
#include "platform/report/subreport_item.h"
#include "platform/report/sum_item.h"

#include <QList>
#include <QRectF>
#include <QString>

// The report pieces of the application statements (5, 5.1 and 6), printed landscape.

// Texts and rules in the printer font at 8 points: captions in bold, fields and look-ahead
// sums with a display format, thin rules and heavy ones.
constexpr double kLinhaAplicacao = 4; // height of a text line
rpt::LabelItem &RotuloAplicacao(rpt::Band &banda, const QString &nome, const QRectF &r,
                                const QString &legenda, Qt::Alignment al = Qt::AlignLeft);
rpt::FieldItem &CampoAplicacao(rpt::Band &banda, const QString &nome, const QRectF &r,
                               const QString &campo, bool negrito, Qt::Alignment al = Qt::AlignLeft,
                               const QString &formato = {});
rpt::SumItem &SomaAplicacao(rpt::Band &banda, const QString &nome, const QRectF &r,
                            const QString &campo, const QString &formato);
rpt::LineItem &ReguaAplicacao(rpt::Band &banda, const QString &nome, double y, double largura,
                              bool grossa = false);

// Two sub-reports side by side in the header of the QUADRO group, each half of the body's
// width less a gap: the parts that statements 5, 6 and 9 print above their main table.
double MeiaLarguraAplicacao(double larguraMm);
struct LadoALado {
    rpt::Band *cabecalho = nullptr;
    rpt::SubReportItem *esquerda = nullptr;
    rpt::SubReportItem *direita = nullptr;
};
LadoALado SubRelatoriosLadoALado(rpt::Report &relatorio, const QString &esquerda,
                                 const QString &direita);

// The result block that Statements 5 and 6 print beside their revenues (the ORDEM, GRUPO,
// COLUNA1, COLUNA2, VALOR1, VALOR2 rows of their part B), `largura` wide: the block's title over
// a heavy rule in its group header (named `cabecalho`), then each row's two captions, each over
// its amount, in a detail band `alturaDetalhe` high. The other items and bands are named with
// `sufixo` ("Q5B"); returns the group, for a footer of its own.
rpt::Group &BlocoApuracao(rpt::Report &relatorio, double largura, const QString &sufixo,
                          const QString &cabecalho, double alturaDetalhe);

// The column captions of the expenditure table: the header of a group of their own over the
// whole statement (under the parts printed above the table), printed again at the top of every
// page the table continues on.
rpt::Band &CabecalhoColunasRepetido(rpt::Report &relatorio);

// The expenditure table: a title column, then four amounts (appropriation, committed,
// liquidated, paid), each followed by its percentage.
class ColunasAplicacao {
public:
    explicit ColunasAplicacao(double larguraMm);

    QRectF titulo(double y, double altura = kLinhaAplicacao) const;
    // coluna 0..3: DOTACAO, EMPENHADO, LIQUIDADO, PAGO.
    QRectF valor(int coluna, double y, double altura = kLinhaAplicacao) const;
    QRectF percentual(int coluna, double y, double altura = kLinhaAplicacao) const;
    QRectF par(int coluna, double y, double altura = kLinhaAplicacao) const;

    static QString campo(int coluna);

private:
    double m_larguraTitulo;
};

// The captions of the four amount columns ("Dotação Atualizada" over "(para o Exercício)"...),
// each over its "Valor" and "%", from y down; returns the height they take.
double CabecalhoAplicacao(rpt::Band &banda, const ColunasAplicacao &colunas, double y);

// The eight amount items of a line: the row's fields (detail) or the look-ahead sums of the
// band's group (group headers). Money prints with its sign, percentages as "0.00 %".
struct ItensAplicacao {
    QList<rpt::Item *> todos;
    QList<rpt::Item *> dotacao; // DOTACAO and DOTACAO_PER
};
ItensAplicacao ValoresAplicacaoNaBanda(rpt::Band &banda, const ColunasAplicacao &colunas, double y,
                                       bool somas, bool negrito);
