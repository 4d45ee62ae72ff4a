#pragma once

#include "engine/relatorio_base.h"

#include <QString>

#include <functional>
#include <memory>

// How a statement's parameter window differs from the common one.
struct JanelaQuadro {
    QString cabecalho;            // heading over the controls ("\n" between its lines)
    QString topicoAjuda;          // empty: no help button at all
    bool redimensionavel = false; // normal resizable border with the border icons
};

// One statement as the list, its window and the batch tool know it.
struct InfoQuadro {
    QString id;      // "1" ... "9", "5.1"
    QString caption; // "QUADRO 1"
    QString demonstrativo;
    std::function<std::unique_ptr<TdmRelatorio>()> cria; // empty while not built yet
    JanelaQuadro janela;

    bool disponivel() const { return static_cast<bool>(cria); }
};
