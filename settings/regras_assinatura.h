#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The rules of the signatures window that need no window: the roles a side can be filled
// from, the columns of TABEMPRESA each role reads, and the entity code of an item of the
// entity list.

// The role list: an empty item (index 0, no role), then the five roles; the index is what
// TIPO_ESQUERDA, TIPO_CENTRO and TIPO_DIREITA store.
QStringList PapeisAssinatura();

struct ColunasPapel {
    QString nome;
    QString cargo;
    QString cpf;
};
// The TABEMPRESA columns of a role's name, post and CPF; nothing for a text that is no role.
std::optional<ColunasPapel> ColunasDoPapel(const QString &papel);

// The entity code of an item "7 - NAME" as COD_EMPRESA stores it: the first two characters
// when the second is not a blank, else the first; their digits, as an integer text ("07"
// gives "7", no digits give "0"). Codes of three or more digits are not provided for.
QString CodigoEmpresaDoItem(const QString &item);
