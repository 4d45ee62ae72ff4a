#pragma once

#include "engine/leitura_em_trechos.h"
#include "engine/plano_leitura.h"
#include "engine/somas_diarias.h"
#include "platform/db/connection.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <future>
#include <memory>
#include <optional>

// The postings' sums per day (SomasDiarias) kept between prints: in memory for the program's
// run (the desktop session) and in files of the user's cache folder, one per database and set
// of columns and accounts read, for the batch tool's next run. Kept sums answer a print only
// while they are current: the engine's one pass over every posting must give the record
// versions (VersoesLancamentos) every posting had when they were read (SomasDiarias::geral;
// when that is not known, the pass over the postings they read, those of the rows they were
// made from); any insert, update or delete changes those, and the postings are then read again. A
// file is used only when it is the user's own, nobody else may write it, it names this database
// (its file and server, its creation, the definition of CONDIA_TCE, the character set of the
// connection) and this program's format, and its checksum holds.
class LeiturasGuardadas {
public:
    // `pasta`: the folder of the files; empty keeps the sums in memory only.
    explicit LeiturasGuardadas(QString pasta);
    // Waits for the file being written.
    ~LeiturasGuardadas();
    LeiturasGuardadas(const LeiturasGuardadas &) = delete;
    LeiturasGuardadas &operator=(const LeiturasGuardadas &) = delete;
    // The user's cache folder (files::userCacheFolder), empty when there is none.
    static QString pastaDoUsuario();

    enum class Origem { Lida, Memoria, Arquivo };
    struct Atual {
        std::shared_ptr<const SomasDiarias> somas;
        QVariant ultimaData; // MAX(DATAE) of every posting now
        Origem origem = Origem::Lida;
        // Kept sums handed over before the engine's pass confirmed them: the pass, running on
        // an attachment of its own (MAX(DATAE) of every posting when the sums stand, null when
        // they do not); invalid when the sums were confirmed or read.
        std::shared_future<std::optional<QVariant>> confirmacao;
        // Whether the pass found the sums current, with the last date kept with them.
        // Waits for it; throws what the pass threw.
        bool confirmada() const;
    };
    // Sums that cover `plano` (SomasDiarias::cobre) and stand for the postings as they are now:
    // kept ones the engine's pass confirms, else read now (the columns and accounts of `plano`)
    // and kept. With `adiada`, kept sums are handed over at once, the pass going on meanwhile
    // on a second attachment (Atual::confirmacao; when that attachment cannot be made, the
    // pass is waited for as without it). Throws as SomasDiarias does.
    Atual atual(db::Connection &host, const PlanoDeLeitura &plano, const OpcoesLeitura &opcoes,
                bool adiada = false);

    // What names the database of `host` in the kept sums.
    static QString identidade(db::Connection &host);

    // At most this many sums stay in memory, the last used.
    static constexpr int kNaMemoria = 4;
    // Files not used for this many days are removed when another one is written.
    static constexpr int kDiasSemUso = 60;

private:
    struct Guardada {
        QString identidade;
        std::shared_ptr<const SomasDiarias> somas;
        // The pass beside the last print they answered (Atual::confirmacao), if any.
        std::shared_future<std::optional<QVariant>> conferencia;
    };
    QString arquivo(const QString &identidade, const PlanoDeLeitura &forma) const;
    // The file of kept sums for `identidade` that covers `plano` with the fewest bytes; empty
    // when none.
    QString melhorArquivo(const QString &identidade, const PlanoDeLeitura &plano) const;
    void guarda(const QString &identidade, const std::shared_ptr<const SomasDiarias> &somas,
                bool gravaArquivo);
    void esquece(const QString &identidade, const SomasDiarias *somas);
    // Forgets the kept sums the pass beside an earlier print found out of date: they stay so.
    void esqueceSuperadas();
    // Sums read now for `plano`, and kept.
    Atual lida(db::Connection &host, const QString &id, const PlanoDeLeitura &plano,
               const OpcoesLeitura &opcoes);

    QString m_pasta;
    QList<Guardada> m_memoria; // the last used first
    // The file of the sums read last, written while the print goes on.
    std::future<void> m_gravacao;
};
