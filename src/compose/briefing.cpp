#include "compose/briefing.h"


#include "mission_text/labels.h"

namespace missiongen {
namespace {

constexpr std::string_view author = "Quenrith";

void append_side_section(std::string& text, std::string_view heading, const SideState& side) {
  text += heading;
  text += side.mission_objective_desc;
  text += "<br><b>Your mission: </b><ul><li>Blue Flight, flying the ";
  text += side.plane_name_blue;
  text += ", is in the lead.</li>";
  if (side.fighter_count > 0) {
    text += "<li>Red Flight, flying the ";
    text += side.plane_name_red;
    text += ", will take off first and then escort Blue Flight on it's sortie.</li>";
  }
  text += "</ul>";
  if (side.plane_start == StartType::air) text += "<br>WARNING: You will start in the air!<br>";
}

}  // namespace

std::string briefing_text(const RunState& state, std::string_view created) {
  const std::string clouds = state.cloud_type != 0 ? " at " + std::to_string(state.cloud_level) + " m" : "";
  const std::string_view snow = state.season == Season::winter ? "Snow has fallen." : "";
  std::string text;
  text.reserve(1024);
  text += "<b>Location: </b>";
  text += state.settings.mission_map;
  text += " area<br><br><b>Date: </b>";
  text += state.date;
  text += "<br><b>Time: </b>";
  text += state.time_of_day;
  text += "<br><br><b>Weather: </b>";
  text += std::to_string(state.temp);
  text += " \xC2\xB0" "C, Clouds: ";  // U+00B0, the degree sign
  text += state.cloud_desc;
  text += clouds;
  text += ". ";
  text += snow;
  text += "<br>Wind strength is ";
  text += std::to_string(state.wind_speed);
  text += " m/s from ";
  text += std::to_string(state.wind_dir + 180);
  text += " degrees<br>";

  const int played_sides = state.settings.played_sides;
  if (played_sides == 0 || played_sides == 2) append_side_section(text, "<br><b><u>Axis</u></b><br>", state.side_states[1]);
  if (played_sides == 0 || played_sides == 1) append_side_section(text, "<br><b><u>Allies</u></b><br>", state.side_states[0]);
  text += "<br>Mission created: ";
  text += created;
  return text;
}

std::string fill_labels(std::string_view labels, std::string_view mission_name, std::string_view briefing) {
  const std::string named = fill_placeholder(labels, "<name>", mission_name);
  const std::string described = fill_placeholder(named, "<description>", briefing);
  return fill_placeholder(described, "<author>", author);
}

}  // namespace missiongen
