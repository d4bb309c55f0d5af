#include "platform/platform_memory.h"

namespace missiongen {

// The heap's pages cannot be given back one by one here; the caller copies instead.
bool give_back_unused_pages(std::string&) { return false; }

}  // namespace missiongen
