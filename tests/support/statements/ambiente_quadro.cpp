/*
 * Builds the statement test's world in order: the client row is inserted, Tdm connects as the
 * program's user, and the recording interaction is registered. Teardown unregisters it before
 * destroying Tdm.
 */
#include "tests/support/statements/ambiente_quadro.h"

namespace testsupport {

AmbienteQuadro::AmbienteQuadro(const QString &ano) {
    insereCliente(banco(), ano);
    m_tdm = std::make_unique<Tdm>();
    m_tdm->abreConexao(m_banco.userParams());
    m_tdm->abreCliente();
    interacao.saida = &saida;
    defineInteracao(&interacao);
}

AmbienteQuadro::~AmbienteQuadro() {
    defineInteracao(nullptr);
    m_tdm.reset();
}

} // namespace testsupport
