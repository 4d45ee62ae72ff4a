#pragma once

#include <QString>

// The bank-account fix-up that runs before the statement list opens: postings imported with
// the bank account number (CONTA_XML, DVCONTA_XML) but without the host's account code get
// CONTA from the bank-account table DESCON. Both work on the shared data module `dm`.

// True when some posting of a company that is not incorporated still lacks its account code.
bool ContasPendentes();

// Fills the missing account codes, with the companies' journal lock dates cleared meanwhile.
// Everything runs in one transaction: the lock dates always end as they were, and when an
// update fails the ones before it are kept and the error reaches the caller.
void ACERTA_CONTAS_BANCARIA();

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
