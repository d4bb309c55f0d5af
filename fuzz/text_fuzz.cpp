// The text primitives, placed blocks, group transforms and label edits. The first line
// of the input is the name, keyword or number they look for; the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "mission_text/block.h"
#include "mission_text/labels.h"
#include "mission_text/block.h"
#include "mission_text/primitives.h"
#include "base/generation_error.h"

namespace missiongen {
namespace {

using fuzz::tolerate_stops;

// Every call is guarded separately, so a stop in one does not keep the others from seeing the same
// group.
void transform_group(const std::string& group) {
  tolerate_stops([&] { (void)group_blocks(group); });
  tolerate_stops([&] { (void)get_group_coords(group); });
  tolerate_stops([&] { (void)position_group(group, Position(1000.5, 20, -300, 0, 135, 0)); });
  tolerate_stops([&] { (void)move_group(group, Position(-50, 0, 75), Position(10, 0, 10, 0, 90, 0)); });
}

}  // namespace
}  // namespace missiongen

// Calls outside tolerate_stops are held to a stricter rule: even a GenerationError from them
// escapes to the fuzzer as a finding. Those inside may stop on bad input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace missiongen;
  using fuzz::tolerate_stops;
  // Only the first line feed cuts, so the text keeps its own. Input without one is all name, and
  // the text is empty.
  const auto parts = fuzz::split_parts(fuzz::as_text(data, size), "\n", 2);
  const std::string_view name = parts[0];
  const std::string_view text = parts[1];

  (void)find_substr(text, name, ";");
  (void)find_substr(text, name, ";", text.size() / 2);
  (void)replace_substr(text, name, ";", "1.500", 0, true);
  if (!name.empty()) (void)replace_substr(text, name, ";", "", 0, false);
  if (const auto group = find_group(text, name)) {
    // A group that is found must come back whole, from its header line to the blank line after its
    // closing brace. abort is no exception, so no guard can swallow it.
    if (!group->starts_with("Group\n{\n") || !group->ends_with("}\n\n")) std::abort();
    transform_group(*group);
  }
  if (const auto block = find_block(text, name)) {
    if (!block->ends_with("}\n\n")) std::abort();
    // What find_block returns is parsed and written out again; only a GenerationError is accepted
    // as a failure.
    tolerate_stops([&] { Block(*block).text_form(); });
  }
  (void)delete_block(text, name);
  (void)closing_brace(text, text.find('{'));
  tolerate_stops([&] { (void)get_coords(text, name, "fuzz"); });
  (void)set_coords(text, Position(1, 2, 3, 4, 5, 6), name);
  (void)rewrite_label(text, name, "label");
  if (!name.empty()) (void)fill_placeholder(text, name, "value");
  tolerate_stops([&] { (void)find_icon_index(text, text, name); });
  return 0;
}
