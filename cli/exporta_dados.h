#pragma once

#include "engine/composicao_celula.h"
#include "engine/exporta_tabelas.h"
#include "engine/lancamentos_celula.h"
#include "engine/relatorio_base.h"
#include "statements/comparativo/comparativo_quadros.h"
#include "statements/indices/comparativo_indices.h"
#include "statements/indices/evolucao_indices.h"
#include "statements/indices/indices_legais.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct CabecalhoExportacao {
    QString quadro;
    QString de;
    QString ate;
    int unidade = 1;
};

// {"quadro":"1","de":"01/01/2019","ate":"31/03/2019","unidade":1,"datasets":{"cdsQ1":[{...}]}}:
// rows in the order the report reads them, every field (calculated ones too) by its name.
QByteArray ExportaJson(const CabecalhoExportacao &cabecalho,
                       const QList<DatasetImpresso> &datasets);

// {"quadro":"indices","de":...,"ate":...,"unidade":1,"indices":[{"codigo":"MDE","titulo":"...",
// "minimo":25,"quadro":"9","empenhado":{"percentual":27.31,"situacao":"cumprido","falta":0},
// "liquidado":{...},"pago":{...}}, ...]}; the ten-day transfer has one object under "valor". A
// percentage without a base is null.
QByteArray ExportaJsonIndices(const CabecalhoExportacao &cabecalho,
                              const QList<IndiceLegal> &indices);

// {"quadro":"indices","unidade":1,"anos":[{"exercicio":2017,<the object ExportaJsonIndices
// writes for that year's period>}, ...],"variacoes":[{"de":2017,"para":2018,"indices":[{"codigo":
// "MDE","empenhado":1.25,...}]}, ...],"ausentes":[{"exercicio":2016,"motivo":"..."}]}: the
// change of each percentage from one compared year to the next in percentage points (null
// where either year has no percentage), and the years left out with their reason.
QByteArray ExportaJsonComparativoIndices(const ComparativoIndices &comparativo);

// {"quadro":"1","unidade":1,"anos":[{"exercicio":2017,<the object ExportaJson writes for that
// year's own statement of its period>}, ...],"linhas":[{"linha":1,"parte":"...","titulo":"...",
// "nivel":1,"coluna":"...","valores":[<one per compared year, null where it has none>]}, ...],
// "variacoes":[{"de":2017,"para":2018,"linhas":[{"linha":1,"valor":12.5,"percentual":3.1}, ...]},
// ...],"ausentes":[{"exercicio":2016,"motivo":"..."}]}: the change in the unit and in percent
// (null where there is none).
QByteArray ExportaJsonComparativoQuadro(const ComparativoQuadro &comparativo);

// {"quadro":"evolucao","exercicio":2019,"unidade":1,"meses":[{"de":"01/01/2019","ate":
// "31/01/2019","indices":[<the indicators as ExportaJsonIndices writes them>]}, ...],
// "projecao":[{"codigo":"MDE","titulo":"...","minimo":25,"base_prevista":...,"minimo_anual":...,
// "colunas":{"empenhado":{"aplicado":...,"falta_ate_31_12":...},...},"dotacao":...,
// "dotacao_suficiente":true,"dotacao_falta":0}, ...]}; what rests on the forecast is null
// without one.
QByteArray ExportaJsonEvolucao(const EvolucaoIndices &evolucao);

// {"quadro":"1",...,"campo":"ACUMULADO","linha":"SEQ = 4","total":1234.56,"filtros":[...],
// "datasets":{"lancamentos":[...]}}: the postings of one cell with their total (before the
// unit divides it) and the WHERE of each query part that selected them.
QByteArray ExportaJsonLancamentos(const CabecalhoExportacao &cabecalho, const QString &campo,
                                  const QString &linha, const LancamentosCelula &lista,
                                  ds::ClientDataSet &dados);

// {"quadro":"5",...,"campo":"VALOR2","linha":"ORDEM = 4","composicao":"soma","total":3010,
// "datasets":{"fontes":[{"QUADRO":"QUADRO 2","LINHA":"...","CAMPO":"ACUMULADO","VALOR":...,
// "CONTA_COMO":"+","FORMADO_POR":"lançamentos"}]}}: the cells a composite cell was computed
// from, and their total; a percentage ("composicao":"percentual") lists its numerator and its
// base, and its total is their ratio x 100.
QByteArray ExportaJsonFontes(const CabecalhoExportacao &cabecalho, const QString &campo,
                             const QString &linha, const ComposicaoCelula &composicao,
                             ds::ClientDataSet &fontes);
