#include "entry_sink.h"

namespace rpt {

EntrySink::~EntrySink() = default;

} // namespace rpt
