#include "tests/support/statements/ambiente_quadro.h"

namespace testsupport {

AmbienteQuadro::AmbienteQuadro(const QString &ano) {
    insereCliente(banco(), ano);
    m_tdm = std::make_unique<Tdm>();
    m_tdm->abreConexao(m_banco.userParams());
    m_tdm->abreCliente();
    defineInteracao(&interacao);
    defineSaidaRelatorio(&saida);
}

AmbienteQuadro::~AmbienteQuadro() {
    defineSaidaRelatorio(nullptr);
    defineInteracao(nullptr);
    m_tdm.reset();
}

} // namespace testsupport
