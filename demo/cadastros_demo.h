#pragma once

#include "demo/catalogo_demo.h"
#include "platform/db/connection.h"

namespace demo {

// Fills the host's registers for the demo municipality: client record and logo, entities,
// bank accounts, fund groups, application codes, economic categories, subfunctions, budget
// lines, commitments and revenue codes.
void gravaCadastrosDemo(db::Connection &conexao, const CatalogoDemo &catalogo);

} // namespace demo
