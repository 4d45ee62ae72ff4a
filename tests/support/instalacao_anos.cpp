/*
 * Builds year-by-year demo installations in one folder, plus a yearly folder whose database file
 * is only filler bytes, for tests that meet several years and a damaged one.
 */
#include "tests/support/instalacao_anos.h"

#include "demo/demo_data.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace testsupport {

QString CriaInstalacaoTresAnos(const QString &pasta, int lancamentos) {
    QString ini;
    for (const int ano : {2017, 2018, 2019}) {
        demo::DemoOptions o;
        o.ano = ano;
        o.lancamentos = lancamentos;
        // Each call adds its year to the same folder; only the settings file of the last call is
        // kept, so the result names 2019.
        ini = demo::criaInstalacaoDemo(pasta, o);
    }
    return ini;
}

QString PastaDadosDemo(const QString &pasta) {
    return pasta + QStringLiteral("/dados/NORV_8/");
}

void CriaAnoDanificado(const QString &pasta, int ano) {
    const QString folder = PastaDadosDemo(pasta) + QStringLiteral("ARQ") + QString::number(ano);
    QDir().mkpath(folder);
    QFile lixo(folder + QStringLiteral("/NORV") + QString::number(ano) + QStringLiteral(".FDB"));
    // Throws when the file cannot be opened or fewer than the 8192 filler bytes are written.
    if (!lixo.open(QIODevice::WriteOnly) || lixo.write(QByteArray(8192, 'x')) != 8192)
        throw std::runtime_error("cannot write the damaged database");
}

} // namespace testsupport
