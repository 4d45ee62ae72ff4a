#pragma once

#include "tests/support/lancamentos.h"

#include <QDate>
#include <QString>

// Postings of the host in the terms of the statements that other statements read: revenues
// as Statements 1 and 2 see them, expenditure of function 12 as Statement 3 groups it. The
// accounts are those of the 2018 coding, which the earlier coding's filters match as well; only
// the revenue codes differ between the codings.
namespace testsupport {

// Revenue codes of one coding.
struct CodigosReceita {
    QString transferenciaFundeb; // Statement 2, part 2, section 3
    QString aplicacaoFundeb;     // Statement 2, part 2, section 4 (application group 263)
    QString retencaoUniao;       // Statement 1, row 63
    QString retencaoEstado;      // Statement 1, row 71
    QString imposto;             // Statement 1, row 4
    QString transferenciaUniao;  // Statement 1, row 32
    QString transferenciaEstado; // Statement 1, row 41
    QString aplicacaoVinculada;  // Statement 2, part 1, section 2 (application groups 2xx)
};
CodigosReceita Codigos2018();
CodigosReceita CodigosAnteriores(); // fiscal years up to 2017

// Collected (621200000, a credit), and the initial and updated forecast (521110101, a debit).
Lancamento Arrecadacao(const QString &codre, double valor, const QString &fongrupo = {},
                       const QString &vingrupo = {}, const QDate &data = QDate(2019, 3, 10));
Lancamento Previsao(const QString &codre, double valor, const QString &fongrupo = {},
                    const QString &vingrupo = {}, const QDate &data = QDate(2019, 3, 10));
// Retained for FUNDEB (621310100, a debit: Statement 1 gives it negative) and its updated
// forecast (521120101, a credit).
Lancamento Retencao(const QString &codre, double valor, const QDate &data = QDate(2019, 3, 10));
Lancamento PrevisaoRetencao(const QString &codre, double valor,
                            const QDate &data = QDate(2019, 3, 10));

// An expenditure line of function 12, from the posting's own columns.
struct Classificacao {
    int subfuncao;
    QString fongrupo;
    QString vingrupo;
    QString catec;
};
// The updated appropriation (522120101, a debit).
Lancamento Dotacao(const Classificacao &c, double valor, const QDate &data = QDate(2019, 3, 10));
// Expenditure up to a stage: committed only (622130100), committed and liquidated (622130300),
// or committed, liquidated and paid (622130400); a credit.
enum class Fase { Empenhado, Liquidado, Pago };
Lancamento Despesa(const Classificacao &c, Fase fase, double valor,
                   const QDate &data = QDate(2019, 3, 10));

// The money of a resource as Statement 4's part 2 reads it (credits less debits): of the year's
// sources (821110100, section 6) or of earlier years' (821110200, section 7). An entry type up to
// 3 is the opening balance, 4 to 32 the movement; a positive amount is a credit, a negative one a
// debit. Without a link code the statement shows '000'.
enum class Exercicio { Atual, Anteriores };
Lancamento SaldoRecurso(Exercicio exercicio, const QString &fongrupo, const QString &vingrupo,
                        const QString &vincodigo, double valor, int ie = 1,
                        const QDate &data = QDate(2019, 1, 2));

} // namespace testsupport
