#include "engine/executor_consultas.h"

#include "app/tdm.h"

#include <QHash>

namespace {
int g_memoriasAbertas = 0;
QHash<QString, db::QueryResult> &memoria() {
    static QHash<QString, db::QueryResult> m;
    return m;
}
} // namespace

QString ConsultaAgrupada::texto() const {
    return QStringLiteral("SELECT ") + selecao + QStringLiteral(", CAST(") + valor +
           QStringLiteral(" AS NUMERIC(14,2)) AS ") + alias + origem + filtro + agrupamento;
}

db::QueryResult ExecutorConsultas::executa(const ConsultaAgrupada &consulta) {
    return executa(consulta.texto());
}

db::QueryResult ExecutorConsultas::executa(const QString &sql) {
    if (g_memoriasAbertas > 0) {
        const auto it = memoria().constFind(sql);
        if (it != memoria().constEnd())
            return *it;
    }
    db::QueryResult resultado = dm->Conexao.query(sql);
    if (g_memoriasAbertas > 0)
        memoria().insert(sql, resultado);
    return resultado;
}

MemoriaDeImpressao::MemoriaDeImpressao() {
    ++g_memoriasAbertas;
}

MemoriaDeImpressao::~MemoriaDeImpressao() {
    if (--g_memoriasAbertas == 0)
        memoria().clear();
}
