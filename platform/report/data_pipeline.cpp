#include "data_pipeline.h"

namespace rpt {

DataPipeline::~DataPipeline() = default;

} // namespace rpt
