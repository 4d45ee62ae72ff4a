#include "item_context.h"

namespace rpt {

ItemContext::~ItemContext() = default;

} // namespace rpt
