#include "platform/input/input.h"

namespace mz::platform {

void Input::beginFrame() {}

}  // namespace mz::platform
