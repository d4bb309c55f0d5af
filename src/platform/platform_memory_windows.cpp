#include "platform/platform_memory.h"

namespace missiongen {

// The heap's pages cannot be given back one by one here; the caller copies instead.
bool give_back_unused_pages(std::string&) { return false; }

// Large pages need a privilege players do not have: a plain reserve.
void reserve_text(std::string& text, std::size_t size) { text.reserve(size); }

}  // namespace missiongen
