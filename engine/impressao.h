#pragma once

#include "engine/consulta_agrupada.h"
#include "engine/leitura_em_trechos.h"
#include "engine/plano_leitura.h"
#include "platform/db/connection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class ColetaDeFontes;
class LeituraLancamentos;
class LeiturasGuardadas;
class OrigensDasCelulas;

// How a print answers its grouped queries.
enum class CaminhoConsultas {
    // The queries their builders marked run on a reading of the postings (summed once for the
    // print, in a private database); the others, and all of them when the reading cannot be
    // made, on the host's database.
    Passagem,
    // No reading: the host's database, the passes of one row group in one scan of the postings
    // (what the print does when the private database cannot be made).
    Conjunto,
    // The host's database, every query on its own as written: what the tests compare with.
    Referencia,
};

// What the prints cost: statements sent to the host, queries the summed postings answered, and
// why the others went to the host. Counted by a print, or into an object its creator passes in.
struct EstatisticasImpressao {
    long long enviadas = 0;           // statements sent to the host's database
    long long naPassagem = 0;         // queries the reading of the postings answered
    long long comColunaNaoLida = 0;   // marked, but naming a key column the reading left out
    long long foraDasContasLidas = 0; // marked, but summing accounts the reading left out
    long long foraDasDatasLidas = 0;  // marked, but comparing dates the reading did not class
    long long recusadas = 0;          // marked, but refused by the check the tests install
    int leiturasUsadas = 0;           // attachments of the last reading made (0: none made)
    int guardadasUsadas = 0;          // readings answered by kept sums, the postings not read
    int adiadas = 0;                  // of those, answering while the engine's pass confirmed them
    int refeitas = 0; // prints done again because that pass found the postings changed
};

struct OpcoesImpressao {
    CaminhoConsultas caminho = CaminhoConsultas::Passagem;
    OpcoesLeitura leitura;
    // The postings' sums kept between prints (the desktop session's, the batch tool's files):
    // a print's reading is made from them while they are current, and one read is kept there.
    // Null: every print reads the postings.
    std::shared_ptr<LeiturasGuardadas> guardadas;
    // Counts into this object instead of the print's own (it outlives the print).
    EstatisticasImpressao *estatisticas = nullptr;
    // Every grouped query asked is appended here, whether the memory or a database answers it.
    QList<ConsultaAgrupada> *registro = nullptr;
    // The tests' check of a marked query: why its text does not have the form its mark
    // promises (it then goes to the host), empty when it has.
    std::function<QString(const ConsultaAgrupada &)> verificacao;
};

// What a print records of where the amounts of its datasets come from (origem_celulas.h): the
// record in force (null when nobody records), the collection of source rows under way, and how
// the rows read count in the composite cell being built.
struct RastroDeOrigens {
    OrigensDasCelulas *origens = nullptr;
    ColetaDeFontes *coleta = nullptr;
    double fator = 1;
    QStringList destinos;
};

// One print: the grouped queries its generators ask, from where it starts to where it ends,
// with the reading of the postings that answers them, the answers it remembers (statements that
// run other statements ask the same questions again), the path it takes and what it records of
// where each amount came from. Made where the print starts and handed down to every generator
// it runs; a statement run by another one takes part in the other's print.
class Impressao {
public:
    // `plano`: what its reading of the postings is to hold, worked out when the reading is
    // first needed (from the queries of the statements it prints); without it nothing is read
    // and every query goes to the host.
    Impressao(db::Connection &conexao, OpcoesImpressao opcoes = {},
              std::function<PlanoDeLeitura()> plano = {});
    // A print answered from a reading it did not make (made before it and still current); the
    // master tables are copied again for it.
    Impressao(db::Connection &conexao, std::shared_ptr<LeituraLancamentos> leitura,
              OpcoesImpressao opcoes = {});
    ~Impressao();
    Impressao(const Impressao &) = delete;
    Impressao &operator=(const Impressao &) = delete;

    db::QueryResult executa(const ConsultaAgrupada &consulta);
    // The answers of several queries, each as its own query would give it; the passes of one
    // row group go to the host in one scan when no reading answers them (consulta_conjunta.h).
    QList<db::QueryResult> executaConjunto(const QList<ConsultaAgrupada> &consultas);

    // MAX(DATAE) of the postings (QDateTime, or NULL when there is none): from the print's
    // reading when it has one, else asked of the host once in the print.
    QVariant ultimoLancamento();

    // Runs `corpo`, the computing of the print, letting kept sums answer while the engine's
    // pass that confirms them goes on; nothing `corpo` computed may be shown or written before
    // exigeLeituraConfirmada(), which it calls before it does, and which runs at its end. When
    // the pass finds the postings changed (or fails), what was computed is thrown away and
    // `corpo` runs again with a reading made for the postings as they are.
    void comLeituraConfirmada(const std::function<void()> &corpo);
    // Waits for the pass confirming the print's kept sums, if one goes on; when it finds them
    // out of date, unwinds to comLeituraConfirmada (which makes the print again).
    void exigeLeituraConfirmada();
    // Runs `feito` (a file written, something shown) now, or, while kept sums answer before
    // the engine confirmed them, once it does; dropped when the print is made again.
    void quandoConfirmada(std::function<void()> feito);

    // The print changed the host's master tables (the revenue codes rebuilt before Statement 1):
    // the answers remembered and the tables copied for the reading are made again from the host.
    void cadastrosAlterados();

    db::Connection &conexao() { return m_conexao; }
    CaminhoConsultas caminho() const { return m_opcoes.caminho; }
    const EstatisticasImpressao &estatisticas() const { return *m_estatisticas; }
    // The reading the print holds (made by it or given), null when it has none.
    std::shared_ptr<LeituraLancamentos> leitura() const { return m_leitura; }
    // Why the print wanted a reading of the postings and has none, as the user reads it; empty
    // when it has one or wanted none.
    const QString &motivoSemLeitura() const { return m_motivoSemLeitura; }

    // Where the amounts of the datasets filled meanwhile come from; null when nobody records.
    OrigensDasCelulas *origens() const { return m_rastro.origens; }
    RastroDeOrigens &rastro() { return m_rastro; }

private:
    LeituraLancamentos *garanteLeitura(bool comBase);
    db::QueryResult responde(const ConsultaAgrupada &consulta, const QString &sql);
    db::QueryResult consultaHost(const QString &sql, const QVariantList &parametros = {});
    void registra(const ConsultaAgrupada &consulta);
    bool indiceNaConta();

    db::Connection &m_conexao;
    OpcoesImpressao m_opcoes;
    std::function<PlanoDeLeitura()> m_plano;
    std::shared_ptr<LeituraLancamentos> m_leitura;
    bool m_leituraFalhou = false;
    bool m_confirmacaoAdiada = false;   // kept sums may answer before they are confirmed
    bool m_dentroDaConfirmacao = false; // inside comLeituraConfirmada
    QList<std::function<void()>> m_quandoConfirmada;
    QString m_motivoSemLeitura;
    QHash<QString, db::QueryResult> m_respostas;
    std::optional<bool> m_indiceNaConta;
    EstatisticasImpressao m_proprias;
    EstatisticasImpressao *m_estatisticas;
    RastroDeOrigens m_rastro;
};
