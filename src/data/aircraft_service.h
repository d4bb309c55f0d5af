#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "data/countries.h"

namespace missiongen {

// What the data of data/game (aircraft.csv, service.csv; sources in data/game/CREDITS.md)
// says of the aircraft types: the nations that flew each, when it came and went, and which
// nation flew it on which map between which days. Nations by the data's names ("RUSSIA",
// "BRITAIN", "USA", "GERMANY", "ITALY", "FRANCE"); days as 19420915, 0 where unknown.
struct AircraftFacts {
  std::string_view id;
  std::string_view nations;  // "RUSSIA|USA"
  std::int32_t introduced;
  std::int32_t withdrawn;
};

struct ServiceRow {
  std::string_view map;
  std::string_view nation;
  std::string_view plane;
  std::int32_t from;
  std::int32_t to;
};

[[nodiscard]] std::span<const AircraftFacts> all_aircraft_facts();
[[nodiscard]] std::span<const ServiceRow> all_service_rows();

// How many days a type may be flown before or after the dates the data gives: the data's
// dates are months, and squadrons changed types over weeks.
inline constexpr int service_tolerance_days = 30;

// The data's name of the nation a country stands for ("BRITAIN" for both wars' Britain).
[[nodiscard]] std::string_view nation_of(Country country);

// The facts of the type, or nullptr where the data does not know it.
[[nodiscard]] const AircraftFacts* aircraft_facts(std::string_view id);

// Whether the country's nation ever flew the type; true for a type the data does not know.
[[nodiscard]] bool nation_flew(std::string_view id, Country country);

enum class ServiceVerdict { in_service, out_of_service, unknown };

// Whether the country flew the type on the map on that day (within the tolerance): by the
// map's service rows where any lies near the day, else by the type's introduction and
// withdrawal alone; unknown for a type the data does not know.
[[nodiscard]] ServiceVerdict service_on(std::string_view map, Country country, std::string_view id, std::int32_t day);

}  // namespace missiongen
