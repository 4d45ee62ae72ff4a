#include "engine/executor_consultas.h"

#include "engine/agregado_lancamentos.h"
#include "engine/analise_consulta.h"
#include "engine/base_rascunho.h"
#include "host/interacao.h"
#include "host/tdm.h"
#include "platform/db/db_error.h"

#include <QHash>
#include <QRegularExpression>

#include <memory>
#include <stdexcept>
#include <utility>

namespace {
int g_memoriasAbertas = 0;
bool g_literal = false;
int g_leitores = 0;
long long g_enviadas = 0;
long long g_naPassagem = 0;
int g_leiturasUsadas = 0;
long long g_comColunaNaoLida = 0;
long long g_foraDasContas = 0;
QList<ConsultaAgrupada> *g_registro = nullptr;

void registra(const ConsultaAgrupada &consulta) {
    if (g_registro)
        g_registro->append(consulta);
}

db::QueryResult consultaBanco(const QString &sql, const QVariantList &parametros = {}) {
    ++g_enviadas;
    return dm->Conexao.query(sql, parametros);
}
QHash<QString, db::QueryResult> &memoria() {
    static QHash<QString, db::QueryResult> m;
    return m;
}

// The memory's key: the text, and the bound values with their types.
QString chaveMemoria(const QString &sql, const QVariantList &parametros) {
    QString chave = sql;
    for (const QVariant &p : parametros)
        chave += QChar(0) + QString::fromLatin1(p.typeName()) + QLatin1Char(':') + p.toString();
    return chave;
}

// The reading of the postings for the print under way, made when the print first needs it;
// the sums go into the private database at its first query.
struct Passagem {
    QList<QDate> datas;
    QStringList colunas;  // the key columns read
    QStringList naoLidas; // the others
    QStringList contas;   // the account prefixes read (empty: every account)
    QStringList meses;    // as AgregadoLancamentos keeps MES: the months of the dates
    bool falhou = false;
    std::unique_ptr<AgregadoLancamentos> agregado;
    QVariant ultimaData;
    std::unique_ptr<BaseRascunho> base;
};
std::unique_ptr<Passagem> g_passagem;

// Once per print, since it happens once: the figures stay the host's, but the print takes
// many times longer, and the user should know why.
void avisaCaminhoLento(const QString &motivo) {
    interacao().aviso(QStringLiteral("os lançamentos desta impressão são lidos no banco de dados "
                                     "do sistema, consulta a consulta (mais lento), porque a "
                                     "base temporária de cálculo não pôde ser usada: ") +
                      motivo);
}

// The print's reading of the postings (and, with `base`, its private database), made now if it
// is not yet; false when the print has none (no dates, the reference path) or it could not be
// made: its queries then go to the host.
bool garantePassagem(bool base = true) {
    if (g_literal || !g_passagem || g_passagem->falhou)
        return false;
    if (g_passagem->base || (!base && g_passagem->agregado))
        return true;
    try {
        if (!g_passagem->agregado) {
            ++g_enviadas;
            g_passagem->agregado =
                std::make_unique<AgregadoLancamentos>(dm->Conexao, g_passagem->datas, g_leitores,
                                                      g_passagem->colunas, g_passagem->contas);
            g_passagem->ultimaData = g_passagem->agregado->ultimaData();
            g_leiturasUsadas = g_passagem->agregado->leiturasUsadas();
        }
        if (!base)
            return true;
        g_passagem->base = std::make_unique<BaseRascunho>(dm->Conexao, *g_passagem->agregado);
        g_passagem->agregado.reset();
        return true;
    } catch (const db::DbError &e) {
        g_passagem->falhou = true;
        // A program being ended, or a host that went away: that is the print's error too.
        if (e.cancelled() || e.connectionLost())
            throw;
        avisaCaminhoLento(e.message());
    } catch (const std::overflow_error &) {
        // The host's own sums would overflow too: its queries say so.
        g_passagem->falhou = true;
        avisaCaminhoLento(QStringLiteral("uma soma dos lançamentos excede o limite do cálculo"));
    }
    return false;
}

db::QueryResult responde(const QString &sql, const QVariantList &parametros) {
    if (g_passagem && !g_literal && !g_passagem->falhou) {
        const AnaliseConsulta a = analisaConsulta(sql, parametros, BaseRascunho::tabelasCadastro(),
                                                  g_passagem->naoLidas, g_passagem->contas);
        if (a.colunaNaoLida)
            ++g_comColunaNaoLida;
        if (a.contaNaoLida)
            ++g_foraDasContas;
        bool datasDaImpressao = a.suportada;
        for (const QDate &d : a.datas)
            datasDaImpressao = datasDaImpressao && g_passagem->datas.contains(d);
        for (const QString &m : a.meses)
            datasDaImpressao = datasDaImpressao && g_passagem->meses.contains(m);
        if (datasDaImpressao && garantePassagem()) {
            try {
                db::QueryResult r = g_passagem->base->consulta(sql, parametros, a.tabelas);
                ++g_naPassagem;
                return r;
            } catch (const db::DbError &e) {
                if (e.cancelled() || e.connectionLost())
                    throw;
                // An error there (a conversion the host's data makes fail) is asked of the
                // host, whose answer or error is the one the user gets.
            }
        }
    }
    return consultaBanco(sql, parametros);
}
} // namespace

