/*
 * Checks two lookups: the entity code read from a list item's leading digits, and the six
 * signature roles with the register columns each one maps to.
 */
#include "settings/regras_assinatura.h"

#include <gtest/gtest.h>

namespace {

// Per the cases, leading zeros drop ("07" gives "7"), at most two digits count ("123" gives "12"),
// reading stops at the first non-digit, and no digit gives "0".
TEST(RegrasAssinatura, EntityCodeOfAListItem) {
    const struct {
        const char *item;
        const char *codigo;
    } casos[] = {
        {"0 - CONSOLIDADO", "0"},
        {"7 - CAMARA", "7"},
        {"07 - CAMARA", "7"},
        {"12 - FUNDO", "12"},
        {"123 - FUNDO", "12"},
        {"1X - ?", "1"},
        {"A - ?", "0"},
        {"", "0"},
        {"9", "9"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CodigoEmpresaDoItem(QString::fromUtf8(c.item)), QString::fromUtf8(c.codigo))
            << c.item;
}

// The role list has an empty first entry. The column lookup gives nothing for an empty role and
// for "contador" in lowercase, though "CONTADOR" works.
TEST(RegrasAssinatura, RolesAndTheirRegisterColumns) {
    const QStringList papeis = PapeisAssinatura();
    ASSERT_EQ(papeis.size(), 6);
    EXPECT_EQ(papeis.at(0), QString());
    const struct {
        int indice;
        const char *papel, *nome, *cargo, *cpf;
    } casos[] = {
        {1, "AUTORIDADE", "NOME_AUTORID", "CARGO_AUTORID", "CPF_AUTORID"},
        {2, "CONTADOR", "NOME_CONT", "CARGO_CONTADOR", "CPF_CONT"},
        {3, "TESOUREIRO", "NOME_TESOU", "CARGO_TESOU", "CPF_TESOU"},
        {4, "AUTORIZADOR DE DESPESA", "NOME_ORDENA", "CARGO_ORDENA", "CPF_ORDENA"},
        {5, "SECRETÁRIO DE FINANÇAS", "NOME_FINAN", "CARGO_FINAN", "CPF_FINAN"},
    };
    for (const auto &c : casos) {
        const QString papel = QString::fromUtf8(c.papel);
        EXPECT_EQ(papeis.at(c.indice), papel);
        const auto colunas = ColunasDoPapel(papel);
        ASSERT_TRUE(colunas) << c.papel;
        EXPECT_EQ(colunas->nome, QString::fromUtf8(c.nome));
        EXPECT_EQ(colunas->cargo, QString::fromUtf8(c.cargo));
        EXPECT_EQ(colunas->cpf, QString::fromUtf8(c.cpf));
    }
    EXPECT_FALSE(ColunasDoPapel(QString()));
    EXPECT_FALSE(ColunasDoPapel(QStringLiteral("contador")));
}

} // namespace
