/*
 * Looks up the label and help text that the page shows beside a setting. The section picks one of
 * three tables, and the key is then matched exactly against its rows. Outside the default section
 * a key that finds no row is tried again without its side ending, so one row can serve both sides.
 * A key with no row gets empty words, and page_fields then sends the field without label or help.
 */
#include "serve/setting_help.h"

#include <array>

#include "settings/settings.h"

namespace missiongen {
namespace {

// One line of a table: the key, then the label and the help text. Keys are compared letter by
// letter and page_fields passes them in lower case, so a row with a capital in its key would not
// be found by it.
struct HelpRow {
  std::string_view key;  // a per-side key without its "_allied" or "_axis"
  SettingHelp words;
};

// Rows for the default section. They are matched on the whole key alone, so a side ending is not
// taken off here.
constexpr std::array default_rows{
    HelpRow{"il2_path", {"Game folder", "The simulator's installation folder: the one that holds data and bin."}},
    HelpRow{"create_msbin", {"Convert to .msnbin", "1 runs the game's converter after writing, so the game loads the mission faster; 0 does not."}},
    HelpRow{"no_mission", {"Remove the text mission", "1 removes the .mission text file after the converter; 0 keeps it."}},
    HelpRow{"mission_name", {"Mission name", "The name of the mission in the game and of its files."}},
    HelpRow{"template_path", {"Template folder", "The folder of the template files."}},
};

// Rows for the mission section, both plain and per-side keys. "country" answers for
// "country_allied" and "country_axis" alike, so the words of a per-side row must hold for either
// side. Matching is on the full name, which is why "bomber_type" and "ai_bomber_type" need a row
// each. The map's help may say "below" because page_fields puts further sections after the fixed
// groups.
constexpr std::array mission_rows{
    HelpRow{"map", {"Map", "The map flown; it names the map's own section below."}},
    HelpRow{"game_type", {"Game type", "single: one player offline; cooperative: a co-op server; dogfight: a dogfight server."}},
    HelpRow{"date", {"Date", "DD.MM.YYYY, or random for a day inside one of the map's periods."}},
    HelpRow{"period", {"Front-line period", "A period letter of the map, or X to follow the date."}},
    HelpRow{"weather", {"Weather", "0 draws the time and weather at random; 1 uses the four settings below."}},
    HelpRow{"mission_time", {"Time of day", "When the mission starts."}},
    HelpRow{"mission_wind", {"Wind", "Light, moderate or strong wind."}},
    HelpRow{"mission_cloud", {"Clouds", "How much of the sky is cloud."}},
    HelpRow{"mission_rain", {"Rain or snow", "True for rain or snow; only under an overcast sky."}},
    HelpRow{"enemy_objective_visible", {"Show enemy objectives", "True shows the map icons of every objective, the other side's too."}},
    HelpRow{"player_slot", {"Player's seat", "The seat of the single player in the flights."}},
    HelpRow{"historical", {"Historical dogfight aircraft", "True: dogfight spawns offer the map's aircraft; otherwise the Custom section's."}},
    HelpRow{"ai_flights", {"AI patrols", "True adds AI patrols and lone fighters."}},
    HelpRow{"fw_respawn", {"Forward air start", "True adds a forward air-start spawn in dogfights."}},
    HelpRow{"aircraft_by_date", {"Aircraft of the date", "True keeps only the types the side's country flew on the map near the date."}},
    HelpRow{"side", {"Sides flown by people", "0 both sides, 1 allied only, 2 axis only; a single mission needs 1 or 2."}},
    HelpRow{"scenario", {"Scenario", "The kind of mission; 0 draws one at random."}},
    HelpRow{"country", {"Country", "The side's country in the map's theatre."}},
    HelpRow{"plane_start", {"Start", "Where the flights start: on the runway, on the ramp or in the air."}},
    HelpRow{"plane_altitude", {"Altitude", "The height of the attack."}},
    HelpRow{"aaa_gunners", {"Anti-aircraft gunners", "How well the side's flak shoots."}},
    HelpRow{"mission_target", {"Target", "A target type of the map's list, or any target; not read for a patrol."}},
    HelpRow{"intercept_chance", {"Interception", "How eagerly the other side's AI patrols intercept this side."}},
    HelpRow{"escort_type", {"Patrol aircraft", "Blue Flight's aircraft in a patrol: Any or a type of the list."}},
    HelpRow{"attacker_type", {"Attack aircraft", "Blue Flight's aircraft in an attack: Any or a type of the list."}},
    HelpRow{"transport_type", {"Transport aircraft", "Blue Flight's aircraft in a transport: Any or a type of the list."}},
    HelpRow{"bomber_type", {"Bomber aircraft", "Blue Flight's aircraft in a bombing: Any or a type of the list."}},
    HelpRow{"fighter_type", {"Fighter aircraft", "Red Flight's aircraft: Any or a type of the list."}},
    HelpRow{"ai_bomber_type", {"AI bomber aircraft", "The dogfight's AI bomber: Any or a type of the list."}},
    HelpRow{"start_location", {"Airfield", "How far behind the front the side's airfield lies."}},
    HelpRow{"fighter_skill", {"Fighter skill", "Red Flight's AI skill."}},
    HelpRow{"fighter_count", {"Fighters", "Red Flight's size."}},
    HelpRow{"escort_count", {"Patrol flight size", "Blue Flight's size in a patrol."}},
    HelpRow{"ai_bomber_count", {"AI bombers", "Blue Flight's size in a dogfight bombing."}},
    HelpRow{"bomber_count", {"Flight size", "Blue Flight's size in a bombing, an attack or a transport."}},
    HelpRow{"blue_skin", {"Blue Flight skin", "default, or a skin file name of Blue Flight's aircraft."}},
    HelpRow{"red_skin", {"Red Flight skin", "default, or a skin file name of Red Flight's aircraft."}},
};

// Rows for every other section, whether it belongs to a map or not. "date" and "country" also
// stand in the mission table; separate tables let the same key have other words here, where its
// value overrides the mission's.
constexpr std::array map_rows{
    HelpRow{"template", {"Location template", "The map's template file name, without extension."}},
    HelpRow{"theatre", {"Theatre", "WW2_EAST, WW2_WEST or WW1."}},
    HelpRow{"lines", {"Front-line periods", "Each month \"01\" to \"12\" and its period letter (JSON)."}},
    HelpRow{"targets_aircraft", {"Target types", "The target types the map offers (JSON list)."}},
    HelpRow{"date", {"Date of this map", "The map's own date, which wins over the mission's."}},
    HelpRow{"country", {"Country on this map", "The side's country on this map, which wins over the mission's."}},
    HelpRow{"fighters", {"Fighters", "The side's fighter types: 'label': 'plane id', one a line."}},
    HelpRow{"bombers", {"Bombers", "The side's bomber types: 'label': 'plane id', one a line."}},
    HelpRow{"attackers", {"Attack aircraft", "The side's attack types: 'label': 'plane id', one a line."}},
    HelpRow{"transports", {"Transports", "The side's transport types: 'label': 'plane id', one a line."}},
};

// The side a key ends with, without the underscore: "fighters_axis" gives "axis". The underscore
// is needed for a match, so a key that is just "axis" has no side. The result views the literal
// and not `key`, so it stays valid after the key is gone.
std::string_view side_of(std::string_view key) {
  for (const std::string_view side : {"_allied", "_axis"}) {
    if (key.ends_with(side)) return side.substr(1);
  }
  return {};
}

// A template because each table is an array of its own length and so of its own type. The first
// matching row wins, so a second row with the same key would never be shown. No match gives
// default words, whose empty label the callers test.
template <typename Rows>
SettingHelp find(const Rows& rows, std::string_view key) {
  for (const HelpRow& row : rows) {
    if (row.key == key) return row.words;
  }
  return {};
}

}  // namespace

SettingHelp setting_help(std::string_view section, std::string_view key) {
  if (section == default_section) return find(default_rows, key);
  const std::string_view side = side_of(key);
  // Takes off the side and the underscore before it: "bomber_type_allied" has 18 characters, less
  // 6 and 1 leaves the 11 of "bomber_type". Without a side the key stays whole, which also keeps
  // the subtraction from removing a character too many.
  const std::string_view prefix = side.empty() ? key : key.substr(0, key.size() - side.size() - 1);
  if (section == mission_section) {
    const SettingHelp words = find(mission_rows, key);
    // The whole key goes first, so a row written for one side would win over the shared one. The
    // shared row is tried only when there is a side to take off; otherwise it would repeat the
    // same search.
    return words.label.empty() && !side.empty() ? find(mission_rows, prefix) : words;
  }
  // The section's name is not checked from here on: a section the program does not know gets the
  // same words for the same keys, with the same fallback to the shared row.
  const SettingHelp words = find(map_rows, key);
  return words.label.empty() && !side.empty() ? find(map_rows, prefix) : words;
}

}  // namespace missiongen
