/*
 * Answers whether a nation flew an aircraft type, and whether it did so on a given map and day,
 * from two read-only tables. Countries are first turned into the data's nation names, which are
 * then compared as whole words. Missing data mostly counts in a type's favour, so that gaps in the
 * tables do not rule it out.
 */
#include "data/aircraft_service.h"

#include <algorithm>

#include "data/maps.h"

namespace missiongen {
namespace {

bool near_rows(const ServiceRow& row, std::int32_t day) {
  // Both ends are inclusive. Days written as year, month, day compare in date order as plain
  // integers; a row from 19420915 already counts on 19420816.
  return day_after(row.from, -service_tolerance_days) <= day && day <= day_after(row.to, service_tolerance_days);
}

bool lists(std::string_view nations, std::string_view nation) {
  for (std::size_t start = 0; start <= nations.size();) {
    // Without a further '|', find gives npos, which min cuts to the end so that the last name is
    // compared too. Whole entries are compared, never parts of one.
    const std::size_t end = std::min(nations.find('|', start), nations.size());
    if (nations.substr(start, end - start) == nation) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string_view nation_of(Country country) {
  switch (country) {
    case Country::russia: return "RUSSIA";
    case Country::great_britain:
    case Country::great_britain_ww1: return "BRITAIN";
    case Country::united_states: return "USA";
    case Country::germany:
    case Country::germany_ww1: return "GERMANY";
    case Country::italy: return "ITALY";
    case Country::france_ww1: return "FRANCE";
  }
  return "";
}

const AircraftFacts* aircraft_facts(std::string_view id) {
  const auto facts = all_aircraft_facts();
  const auto found = std::find_if(facts.begin(), facts.end(), [&](const AircraftFacts& row) { return row.id == id; });
  return found == facts.end() ? nullptr : &*found;
}

bool nation_flew(std::string_view id, Country country) {
  const AircraftFacts* facts = aircraft_facts(id);
  return facts == nullptr || facts->nations.empty() || lists(facts->nations, nation_of(country));
}

ServiceVerdict service_on(std::string_view map, Country country, std::string_view id, std::int32_t day) {
  const AircraftFacts* facts = aircraft_facts(id);
  if (facts == nullptr) return ServiceVerdict::unknown;
  // A 0 means no known date and sets no limit. These two limits come first, so a service row
  // cannot bring back a type outside them.
  if (facts->introduced != 0 && day < day_after(facts->introduced, -service_tolerance_days)) {
    return ServiceVerdict::out_of_service;
  }
  if (facts->withdrawn != 0 && day > day_after(facts->withdrawn, service_tolerance_days)) {
    return ServiceVerdict::out_of_service;
  }
  const auto rows = all_service_rows();
  // Rows of other nations and types count here too: once the map has data near the day, a missing
  // row means not in service.
  const bool map_known =
      std::any_of(rows.begin(), rows.end(), [&](const ServiceRow& row) { return row.map == map && near_rows(row, day); });
  if (!map_known) return ServiceVerdict::in_service;
  const std::string_view nation = nation_of(country);
  const bool served = std::any_of(rows.begin(), rows.end(), [&](const ServiceRow& row) {
    return row.map == map && row.nation == nation && row.plane == id && near_rows(row, day);
  });
  return served ? ServiceVerdict::in_service : ServiceVerdict::out_of_service;
}

}  // namespace missiongen
