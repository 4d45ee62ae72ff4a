// Every input kept in the fuzzing corpus (the seeds and each input that once crashed a
// reader) is fed again to its harness: the suite stops a fixed fault from coming back.
#include "tests/fuzz/alvos/alvos_fuzz.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kCorpus = QStringLiteral(ENSINO_SOURCE_DIR "/tests/fuzz/corpus");

class CorpusFuzz : public testing::TestWithParam<const char *> {};

} // namespace

TEST_P(CorpusFuzz, EveryKeptInputRunsThroughItsHarness) {
    const fuzz::Alvo *alvo = fuzz::ProcuraAlvo(QString::fromLatin1(GetParam()));
    ASSERT_NE(alvo, nullptr);
    const QDir pasta(kCorpus + QLatin1Char('/') + QString::fromLatin1(GetParam()));
    const QStringList arquivos = pasta.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(arquivos.isEmpty()) << "no corpus in " << pasta.path().toStdString();
    for (const QString &nome : arquivos) {
        SCOPED_TRACE(nome.toStdString());
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray entrada = f.readAll();
        alvo->roda(reinterpret_cast<const uint8_t *>(entrada.constData()),
                   static_cast<size_t>(entrada.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Alvos, CorpusFuzz,
                         testing::Values("pacote_binario", "pacote_xml", "expressao_filtro",
                                         "arquivo_configuracao", "documento_assinatura"));
