// Template merge: scenery cropping, renumbering of the generic template and its labels,
// the join, and the merge of a group file into the location template's scenery (the
// generic part standing for the group file). The input holds the location template, its labels, the generic template,
// its labels and the front-line group, separated by lines of five hashes.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_input.h"
#include "mission_text/merge.h"
#include "mission_text/scenery_merge.h"
#include "base/generation_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace missiongen;
  using fuzz::tolerate_stops;
  const auto parts = fuzz::split_parts(fuzz::as_text(data, size), "\n#####\n", 5);
  const std::string_view location = parts[0], location_labels = parts[1], generic = parts[2],
                         generic_labels = parts[3], front_line = parts[4];
  tolerate_stops([&] { (void)crop_scenery(location, -1000, 1000, -1000, 1000); });
  tolerate_stops([&] { (void)max_index(generic); });
  tolerate_stops([&] { (void)max_lcname(generic); });
  tolerate_stops([&] { (void)reindex_group(generic, 1000, 20); });
  tolerate_stops([&] { (void)reindex_desc(generic_labels, 20); });
  tolerate_stops([&] { (void)mission_area(front_line); });
  tolerate_stops([&] { (void)add_scenery(location, generic, "Static", "group file"); });
  std::ostringstream console;
  tolerate_stops([&] {
    (void)merge_templates(std::string(location), location_labels, generic, generic_labels, front_line, console);
  });
  return 0;
}
