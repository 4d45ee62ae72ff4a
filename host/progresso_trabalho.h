#pragma once

#include <QString>

// What the long work in progress is doing, for the wait window: set by the threads that do the
// work (a print reading the postings, the bank-account fix-up), read at any moment by the
// window's thread. One piece of work runs at a time.
class ProgressoTrabalho {
public:
    struct Estado {
        QString etapa;       // "Lendo os lançamentos"
        long long feito = 0; // units done in this stage
        long long total = 0; // units the stage has; 0 while unknown
    };

    // Begins a stage: its units done start at 0.
    static void etapa(const QString &descricao, long long total = 0);
    static void defineTotal(long long total);
    static void avanca(long long unidades = 1);
    static Estado estado();
};
