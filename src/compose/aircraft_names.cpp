/*
 * Composes the message for a type setting that matches no aircraft. The suggestion is sought among
 * the display names of all known planes, while the examples come only from the map's own list, so
 * the name suggested need not be among the examples.
 */
#include "compose/aircraft_names.h"

#include <algorithm>

#include "base/choice.h"
#include "base/nearest_name.h"
#include "base/text.h"
#include "data/planes.h"

namespace missiongen {
namespace {

// A map's list is a dozen aircraft or so; a longer one is cut in the message.
constexpr std::size_t names_shown = 20;

}  // namespace

std::string unknown_aircraft_message(std::string_view key, std::string_view value,
                                     const std::vector<std::string>& list_ids, std::string_view list_key,
                                     std::string_view map) {
  std::vector<std::string_view> all_names;
  for (const PlaneRecord& row : PLANES) all_names.push_back(row.display_name);
  std::string message = "setting " + quoted(key) + " in section [MISSION]: " + quoted(value) +
                        " is no aircraft's display name";
  if (const auto meant = nearest_name(value, all_names)) message += "; did you mean " + quoted(*meant) + "?";
  message += " It takes \"Any\" or a display name";
  std::vector<std::string_view> listed;
  for (const std::string& id : list_ids) {
    const auto row = std::find_if(PLANES.begin(), PLANES.end(), [&](const PlaneRecord& plane) { return plane.id == id; });
    // Ids without a record are skipped, and a display name shared by several ids is listed once,
    // in the place of the first.
    if (row != PLANES.end() && std::find(listed.begin(), listed.end(), row->display_name) == listed.end()) {
      listed.push_back(row->display_name);
    }
  }
  // With no usable example the sentence ends at "a display name", and the hint about quotes still
  // closes the message.
  if (listed.empty()) return message + quotes_hint(value);
  message += ", such as those of " + std::string(list_key) + " in section [" + std::string(map) + "]: ";
  for (std::size_t i = 0; i < listed.size() && i < names_shown; ++i) {
    if (i > 0) message += ", ";
    message += quoted(listed[i]);
  }
  // Twenty names are shown in full without dots; with 21, the first twenty are followed by ",
  // ...".
  if (listed.size() > names_shown) message += ", ...";
  return message + quotes_hint(value);
}

}  // namespace missiongen
