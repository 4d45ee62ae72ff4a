// The names the windows offer for a saved report: what it is, its period and its unit, and
// nothing a file system refuses.
#include "engine/nome_arquivo.h"

#include <gtest/gtest.h>

namespace {

TEST(NomeArquivo, ReportPeriodAndUnit) {
    const struct {
        const char *relatorio;
        QDate de;
        QDate ate;
        int unidade;
        const char *nome;
    } casos[] = {
        {"Quadro5", QDate(2019, 10, 1), QDate(2019, 12, 31), 0, "Quadro5_2019-T4_R$1"},
        {"Quadro5.1", QDate(2019, 1, 1), QDate(2019, 3, 31), 1, "Quadro5.1_2019-T1_R$1000"},
        {"Indices", QDate(2020, 1, 1), QDate(2020, 12, 31), 0, "Indices_2020_R$1"},
        // Not a whole quarter: the dates.
        {"Quadro1", QDate(2019, 10, 1), QDate(2019, 11, 15), 0,
         "Quadro1_2019-10-01_a_2019-11-15_R$1"},
        {"Quadro1", QDate(2019, 2, 1), QDate(2019, 4, 30), 0,
         "Quadro1_2019-02-01_a_2019-04-30_R$1"},
        {"Quadro1", QDate(2019, 1, 1), QDate(2020, 3, 31), 0,
         "Quadro1_2019-01-01_a_2020-03-31_R$1"},
        // What Windows refuses in a name becomes a dash.
        {"Quadro 9: A/B?", QDate(2019, 4, 1), QDate(2019, 6, 30), 1,
         "Quadro 9- A-B-_2019-T2_R$1000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NomeArquivoRelatorio(QString::fromUtf8(c.relatorio), c.de, c.ate, c.unidade),
                  QString::fromUtf8(c.nome))
            << c.nome;
    EXPECT_EQ(NomeSeguroParaArquivo(QStringLiteral("a<b>c|d\"e*.. ")),
              QStringLiteral("a-b-c-d-e-"));
}

} // namespace
