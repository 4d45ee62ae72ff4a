#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Exit statuses of the batch tool.
enum SaidaCli { kGravado = 0, kErro = 1, kUso = 2, kRecusado = 3 };

// The batch tool's command line:
//   norv-ensino-cli --ini PATH/NORV.INI --quadro Q (--trimestre T | --de DD/MM/AAAA --ate
//   DD/MM/AAAA)
//                   [--unidade 1|1000] [--formato pdf|json|csv|xlsx] [--saida FILE|DIR|-]
//                   [--lancamentos CAMPO@FILTRO]
//   norv-ensino-cli --ini PATH/NORV.INI --quadro evolucao [--ate DD/MM/AAAA] [--unidade ...]
//   norv-ensino-cli --ini PATH/NORV.INI --quadro indices|1|6|9 --anos 2017-2019|2017,2019
//                   [--trimestre T | --de DD/MM --ate DD/MM of one year] [--unidade ...]
struct ArgumentosCli {
    QString ini;
    QStringList quadros; // ids in the catalogue's form ("5.1"); every statement for "todos";
                         // "indices" for the legal minimums
    bool todos = false;
    bool evolucao = false; // "evolucao": the fiscal year month by month, up to --ate if given
    int trimestre = 0;     // 1..4, or 0 when dates are given
    QString de;            // as typed
    QString ate;
    QDate dataDe;
    QDate dataAte;
    int unidade = 1;
    QString formato;     // pdf json csv xlsx
    QString saida;       // file, folder or "-"
    QString lancamentos; // "CAMPO@FILTRO": the postings of one cell instead of the statement
    QList<int> anos;     // --anos: the fiscal years side by side, ascending; empty: one year
};

// Reads the arguments (without the program name); on a usage error returns nothing and sets
// `erro` to the text to show.
std::optional<ArgumentosCli> LeArgumentos(const QStringList &args, QString &erro);

QString UsoCli();

// "2017-2019", "2017,2019" or both ("2015,2017-2019"): the years ascending, each once; nothing
// when the text is not such a list.
std::optional<QList<int>> LeAnos(const QString &texto);
