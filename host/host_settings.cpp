#include "host/host_settings.h"

#include "host/caminho_nativo.h"
#include "host/ensino_error.h"
#include "host/ini_com_valor.h"
#include "platform/text/win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool temQuebraDeLinha(const QString &texto) {
    return texto.contains(QLatin1Char('\r')) || texto.contains(QLatin1Char('\n'));
}

} // namespace

// The file's bytes as they are, read by the rules the writer (IniComValor) follows, so that a
// key this module writes always reads back (found by fuzzing: a general INI reader joined a
// lone "[" with the next header and stopped at a NUL byte); decoded from code page 1252.
struct HostSettings::Dados {
    QString path;
    bool exists = false;
    QByteArray bytes;

    void le() {
        bytes.clear();
        QFile arquivo(CaminhoNativo(path));
        exists = arquivo.exists();
        if (!arquivo.open(QIODevice::ReadOnly))
            return;
        bytes = arquivo.readAll();
    }
};

HostSettings::HostSettings(const QString &hostPath) : d(std::make_unique<Dados>()) {
    d->path = hostPath;
    d->le();
}

HostSettings::~HostSettings() = default;
HostSettings::HostSettings(HostSettings &&) noexcept = default;
HostSettings &HostSettings::operator=(HostSettings &&) noexcept = default;

QString HostSettings::path() const {
    return d->path;
}

bool HostSettings::exists() const {
    return d->exists;
}

QString HostSettings::value(const QString &section, const QString &key,
                            const QString &defaultValue) const {
    const std::optional<QByteArray> valor =
        ValorIni(d->bytes, txt::encodeWin1252(section), txt::encodeWin1252(key));
    return valor ? txt::decodeWin1252(*valor) : defaultValue;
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
