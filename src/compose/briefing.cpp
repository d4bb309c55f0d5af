#include "compose/briefing.h"

#include <array>
#include <ctime>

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
  if (side.plane_start == "in the air") text += "<br>WARNING: You will start in the air!<br>";
}

}  // namespace

std::string briefing_text(const RunState& state, std::string_view created) {
  const std::string clouds = state.cloud_type != 0 ? " at " + std::to_string(state.cloud_level) + " m" : "";
  const std::string_view snow = state.season == "winter" ? "Snow has fallen." : "";
  std::string text;
  text.reserve(1024);
  text += "<b>Location: </b>";
  text += state.settings.mission_map;
  text += " area<br><br><b>Date: </b>";
  text += state.date;
  text += "<br><b>Time: </b>";
  text += state.time_new;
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

  const int side_c = state.settings.side_c;
  if (side_c == 0 || side_c == 2) append_side_section(text, "<br><b><u>Axis</u></b><br>", state.side_states[1]);
  if (side_c == 0 || side_c == 1) append_side_section(text, "<br><b><u>Allies</u></b><br>", state.side_states[0]);
  text += "<br>Mission created: ";
  text += created;
  return text;
}

std::string local_creation_time() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  std::array<char, 32> buffer{};
  if (local == nullptr || std::strftime(buffer.data(), buffer.size(), "%Y-%m-%d %H:%M", local) == 0) return {};
  return buffer.data();
}

void fill_labels(Stage& stage) {
  RunState& state = stage.state;
  state.labels = fill_placeholder(state.labels, "<name>", state.settings.mission_name);
  state.labels = fill_placeholder(state.labels, "<description>", briefing_text(state, local_creation_time()));
  state.labels = fill_placeholder(state.labels, "<author>", author);
}

}  // namespace missiongen
