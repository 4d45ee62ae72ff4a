#pragma once

#include "engine/relatorio_base.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The ten statements in the order of the statement list, with the report module of each one
// that is built.
// How a statement's parameter window differs from the common one.
struct JanelaQuadro {
    QString cabecalho;   // heading over the controls ("\n" between its lines)
    QString topicoAjuda; // empty: no help button at all
    bool redimensionavel = false; // normal resizable border with the border icons
};

struct InfoQuadro {
    QString id;      // "1" ... "9", "5.1"
    QString caption; // "QUADRO 1"
    QString demonstrativo;
    std::function<std::unique_ptr<TdmRelatorio>()> cria; // empty while not built yet
    JanelaQuadro janela;

    bool disponivel() const { return static_cast<bool>(cria); }
};

const QList<InfoQuadro> &CatalogoQuadros();
// The statement of an id as typed ("5.1" and "51" are the same); nullptr when unknown.
const InfoQuadro *ProcuraQuadro(const QString &id);
