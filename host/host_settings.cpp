#include "host/host_settings.h"

#include "host/caminho_nativo.h"
#include "host/ensino_error.h"
#include "host/ini_com_valor.h"
#include "host/pasta_configuracao.h"
#include "platform/text/win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The file's bytes are taken as they are; this code decodes them from code page 1252.
// Debian's header keeps the template bodies behind SI_IMPLEMENTATION; compiling them here
// spares the program the shared library and the ICU it drags along.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace {

const QString nomeNorv = QStringLiteral("NORV.INI");

bool temQuebraDeLinha(const QString &texto) {
    return texto.contains(QLatin1Char('\r')) || texto.contains(QLatin1Char('\n'));
}

} // namespace

struct HostSettings::Dados {
    QString path;
    bool exists = false;
    CSimpleIniA ini; // ignores the case of names; CSimpleIniCaseA would not

    void le() {
        ini.Reset();
        QFile arquivo(CaminhoNativo(path));
        exists = arquivo.exists();
        if (!arquivo.open(QIODevice::ReadOnly))
            return;
        QByteArray bytes = arquivo.readAll();
        // The reader would stop at a NUL byte (a damaged file) and miss every key after it,
        // the ones this module writes among them: a NUL reads as a blank, as the writer
        // (IniComValor) takes it.
        bytes.replace('\0', ' ');
        ini.LoadData(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
};

HostSettings::HostSettings(const QString &hostPath) : d(std::make_unique<Dados>()) {
    d->path = hostPath;
    d->le();
}

HostSettings::~HostSettings() = default;
HostSettings::HostSettings(HostSettings &&) noexcept = default;
HostSettings &HostSettings::operator=(HostSettings &&) noexcept = default;

QString HostSettings::caminhoNorv() {
    return PastaConfiguracao(nomeNorv) + nomeNorv;
}

HostSettings HostSettings::norv() {
    return HostSettings(caminhoNorv());
}

QString HostSettings::path() const {
    return d->path;
}

bool HostSettings::exists() const {
    return d->exists;
}

QString HostSettings::value(const QString &section, const QString &key,
                            const QString &defaultValue) const {
    const char *valor = d->ini.GetValue(txt::encodeWin1252(section).constData(),
                                        txt::encodeWin1252(key).constData(), nullptr);
    return valor ? txt::decodeWin1252(QByteArray(valor)) : defaultValue;
}

void HostSettings::setValue(const QString &section, const QString &key, const QString &value) {
    if (temQuebraDeLinha(section) || temQuebraDeLinha(key) || temQuebraDeLinha(value))
        throw EnsinoError(QStringLiteral("Valor inválido para o arquivo de configuração: ") %
                          section % QLatin1Char('/') % key);

    // The file is read again here: the host may have changed it since this object read it.
    const QString nativo = CaminhoNativo(d->path);
    QByteArray atual;
    QFile origem(nativo);
    if (origem.exists()) {
        if (!origem.open(QIODevice::ReadOnly))
            throw EnsinoError(QStringLiteral("Não é possível ler o arquivo de configuração: ") %
                              d->path);
        atual = origem.readAll();
        origem.close();
    }

    const QByteArray novo = IniComValor(atual, txt::encodeWin1252(section), txt::encodeWin1252(key),
                                        txt::encodeWin1252(value));
    QSaveFile destino(nativo);
    // A folder where no temporary file can be made still lets the file itself be rewritten.
    destino.setDirectWriteFallback(true);
    if (!destino.open(QIODevice::WriteOnly) || destino.write(novo) != novo.size() ||
        !destino.commit())
        throw EnsinoError(QStringLiteral("Não é possível gravar o arquivo de configuração: ") %
                          d->path);
    d->le();
}
