#pragma once

#include <cstdint>
#include <string_view>

#include "compose/side_plan.h"
#include "compose/stage_services.h"
#include "data/countries.h"

namespace missiongen {

// The side's aircraft lists with only the types the country flew on the map on that day
// (as 19420915), where the data knows the type; a type the data does not know stays.
// Says on the console which types it left out of which list; a list it would empty is
// kept whole, with a warning. `section` names the lists' section ("Stalingrad").
[[nodiscard]] AircraftLists lists_in_service(const StageServices& services, const AircraftLists& lists,
                                             std::string_view section, Side side, std::string_view map,
                                             Country country, std::int32_t day);

// A warning for a type the country's nation never flew, as the console shows it; empty
// where it did or the data does not know the type.
[[nodiscard]] std::string never_flown_warning(const FlightAircraft& aircraft, Country country,
                                              std::string_view country_name);

}  // namespace missiongen
