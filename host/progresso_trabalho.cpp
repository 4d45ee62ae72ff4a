/*
 * Keeps the progress of the single running work in process-wide state. The stage text sits under a
 * mutex and the counters are atomics, so avanca from a worker thread takes no lock. etapa and
 * estado both hold the mutex, so a reader never sees a new stage's text with the old stage's
 * counters.
 */
#include "host/progresso_trabalho.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex g_mutex;
QString g_etapa;
std::atomic<long long> g_feito{0};
std::atomic<long long> g_total{0};

} // namespace

void ProgressoTrabalho::etapa(const QString &descricao, long long total) {
    const std::lock_guard trava(g_mutex);
    g_etapa = descricao;
    g_feito = 0;
    g_total = total;
}

void ProgressoTrabalho::defineTotal(long long total) {
    g_total = total;
}

void ProgressoTrabalho::avanca(long long unidades) {
    // Relaxed ordering is enough: the count is only displayed, and it orders no other data.
    g_feito.fetch_add(unidades, std::memory_order_relaxed);
}

ProgressoTrabalho::Estado ProgressoTrabalho::estado() {
    const std::lock_guard trava(g_mutex);
    return {g_etapa, g_feito.load(std::memory_order_relaxed), g_total.load()};
}
