#include "engine/leituras_guardadas.h"

#include "host/progresso_trabalho.h"
#include "platform/db/db_error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_error.h"
#include "platform/files/private_folder.h"
#include "platform/process/termination_request.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>

namespace {

const QString kPrefixo = QStringLiteral("somas-");
const QString kSufixo = QStringLiteral(".bin");

QString resumoDe(const QString &texto) {
    return QString::fromLatin1(
        QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

// The key columns of a plan as bits of PlanoDeLeitura::colunasChave(), in hexadecimal.
QString mascaraDasColunas(const QStringList &colunas) {
    const QStringList &todas = PlanoDeLeitura::colunasChave();
    unsigned mascara = 0;
    for (qsizetype k = 0; k < todas.size(); ++k)
        if (colunas.contains(todas[k]))
            mascara |= 1u << k;
    return QString::number(mascara, 16).rightJustified(4, QLatin1Char('0'));
}

// The plan a file's name says it holds (no dates): "somas-ID-MASK-CONTAS.bin".
std::optional<PlanoDeLeitura> formaDoNome(const QString &nome) {
    const QStringList partes = nome.chopped(kSufixo.size()).split(QLatin1Char('-'));
    if (partes.size() != 4)
        return std::nullopt;
    bool ok = false;
    const unsigned mascara = partes[2].toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    PlanoDeLeitura forma;
    const QStringList &todas = PlanoDeLeitura::colunasChave();
    for (qsizetype k = 0; k < todas.size(); ++k)
        if (mascara & (1u << k))
            forma.colunas.append(todas[k]);
    if (partes[3] != QStringLiteral("todas"))
        forma.contas = partes[3].split(QLatin1Char('_'));
    // Prefixes of digits only, as the readings write them.
    for (const QString &conta : std::as_const(forma.contas))
        if (conta.isEmpty() || !std::all_of(conta.begin(), conta.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            }))
            return std::nullopt;
    return forma;
}

using Somas = std::shared_ptr<const SomasDiarias>;

// Whether `somas` still stand for the postings, by the engine's pass on `host`, and MAX(DATAE)
// of every posting when they do: with every posting's state known with the sums, the pass over
// every posting (`gerais`, when made already); else the pass over the postings the sums read.
std::optional<QVariant> confere(db::Connection &host, const SomasDiarias &somas,
                                std::optional<VersoesLancamentos> gerais = std::nullopt) {
    if (const std::optional<SomasDiarias::Estado> geral = somas.geral()) {
        if (!gerais)
            gerais = SomasDiarias::versoesGerais(host);
        if (*gerais == geral->versoes)
            return geral->ultimaData;
        return std::nullopt;
    }
    const SomasDiarias::Estado agora = somas.estadoAtual(host);
    if (agora.versoes == somas.versoes())
        return agora.ultimaData;
    return std::nullopt;
}

// The engine's pass on an attachment of its own while the print goes on: over every posting at
// once, then against the sums `somas` gives (none: not confirmed); invalid when that attachment
// cannot be made (a server limiting them).
std::shared_future<std::optional<QVariant>> confirmacaoAdiada(db::Connection &host,
                                                              std::shared_future<Somas> somas) {
    auto propria = std::make_unique<db::Connection>();
    try {
        propria->open(host.params());
    } catch (const db::DbError &e) {
        if (e.cancelled() || e.connectionLost())
            throw;
        return {};
    }
    const proc::TerminationSignalsKeptAway semSinais;
    return std::async(std::launch::async,
                      [propria = std::move(propria), somas]() -> std::optional<QVariant> {
                          const VersoesLancamentos gerais = SomasDiarias::versoesGerais(*propria);
                          const Somas s = somas.get();
                          if (!s)
                              return std::nullopt;
                          return confere(*propria, *s, gerais);
                      })
        .share();
}

// The sums a file holds when it is the user's own and its checksum, format and database hold.
std::shared_ptr<const SomasDiarias> somasDoArquivo(const QString &caminho, const QString &id) {
    QFile f(caminho);
    if (files::privateFileProblem(caminho).isEmpty() && f.open(QIODevice::ReadOnly))
        return SomasDiarias::de(f.readAll(), id);
    return {};
}

// In use: not among those left unused for long.
void marcaEmUso(const QString &caminho) {
    QFile f(caminho);
    if (f.open(QIODevice::ReadOnly))
        f.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

} // namespace

bool LeiturasGuardadas::Atual::confirmada() const {
    if (!confirmacao.valid())
        return true;
    const std::optional<QVariant> agora = confirmacao.get();
    return agora && *agora == ultimaData;
}

LeiturasGuardadas::LeiturasGuardadas(QString pasta) : m_pasta(std::move(pasta)) {}

LeiturasGuardadas::~LeiturasGuardadas() {
    if (m_gravacao.valid())
        m_gravacao.wait();
}

QString LeiturasGuardadas::pastaDoUsuario() {
    return files::userCacheFolder();
}

QString LeiturasGuardadas::identidade(db::Connection &host) {
    // The database's creation changes with a restore; the definition of CONDIA_TCE (its
    // format number and each column's type, character set and collation) with any change of
    // the table or its domains; the connection's character set changes the texts read.
    const db::QueryResult r = host.query(QStringLiteral(
        "SELECT M.MON$CREATION_DATE, R.RDB$FORMAT, RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, "
        "F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, F.RDB$CHARACTER_SET_ID, "
        "COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID) "
        "FROM MON$DATABASE M CROSS JOIN RDB$RELATIONS R "
        "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE R.RDB$RELATION_NAME = 'CONDIA_TCE' ORDER BY RF.RDB$FIELD_NAME"));
    const db::ConnectionParams &p = host.params();
    QStringList partes = {p.database, p.user.toUpper(), p.charset};
    for (const QVariantList &linha : r.rows) {
        QStringList valores;
        for (const QVariant &v : linha)
            valores << (v.metaType().id() == QMetaType::QDateTime
                            ? v.toDateTime().toString(Qt::ISODateWithMs)
                            : v.toString().trimmed());
        partes << valores.join(QLatin1Char(';'));
    }
    return partes.join(QLatin1Char('\n'));
}

QString LeiturasGuardadas::arquivo(const QString &identidade, const PlanoDeLeitura &forma) const {
    return m_pasta + QLatin1Char('/') + kPrefixo + resumoDe(identidade) + QLatin1Char('-') +
           mascaraDasColunas(forma.colunas) + QLatin1Char('-') +
           (forma.contas.isEmpty() ? QStringLiteral("todas")
                                   : forma.contas.join(QLatin1Char('_'))) +
           kSufixo;
}

QString LeiturasGuardadas::melhorArquivo(const QString &identidade,
                                         const PlanoDeLeitura &plano) const {
    if (m_pasta.isEmpty())
        return {};
    const QFileInfoList arquivos = QDir(m_pasta).entryInfoList(
        {kPrefixo + resumoDe(identidade) + QStringLiteral("-*") + kSufixo},
        QDir::Files | QDir::System | QDir::Hidden, QDir::Size);
    // Sorted by size, largest first.
    for (auto it = arquivos.crbegin(); it != arquivos.crend(); ++it) {
        const std::optional<PlanoDeLeitura> forma = formaDoNome(it->fileName());
        if (forma && SomasDiarias::cobre(*forma, plano))
            return it->filePath();
    }
    return {};
}

void LeiturasGuardadas::guarda(const QString &identidade,
                               const std::shared_ptr<const SomasDiarias> &somas,
                               bool gravaArquivo) {
    // Sums the new ones cover are of no more use.
    m_memoria.removeIf([&](const Guardada &g) {
        return g.somas != somas && g.identidade == identidade &&
               SomasDiarias::cobre(somas->forma(), g.somas->forma());
    });
    m_memoria.removeIf([&](const Guardada &g) { return g.somas == somas; });
    m_memoria.prepend({identidade, somas});
    while (m_memoria.size() > kNaMemoria)
        m_memoria.removeLast();
    if (!gravaArquivo || m_pasta.isEmpty() || !files::privateFolderProblem(m_pasta).isEmpty())
        return;
    if (m_gravacao.valid())
        m_gravacao.wait();
    const QString destino = arquivo(identidade, somas->forma());
    const QFileInfoList arquivos = QDir(m_pasta).entryInfoList(
        {kPrefixo + resumoDe(identidade) + QStringLiteral("-*") + kSufixo}, QDir::Files);
    for (const QFileInfo &f : arquivos) {
        const std::optional<PlanoDeLeitura> forma = formaDoNome(f.fileName());
        if (f.filePath() != destino && forma && SomasDiarias::cobre(somas->forma(), *forma))
            QFile::remove(f.filePath());
    }
    // Written while the print goes on (about 50 ms for a year of a million postings).
    const proc::TerminationSignalsKeptAway semSinais;
    m_gravacao = std::async(std::launch::async, [pasta = m_pasta, destino, somas, identidade] {
        // Sums of databases not printed for a long time (a year gone by, a database moved away).
        const QDateTime antigo = QDateTime::currentDateTimeUtc().addDays(-kDiasSemUso);
        for (const QFileInfo &f :
             QDir(pasta).entryInfoList({kPrefixo + QLatin1Char('*') + kSufixo}, QDir::Files))
            if (f.lastModified().toUTC() < antigo)
                QFile::remove(f.filePath());
        const QByteArray bytes = somas->grava(identidade);
        if (bytes.isEmpty())
            return;
        try {
            files::writeAtomically(destino, bytes);
        } catch (const files::FileError &) {
            // Not kept: the next print reads the postings again, nothing else is lost.
        }
    });
}

void LeiturasGuardadas::esquece(const QString &identidade, const SomasDiarias *somas) {
    m_memoria.removeIf([&](const Guardada &g) { return g.somas.get() == somas; });
    if (!m_pasta.isEmpty())
        QFile::remove(arquivo(identidade, somas->forma()));
}

void LeiturasGuardadas::esqueceSuperadas() {
    QList<Guardada> superadas;
    for (const Guardada &g : std::as_const(m_memoria)) {
        if (!g.conferencia.valid() ||
            g.conferencia.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            continue;
        try {
            if (!g.conferencia.get())
                superadas.append(g);
        } catch (...) {
            // The pass failed: it said nothing of them.
        }
    }
    for (const Guardada &g : std::as_const(superadas))
        esquece(g.identidade, g.somas.get());
}

LeiturasGuardadas::Atual LeiturasGuardadas::atual(db::Connection &host, const PlanoDeLeitura &plano,
                                                  const OpcoesLeitura &opcoes, bool adiada) {
    if (m_gravacao.valid())
        m_gravacao.wait();
    // A print made again because the pass beside it found its sums out of date reads the
    // postings at once, without another pass.
    esqueceSuperadas();
    const QString id = identidade(host);
    Atual atual;
    // The smallest kept sums that cover the plan, from memory, else from their file.
    for (const Guardada &g : std::as_const(m_memoria))
        if (g.identidade == id && g.somas->cobre(plano) &&
            (!atual.somas || g.somas->dias().size() < atual.somas->dias().size())) {
            atual.somas = g.somas;
            atual.origem = Origem::Memoria;
        }
    const QString caminho = atual.somas ? QString() : melhorArquivo(id, plano);
    if (!atual.somas && caminho.isEmpty())
        return lida(host, id, plano, opcoes);
    ProgressoTrabalho::etapa(QStringLiteral("Conferindo os lançamentos"));
    // A file serves when it is the user's own, whole, and the one its own sums name.
    const auto doArquivo = [&] {
        Somas somas = somasDoArquivo(caminho, id);
        if (somas && somas->cobre(plano) && arquivo(id, somas->forma()) == caminho)
            return somas;
        QFile::remove(caminho);
        return Somas();
    };
    const auto usadas = [&](Origem origem) {
        atual.origem = origem;
        if (origem == Origem::Arquivo)
            marcaEmUso(caminho);
        guarda(id, atual.somas, false);
        return atual;
    };

    // The pass starts over every posting at once; the sums (from their file) are given it
    // when read.
    std::promise<Somas> entregues;
    if (adiada)
        atual.confirmacao = confirmacaoAdiada(host, entregues.get_future().share());
    if (atual.confirmacao.valid()) {
        if (!atual.somas)
            atual.somas = doArquivo();
        entregues.set_value(atual.somas);
        if (!atual.somas) {
            atual.confirmacao = {};
            return lida(host, id, plano, opcoes);
        }
        // The last date kept with the sums stands until the pass confirms it.
        atual.ultimaData = atual.somas->ultimaData();
        usadas(caminho.isEmpty() ? Origem::Memoria : Origem::Arquivo);
        m_memoria.front().conferencia = atual.confirmacao;
        return atual;
    }

    std::optional<VersoesLancamentos> gerais;
    if (!atual.somas) {
        // The file is read and checked while the engine passes over every posting.
        auto lido = std::async(std::launch::async, doArquivo);
        try {
            gerais = SomasDiarias::versoesGerais(host);
        } catch (...) {
            lido.wait();
            throw;
        }
        atual.somas = lido.get();
        if (!atual.somas)
            return lida(host, id, plano, opcoes);
    }
    if (const std::optional<QVariant> agora = confere(host, *atual.somas, gerais)) {
        atual.ultimaData = *agora;
        return usadas(caminho.isEmpty() ? Origem::Memoria : Origem::Arquivo);
    }
    esquece(id, atual.somas.get());
    return lida(host, id, plano, opcoes);
}

LeiturasGuardadas::Atual LeiturasGuardadas::lida(db::Connection &host, const QString &id,
                                                 const PlanoDeLeitura &plano,
                                                 const OpcoesLeitura &opcoes) {
    PlanoDeLeitura forma;
    forma.colunas = plano.colunas;
    forma.contas = plano.contas;
    Atual atual;
    atual.somas = std::make_shared<const SomasDiarias>(host, forma, opcoes);
    atual.ultimaData = atual.somas->ultimaData();
    atual.origem = Origem::Lida;
    guarda(id, atual.somas, true);
    return atual;
}
