/*
 * Reads and writes the user's remembered choices in one INI file in the user's configuration
 * scope, opening a fresh QSettings for each call. Each reader checks what it finds, so a missing
 * or hand-edited entry gives an empty or default value instead of a bad period, year, folder or
 * zoom.
 */
#include "settings/preferencias_usuario.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

// In the person's own configuration folder, whatever the application's name.
QSettings preferencias() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("norv-ensino"),
                     QStringLiteral("preferencias"));
}

// Keys are grouped per window, e.g. janela "Quadro5" and "de" give "periodo/Quadro5/de".
QString chave(const QString &janela, const char *nome) {
    return QStringLiteral("periodo/") + janela + QLatin1Char('/') + QLatin1String(nome);
}

const QString kFormatoData = QStringLiteral("yyyy-MM-dd");

} // namespace

std::optional<PreferenciasUsuario::Periodo> PreferenciasUsuario::periodo(const QString &janela) {
    const QSettings s = preferencias();
    // The unit key marks that a period was saved at all; without it there is nothing to restore.
    if (!s.contains(chave(janela, "unidade")))
        return std::nullopt;
    Periodo p;
    // Any stored unit other than 1 reads as 0.
    p.unidade = s.value(chave(janela, "unidade")).toInt() == 1 ? 1 : 0;
    const int trimestre = s.value(chave(janela, "trimestre")).toInt();
    // A valid quarter wins, and the stored dates are not read.
    if (trimestre >= 1 && trimestre <= 4) {
        p.trimestre = trimestre;
        return p;
    }
    p.de = QDate::fromString(s.value(chave(janela, "de")).toString(), kFormatoData);
    p.ate = QDate::fromString(s.value(chave(janela, "ate")).toString(), kFormatoData);
    // Both dates or neither: one unreadable date clears the pair.
    if (!p.de.isValid() || !p.ate.isValid())
        p.de = p.ate = QDate();
    return p;
}

void PreferenciasUsuario::definePeriodo(const QString &janela, const Periodo &p) {
    QSettings s = preferencias();
    s.setValue(chave(janela, "unidade"), p.unidade);
    s.setValue(chave(janela, "trimestre"), p.trimestre);
    s.setValue(chave(janela, "de"), p.trimestre ? QString() : p.de.toString(kFormatoData));
    s.setValue(chave(janela, "ate"), p.trimestre ? QString() : p.ate.toString(kFormatoData));
}

QList<int> PreferenciasUsuario::anos(const QString &janela) {
    QList<int> anos;
    const QStringList textos =
        preferencias().value(QStringLiteral("anos/") + janela).toString().split(QLatin1Char(','));
    for (const QString &texto : textos) {
        bool ok = false;
        const int ano = texto.trimmed().toInt(&ok);
        // Skips blanks, non-numbers, zero or negative years and repeats, then sorts, so "2021,
        // x,2020,2021" gives 2020 and 2021.
        if (ok && ano > 0 && !anos.contains(ano))
            anos.append(ano);
    }
    std::sort(anos.begin(), anos.end());
    return anos;
}

void PreferenciasUsuario::defineAnos(const QString &janela, const QList<int> &anos) {
    QStringList textos;
    for (const int ano : anos)
        textos.append(QString::number(ano));
    preferencias().setValue(QStringLiteral("anos/") + janela, textos.join(QLatin1Char(',')));
}

QString PreferenciasUsuario::pasta() {
    const QString pasta = preferencias().value(QStringLiteral("arquivos/pasta")).toString();
    // A folder that no longer exists reads as none.
    return !pasta.isEmpty() && QFileInfo(pasta).isDir() ? pasta : QString();
}

void PreferenciasUsuario::definePasta(const QString &pasta) {
    // Stored cleaned, e.g. "/home/x/../y/" as "/home/y".
    preferencias().setValue(QStringLiteral("arquivos/pasta"), QDir::cleanPath(pasta));
}

int PreferenciasUsuario::zoom(int padrao) {
    bool ok = false;
    const int z = preferencias().value(QStringLiteral("visualizacao/zoom")).toInt(&ok);
    // Anything outside -1 to 400, or not a number, gives the caller's default.
    return ok && z >= -1 && z <= 400 ? z : padrao;
}

void PreferenciasUsuario::defineZoom(int zoom) {
    preferencias().setValue(QStringLiteral("visualizacao/zoom"), zoom);
}

QStringList PreferenciasUsuario::recentes() {
    QStringList lista = preferencias().value(QStringLiteral("arquivos/recentes")).toStringList();
    // Empty entries are dropped, and the list is cut to kRecentes even if the file holds more.
    lista.removeAll(QString());
    return lista.mid(0, kRecentes);
}

void PreferenciasUsuario::acrescentaRecente(const QString &arquivo) {
    QStringList lista = recentes();
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    // Removing the same absolute path first moves a file written again to the front instead of
    // listing it twice.
    lista.removeAll(caminho);
    lista.prepend(caminho);
    preferencias().setValue(QStringLiteral("arquivos/recentes"), lista.mid(0, kRecentes));
}
