#include "data/maps.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/choice.h"
#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {
namespace {

// Period labels, for the reader: only the letters are consulted.
//   Moscow:      nov 41 - feb 42 A, mar - apr 42 B, may - jul 42 C
//   Stalingrad:  aug - sep 42 A, oct 42 B, nov 42 - jan 43 C
//   Kuban:       mar - apr 43 A, may - aug 43 B, sep - nov 43 C
//   Rhineland:   aug - sep 44 A, oct - nov 44 B, Ardennes C, mar - may 45 D
//   Arras:       mar - apr 18 A, apr - jun 18 B
//   Prokhorovka: jul - aug 43 A
//   every map:   By mission date X
const std::array<MapRecord, 6>& maps() {
  static const std::array<MapRecord, 6> table{{
      {"Moscow",      {0, 1, 2, 3},    {"A", "B", "C", "X"}},
      {"Stalingrad",  {0, 1, 2, 3, 5}, {"A", "B", "C", "X"}},
      {"Kuban",       {0, 1, 2, 3, 5}, {"A", "B", "C", "X"}},
      {"Rhineland",   {0, 1, 2, 3, 5}, {"A", "B", "C", "D", "X"}},
      {"Arras",       {0, 1, 2, 3},    {"A", "B", "X"}},
      {"Prokhorovka", {0, 1, 2},       {"A", "X"}},
  }};
  return table;
}

}  // namespace

const std::vector<MapRecord>& known_maps() {
  static const std::vector<MapRecord> table(maps().begin(), maps().end());
  return table;
}

const MapRecord& map_record(std::string_view name) {
  for (const auto& map : maps()) {
    if (map.name == name) return map;
  }
  throw GenerationError(quoted(name) + " is not a map (known: Moscow, Stalingrad, Kuban, Rhineland, Arras, Prokhorovka)" +
                        quotes_hint(name));
}

std::string scenario_list_text(const MapRecord& map) {
  std::string text = "[";
  for (std::size_t i = 0; i < map.scenarios.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(map.scenarios[i]);
  }
  return text + "]";
}

bool map_offers_period(const MapRecord& map, std::string_view letter) {
  return std::find(map.period_letters.begin(), map.period_letters.end(), letter) != map.period_letters.end();
}

}  // namespace missiongen
