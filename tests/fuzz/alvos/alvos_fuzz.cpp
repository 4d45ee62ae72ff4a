#include "tests/fuzz/alvos/alvos_fuzz.h"

#include "host/assinatura_cds.h"
#include "host/host_settings.h"
#include "host/ini_com_valor.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_packet_binary.h"
#include "platform/dataset/data_packet_xml.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/filter_expression.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// A broken invariant is a fault like a crash: it stops the run where it happened.
#define ALVO_EXIGE(condicao)                                                                       \
    do {                                                                                           \
        if (!(condicao)) {                                                                         \
            std::fprintf(stderr, "invariante violada: %s (%s:%d)\n", #condicao, __FILE__,          \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

namespace {

QByteArray bytes(const uint8_t *dados, size_t tamanho) {
    return QByteArray(reinterpret_cast<const char *>(dados), static_cast<qsizetype>(tamanho));
}

// Every value of every row, as the reports and the exports read them.
void percorre(ds::ClientDataSet &cds) {
    if (!cds.isOpen())
        return;
    for (cds.first(); !cds.eof(); cds.next()) {
        for (const ds::FieldDef &f : cds.fieldDefs()) {
            cds.value(f.name);
            cds.asString(f.name);
        }
    }
}

// What a packet holds must come back the same through the binary form it is saved in.
void confereIdaEVolta(const ds::DataPacket &pacote) {
    const QByteArray escrito = ds::DataPacketBinary::write(pacote);
    const ds::DataPacket lido = ds::DataPacketBinary::read(escrito);
    ALVO_EXIGE(lido.fields.size() == pacote.fields.size());
    ALVO_EXIGE(lido.rows.size() == pacote.rows.size());
    ALVO_EXIGE(ds::DataPacketBinary::write(lido) == escrito);
}

void pacoteBinario(const uint8_t *dados, size_t tamanho) {
    ds::DataPacket pacote;
    try {
        pacote = ds::DataPacketBinary::read(bytes(dados, tamanho));
    } catch (const ds::DataSetError &) {
        return;
    }
    confereIdaEVolta(pacote);
    ds::ClientDataSet cds;
    try {
        cds.loadFromBinary(bytes(dados, tamanho));
    } catch (const ds::DataSetError &) {
        return;
    }
    percorre(cds);
}

void pacoteXml(const uint8_t *dados, size_t tamanho) {
    ds::DataPacket pacote;
    try {
        pacote = ds::DataPacketXml::read(bytes(dados, tamanho));
    } catch (const ds::DataSetError &) {
        return;
    }
    confereIdaEVolta(pacote);
    // Written again as XML, it reads back with the same shape.
    try {
        const ds::DataPacket denovo = ds::DataPacketXml::read(ds::DataPacketXml::write(pacote));
        ALVO_EXIGE(denovo.fields.size() == pacote.fields.size());
        ALVO_EXIGE(denovo.rows.size() == pacote.rows.size());
    } catch (const ds::DataSetError &) {
        // A field the XML form cannot carry is refused when read again, not lost.
    }
}

void expressaoFiltro(const uint8_t *dados, size_t tamanho) {
    const QString texto = QString::fromUtf8(bytes(dados, tamanho));
    try {
        ds::FilterExpression e = ds::FilterExpression::parse(texto);
        // Every name is a column of its own: text, then number, then date, round and round.
        const QStringList nomes = e.fieldNames();
        e.bind([&](const QString &nome) -> std::optional<ds::FilterColumn> {
            const int i = static_cast<int>(nomes.indexOf(nome));
            if (i < 0)
                return std::nullopt;
            const ds::FieldType tipos[] = {ds::FieldType::String, ds::FieldType::Float,
                                           ds::FieldType::Integer, ds::FieldType::Date};
            return ds::FilterColumn{i, tipos[i % 4]};
        });
        const QVariant valores[] = {QVariant(), QStringLiteral("3.1.90.11"), 12.5, 3,
                                    QDate(2019, 3, 31)};
        for (const QVariant &v : valores)
            e.evaluate([&](int) { return v; });
    } catch (const ds::DataSetError &) {
    }
}

// The settings file as the programs read it, and the one key this module writes: after the
// write the key reads back as written, and every other key as it was.
void arquivoConfiguracao(const uint8_t *dados, size_t tamanho) {
    static QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("NORV.INI"));
    const QByteArray conteudo = bytes(dados, tamanho);
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(conteudo);
    }
    const HostSettings ini(caminho);
    const QString chaves[][2] = {{QStringLiteral("NORV"), QStringLiteral("Ano")},
                                 {QStringLiteral("NORV"), QStringLiteral("Caminho_Base_Dados")},
                                 {QStringLiteral("NORV"), QStringLiteral("Servidor")},
                                 {QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2")}};
    QString antes[4];
    for (int i = 0; i < 4; ++i)
        antes[i] = ini.value(chaves[i][0], chaves[i][1], QStringLiteral("<nada>"));
    const QByteArray novo = IniComValor(conteudo, "QUELVAR", "QUADRO2", "C");
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(novo);
    }
    const HostSettings depois(caminho);
    ALVO_EXIGE(depois.value(QStringLiteral("QUELVAR"), QStringLiteral("QUADRO2")) ==
               QStringLiteral("C"));
    for (int i = 0; i < 3; ++i)
        ALVO_EXIGE(depois.value(chaves[i][0], chaves[i][1], QStringLiteral("<nada>")) == antes[i]);
}

// The stored signature document as the reports load and filter it.
void documentoAssinatura(const uint8_t *dados, size_t tamanho) {
    ds::ClientDataSet cds(QStringLiteral("CdsAssinatura"));
    CriaCdsAssinatura(cds);
    try {
        cds.loadFromXml(bytes(dados, tamanho));
    } catch (const ds::DataSetError &) {
        return;
    }
    percorre(cds);
    try {
        cds.setFilter(QStringLiteral(" COD_EMPRESA = '7'"));
        cds.setFiltered(true);
        percorre(cds);
    } catch (const ds::DataSetError &) {
        // A document without the entity's column cannot be filtered on it.
    }
    cds.setFiltered(false);
    // Saved again in the form the host's modules read, it loads back with the same rows.
    const QByteArray xml = cds.saveToXml();
    ds::ClientDataSet denovo;
    denovo.loadFromXml(xml);
    ALVO_EXIGE(denovo.recordCount() == cds.recordCount());
}

} // namespace

const std::vector<Alvo> &Alvos() {
    static const std::vector<Alvo> alvos = {
        {"pacote_binario", pacoteBinario},
        {"pacote_xml", pacoteXml},
        {"expressao_filtro", expressaoFiltro},
        {"arquivo_configuracao", arquivoConfiguracao},
        {"documento_assinatura", documentoAssinatura},
    };
    return alvos;
}

const Alvo *ProcuraAlvo(const QString &nome) {
    for (const Alvo &a : Alvos()) {
        if (nome == QLatin1String(a.nome))
            return &a;
    }
    return nullptr;
}

} // namespace fuzz