QString ConsultaAgrupada::texto() const {
    return QStringLiteral("SELECT ") + selecao + QStringLiteral(", CAST(") + valor +
           QStringLiteral(" AS NUMERIC(14,2)) AS ") + alias + origem + filtro + agrupamento;
}

ConsultaAgrupada ConsultaAgrupada::deConsultaUnica(const QString &sql, const QString &valor,
                                                   const QString &alias, const QString &literal) {
    const qsizetype de = sql.indexOf(QStringLiteral(" FROM "));
    const qsizetype onde = sql.indexOf(QStringLiteral(" WHERE "));
    ConsultaAgrupada c;
    c.valor = valor;
    c.alias = alias;
    c.origem = sql.mid(de, onde - de) + QLatin1Char(' ');
    c.filtro = sql.mid(onde).replace(QLatin1Char('?'), literal);
    return c;
}

db::QueryResult ExecutorConsultas::executa(const ConsultaAgrupada &consulta) {
    registra(consulta);
    return executa(consulta.texto());
}

db::QueryResult ExecutorConsultas::executa(const QString &sql, const QVariantList &parametros) {
    const QString chave = chaveMemoria(sql, parametros);
    if (g_memoriasAbertas > 0) {
        const auto it = memoria().constFind(chave);
        if (it != memoria().constEnd())
            return *it;
    }
    db::QueryResult resultado = responde(sql, parametros);
    if (g_memoriasAbertas > 0)
        memoria().insert(chave, resultado);
    return resultado;
}

MemoriaDeImpressao::MemoriaDeImpressao() {
    ++g_memoriasAbertas;
}

MemoriaDeImpressao::MemoriaDeImpressao(const QDate &inicio, const QDate &fim,
                                       const QStringList &colunas, const QStringList &contas)
    : MemoriaDeImpressao() {
    // The statements' queries compare DATAE with the period's last day, and Statement 5.1 with
    // 31 January, when the balance brought from the year before is read; the first day is
    // kept as a date of the print too.
    const QList<QDate> datas = {inicio, fim, QDate(fim.year(), 1, 31)};
    if (!g_passagem) {
        g_passagem = std::make_unique<Passagem>();
        g_passagem->datas = datas;
        g_passagem->contas = contas;
        for (const QString &c : AgregadoLancamentos::colunasChave())
            (colunas.isEmpty() || colunas.contains(c) ? g_passagem->colunas : g_passagem->naoLidas)
                .append(c);
        for (const QDate &d : datas)
            g_passagem->meses.append(d.toString(QStringLiteral("MM")));
    }
}

