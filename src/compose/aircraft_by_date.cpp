/*
 * Checks aircraft against the service data for a map, country and day. The list filter works on a
 * copy of the side's lists, replaces only those that lose some types but not all of them, and
 * reports each change under the name the user knows from the settings. The separate warning
 * concerns one flight's aircraft and asks only whether the nation flew it at all.
 */
#include "compose/aircraft_by_date.h"

#include <array>
#include <string>

#include "compose/choices.h"
#include "data/aircraft_service.h"
#include "data/maps.h"
#include "data/planes.h"

namespace missiongen {
namespace {

// An id with no record is shown bare, so a message can still be written for it.
std::string shown(const std::string& id) {
  for (const PlaneRecord& record : PLANES) {
    if (record.id == id) return std::string(record.display_name) + " (" + id + ")";
  }
  return id;
}

}  // namespace

AircraftLists lists_in_service(const StageServices& services, const AircraftLists& lists, std::string_view section,
                               Side side, std::string_view map, Country country, std::int32_t day) {
  struct Kind {
    const char* name;
    // A pointer to member lets one loop read a list from `lists` and write the same list in
    // `kept`.
    std::vector<std::string> AircraftLists::*list;
  };
  constexpr std::array<Kind, 4> kinds{{{"fighters", &AircraftLists::fighters},
                                       {"bombers", &AircraftLists::bombers},
                                       {"attackers", &AircraftLists::attackers},
                                       {"transports", &AircraftLists::transports}}};
  AircraftLists kept = lists;
  for (const Kind& kind : kinds) {
    const std::vector<std::string>& all = lists.*kind.list;
    std::vector<std::string> in_service;
    std::string left_out;
    for (const std::string& id : all) {
      if (service_on(map, country, id, day) == ServiceVerdict::out_of_service) {
        left_out += (left_out.empty() ? "" : ", ") + shown(id);
      } else {
        in_service.push_back(id);
      }
    }
    if (left_out.empty()) continue;
    const std::string key = std::string(kind.name) + "_" + name_of(side) + " of [" + std::string(section) + "]";
    // `kept` began as a full copy, so skipping the assignment keeps the whole list. An empty one
    // would stop the run as soon as an AI flight had to draw from it.
    if (in_service.empty()) {
      services.warnings() << "Warning: no aircraft of " << key << " served on " << map << " for "
                          << nation_of(country) << " on " << date_text(day) << "; the list is kept whole\n";
      continue;
    }
    services.console << "Aircraft by date: " << key << " leaves out " << left_out << " (not in service on " << map
                     << " for " << nation_of(country) << " on " << date_text(day) << ")\n";
    kept.*kind.list = std::move(in_service);
  }
  return kept;
}

std::string never_flown_warning(const FlightAircraft& aircraft, Country country, std::string_view country_name) {
  // A missing record means the type is unknown, which is no ground for a warning.
  if (aircraft.record == nullptr || nation_flew(aircraft.id, country)) return {};
  return "Warning: " + std::string(country_name) + " never flew the " + std::string(aircraft.name()) + " (" +
         aircraft.id + ")";
}

}  // namespace missiongen
