#pragma once

#include <QByteArray>

namespace demo {

// The municipality's coat of arms for the demo: a small drawing saved as a Windows bitmap,
// the format the host keeps in LOGO.
QByteArray brasaoDemoBmp();

} // namespace demo
