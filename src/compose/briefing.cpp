/*
 * Builds the briefing as one HTML string and puts it into the mission's label text. briefing_text
 * writes place, date and weather first, then a section for each played side, taken from that
 * side's finished plan. fill_labels takes a briefing as its argument, so the text must be built
 * before the labels are filled.
 */
#include "compose/briefing.h"

#include "data/weather.h"
#include "mission_text/labels.h"

namespace missiongen {
namespace {

constexpr std::string_view author = "Quenrith";

constexpr std::string_view section_heading(Side side) {
  return side == Side::axis ? "<br><b><u>Axis</u></b><br>" : "<br><b><u>Allies</u></b><br>";
}

// The escort line follows the size in `started`: with 0 escorts the list holds the lead flight
// alone, and its tags still close.
void append_side_section(std::string& text, Side side, const SidePlan& plan) {
  text += section_heading(side);
  text += plan.attack.briefing;
  text += "<br><b>Your mission: </b><ul><li>Blue Flight, flying the ";
  text += plan.aircraft.lead.name();
  text += ", is in the lead.</li>";
  if (plan.started.sizes.escort > 0) {
    text += "<li>Red Flight, flying the ";
    text += plan.aircraft.escort.name();
    text += ", will take off first and then escort Blue Flight on its sortie.</li>";
  }
  text += "</ul>";
  if (plan.settings.plane_start() == StartType::air) text += "<br>WARNING: You will start in the air!<br>";
}

}  // namespace

std::string briefing_text(const MissionFrame& frame, const OptionsResult& options, PlayedSides played,
                          const std::array<SidePlan, 2>& plans, std::string_view created) {
  // Brings its own leading space, as it directly follows cloud_desc: level 1500 gives " at 1500
  // m", a clear sky nothing.
  const std::string clouds =
      options.cloud_type != CloudType::clear ? " at " + std::to_string(options.cloud_level) + " m" : "";
  const std::string_view snow = options.season == Season::winter ? "Snow has fallen." : "";
  std::string text;
  text.reserve(1024);
  text += "<b>Location: </b>";
  text += frame.settings.mission_map;
  text += " area<br><br><b>Date: </b>";
  text += frame.date.text;
  text += "<br><b>Time: </b>";
  text += options.time_of_day;
  text += "<br><br><b>Weather: </b>";
  text += std::to_string(options.temperature);
  // The literal is split because a hex escape takes every hex digit after it, and "C" is one.
  text += " \xC2\xB0" "C, Clouds: ";  // U+00B0, the degree sign
  text += options.cloud_desc;
  text += clouds;
  text += ". ";
  text += snow;
  text += "<br>Wind strength is ";
  text += std::to_string(options.wind_speed);
  text += " m/s from ";
  text += std::to_string(wind_from_degrees(options.wind_dir));
  text += " degrees<br>";

  // The axis section leads when both sides are played.
  for (const Side side : {Side::axis, Side::allied}) {
    // `plans` is stored allied first, unlike this loop, so index_of picks the plan.
    if (is_played(side, played)) append_side_section(text, side, plans[index_of(side)]);
  }
  text += "<br>Mission created: ";
  text += created;
  return text;
}

std::string fill_labels(std::string_view labels, std::string_view mission_name, std::string_view briefing) {
  // Each pass works on the result of the one before.
  const std::string named = fill_placeholder(labels, "<name>", mission_name);
  const std::string described = fill_placeholder(named, "<description>", briefing);
  return fill_placeholder(described, "<author>", author);
}

}  // namespace missiongen
