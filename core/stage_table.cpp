#include "core/stage_table.h"

namespace pokorin {

StageStoreTable StageStore;

}  // namespace pokorin