MemoriaDeImpressao::~MemoriaDeImpressao() {
    if (--g_memoriasAbertas == 0) {
        memoria().clear();
        g_passagem.reset();
    }
}

void ExecutorConsultas::defineCaminhoLiteral(bool literal) {
    g_literal = literal;
}

bool ExecutorConsultas::caminhoLiteral() {
    return g_literal;
}

long long ExecutorConsultas::consultasEnviadas() {
    return g_enviadas;
}

void ExecutorConsultas::cadastrosAlterados() {
    memoria().clear();
    if (g_passagem && g_passagem->base)
        g_passagem->base->esqueceCadastros();
}

QVariant ExecutorConsultas::ultimoLancamento() {
    if (garantePassagem(false))
        return g_passagem->ultimaData;
    const db::QueryResult r =
        consultaBanco(QStringLiteral("SELECT MAX(DATAE) AS \"DATA\" FROM CONDIA_TCE"));
    return r.isEmpty() ? QVariant() : r.rows[0][0];
}

long long ExecutorConsultas::consultasNaPassagem() {
    return g_naPassagem;
}

int ExecutorConsultas::leiturasDaUltimaPassagem() {
    return g_leiturasUsadas;
}

long long ExecutorConsultas::consultasComColunaNaoLida() {
    return g_comColunaNaoLida;
}

long long ExecutorConsultas::consultasForaDasContasLidas() {
    return g_foraDasContas;
}

RegistroDeConsultas::RegistroDeConsultas(QList<ConsultaAgrupada> &destino)
    : m_anterior(std::exchange(g_registro, &destino)) {}

RegistroDeConsultas::~RegistroDeConsultas() {
    g_registro = m_anterior;
}

CaminhoDeReferencia::CaminhoDeReferencia(bool literal) : m_anterior(g_literal) {
    g_literal = literal;
}

CaminhoDeReferencia::~CaminhoDeReferencia() {
    g_literal = m_anterior;
}

LeitoresDaPassagem::LeitoresDaPassagem(int leitores)
    : m_anterior(std::exchange(g_leitores, leitores)) {}

LeitoresDaPassagem::~LeitoresDaPassagem() {
    g_leitores = m_anterior;
}

namespace {

const QString kWhere = QStringLiteral(" WHERE ");

// "SUM(P.DEBIT)-SUM(P.CREDI)": sums of plain columns, nothing else nested.
bool somasSimples(const QString &valor) {
    static const QRegularExpression forma(
        QStringLiteral("^\\s*SUM\\([A-Za-z0-9_.]+\\)(\\s*[-+]\\s*SUM\\([A-Za-z0-9_.]+\\))*\\s*$"));
    return forma.match(valor).hasMatch();
}

// Each SUM(x) of the amount sums x over the rows of the condition only; NULL stays NULL, as
// in the query with that condition as its WHERE.
QString somasCondicionais(const QString &valor, const QString &condicao) {
    static const QRegularExpression soma(QStringLiteral("SUM\\(([A-Za-z0-9_.]+)\\)"));
    QString out = valor;
    out.replace(soma, QStringLiteral("SUM(CASE WHEN (") +
                          QString(condicao).replace(QLatin1Char('\\'), QStringLiteral("\\\\")) +
                          QStringLiteral(") THEN \\1 END)"));
    return out;
}

// With an index on the account column the host answers each filter from the index faster than
// one scan answers them all (measured: 6.0 s against 7.8 s for Statement 1 on a million
// postings; without the index 20.8 s against 9.8 s).
bool temIndiceNaConta() {
    static const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON "
                       "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                       "WHERE I.RDB$RELATION_NAME = 'CONDIA_TCE' AND S.RDB$FIELD_NAME = 'BALCO' "
                       "AND S.RDB$FIELD_POSITION = 0 "
                       "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0");
    const db::QueryResult r = ExecutorConsultas::executa(sql);
    return !r.isEmpty() && r.rows[0][0].toLongLong() > 0;
}

