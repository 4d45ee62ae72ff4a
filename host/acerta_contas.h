#pragma once

#include <QString>

// The bank-account fix-up that runs before the statement list opens: postings imported with
// the bank account number (CONTA_XML, DVCONTA_XML) but without the host's account code get
// CONTA from the bank-account table DESCON. Both work on the shared data module `dm`.

// How many postings of companies that are not incorporated still lack their account code.
long long LancamentosPendentes();
// True when there is any.
bool ContasPendentes();

// What the fix-up changed, as the user is told it.
struct ResultadoAcerto {
    long long lancamentos = 0; // postings that got their account code
    long long contas = 0;      // DESCON accounts that gave it to at least one posting
    long long pendentes = 0;   // postings still without it afterwards
    QString texto() const;     // "16 lançamentos acertados em 3 contas."
};

// Fills the missing account codes, with the companies' journal lock dates cleared meanwhile,
// under the wait window (Interacao::aguarda, which may run it on another thread). Everything
// runs in one transaction: the lock dates always end as they were, and when an update fails
// the ones before it are kept and the error reaches the caller; work cancelled in the wait
// window is rolled back whole.
ResultadoAcerto ACERTA_CONTAS_BANCARIA();

// The account number and check digit that the postings of one DESCON row carry.
struct ContaBancaria {
    QString numero;
    QString digito;
};

// From DESCON's CONTA, CONTA_XML and DV_CONTA_XML (NULL read as empty): the recorded number
// when there is one, else the digits of CONTA before its last character, which is the check
// digit; nothing for an empty CONTA.
ContaBancaria ContaDoDescon(const QString &conta, const QString &contaXml,
                            const QString &dvContaXml);
