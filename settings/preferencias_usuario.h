#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the program remembers for the person who uses it, between windows and sessions: the
// period and unit last printed from each window, the fiscal years last compared, the folder a file
// was last saved in, the preview's zoom and the files it last wrote. They live in Qt's settings in
// the person's own folder ("norv-ensino/preferencias.ini" under the user's configuration folder),
// never in the host's NORV.INI, which the program only reads and writes where the host expects it.
class PreferenciasUsuario {
public:
    struct Periodo {
        int trimestre = 0; // 1 to 4 when a quarter was chosen (its dates follow the fiscal year)
        QDate de;          // the typed dates otherwise
        QDate ate;
        int unidade = 0; // 0: R$1, 1: R$1000
    };
    // `janela` names the window ("Quadro5", "Indices").
    static std::optional<Periodo> periodo(const QString &janela);
    static void definePeriodo(const QString &janela, const Periodo &periodo);

    // The fiscal years last compared from the window named `janela`, ascending; empty when
    // none were.
    static QList<int> anos(const QString &janela);
    static void defineAnos(const QString &janela, const QList<int> &anos);

    // The folder of the last file saved or exported; empty when there is none (or it is gone).
    static QString pasta();
    static void definePasta(const QString &pasta);

    // The preview's zoom (a percentage, 0 for the whole page, -1 for its width).
    static int zoom(int padrao);
    static void defineZoom(int zoom);

    // The files last written from the preview, the newest first (at most kRecentes).
    static QStringList recentes();
    static void acrescentaRecente(const QString &arquivo);
    static constexpr int kRecentes = 6;
};