bool mesmaForma(const QList<ConsultaAgrupada> &consultas) {
    for (const ConsultaAgrupada &c : consultas) {
        const ConsultaAgrupada &p = consultas.first();
        if (c.selecao != p.selecao || c.origem != p.origem || c.agrupamento != p.agrupamento ||
            !c.filtro.startsWith(kWhere) || !somasSimples(c.valor))
            return false;
    }
    return true;
}

} // namespace

QList<db::QueryResult>
ExecutorConsultas::executaConjunto(const QList<ConsultaAgrupada> &consultas) {
    QList<db::QueryResult> respostas;
    QList<int> pendentes;
    for (const ConsultaAgrupada &c : consultas)
        registra(c);
    // The queries run one by one below are registered already.
    QList<ConsultaAgrupada> *registro = std::exchange(g_registro, nullptr);
    struct Restaura {
        QList<ConsultaAgrupada> *r;
        ~Restaura() { g_registro = r; }
    } restaura{registro};
    for (int i = 0; i < consultas.size(); ++i) {
        respostas.append(db::QueryResult());
        const auto it = g_memoriasAbertas > 0 ? memoria().constFind(consultas[i].texto())
                                              : memoria().constEnd();
        if (it != memoria().constEnd())
            respostas[i] = *it;
        else
            pendentes.append(i);
    }
    QList<ConsultaAgrupada> restantes;
    for (int i : pendentes)
        restantes.append(consultas[i]);
    // With the print's summed postings each query costs next to nothing on its own.
    if (g_literal || restantes.size() < 2 || garantePassagem() || !mesmaForma(restantes) ||
        temIndiceNaConta()) {
        for (int i : pendentes)
            respostas[i] = executa(consultas[i]);
        return respostas;
    }

    const ConsultaAgrupada &modelo = restantes.first();
    QString colunas;
    QStringList uniao;
    for (int k = 0; k < restantes.size(); ++k) {
        const QString condicao = restantes[k].filtro.mid(kWhere.size());
        colunas += QStringLiteral(", CAST(") + somasCondicionais(restantes[k].valor, condicao) +
                   QStringLiteral(" AS NUMERIC(14,2)) AS V") + QString::number(k) +
                   QStringLiteral(", COUNT(CASE WHEN (") + condicao +
                   QStringLiteral(") THEN 1 END) AS N") + QString::number(k);
        uniao.append(QLatin1Char('(') + condicao + QLatin1Char(')'));
    }
    const QString sql = QStringLiteral("SELECT ") + modelo.selecao + colunas + modelo.origem +
                        kWhere + uniao.join(QStringLiteral(" OR ")) + modelo.agrupamento;
    const db::QueryResult conjunto = consultaBanco(sql);

    const int chaves =
        static_cast<int>(conjunto.columns.size()) - 2 * static_cast<int>(restantes.size());
    for (int k = 0; k < restantes.size(); ++k) {
        db::QueryResult r;
        r.columns = conjunto.columns.mid(0, chaves);
        db::Column valor = conjunto.columns[chaves + 2 * k];
        valor.name = restantes[k].alias;
        r.columns.append(valor);
        for (const auto &linha : conjunto.rows) {
            if (linha[chaves + 2 * k + 1].toLongLong() == 0)
                continue; // no row of this filter in the group: its own query has no such group
            QList<QVariant> l = linha.mid(0, chaves);
            l.append(linha[chaves + 2 * k]);
            r.rows.append(l);
        }
        const int i = pendentes[k];
        respostas[i] = r;
        if (g_memoriasAbertas > 0)
            memoria().insert(consultas[i].texto(), r);
    }
    return respostas;
}
