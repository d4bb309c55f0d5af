/*
 * Joins the finished texts of a mission into one string, in the fixed order set by
 * parts_before_scenery and parts_after_scenery, with the scenery between them. Both
 * assemble_mission functions give the same text: one appends to a new string, the other reuses the
 * buffer that already holds the scenery. The part lists hold views, not copies, so the texts
 * behind them must stay alive and unchanged until the last part is written.
 */
#include "compose/assembly.h"

#include <cstring>
#include <vector>

#include "base/generation_error.h"
#include "compose/choices.h"
#include "mission_text/primitives.h"
#include "platform/platform_memory.h"

namespace missiongen {
namespace {

// The parts before the scenery, in their order.
std::vector<std::string_view> parts_before_scenery(const MissionPieces& pieces, const std::array<SidePlan, 2>& plans,
                                                   const std::array<std::string, 2>& lone_fighters) {
  const StartedFlights& allied = plans[index_of(Side::allied)].started;
  const StartedFlights& axis = plans[index_of(Side::axis)].started;
  std::vector<std::string_view> parts{
      mission_header, pieces.mission_options,
      allied.flights.lead, axis.flights.lead,
      allied.spawns.rear, axis.spawns.rear,
      allied.flights.escort, axis.flights.escort,
      allied.spawns.forward, axis.spawns.forward,
      allied.spawns.forward_respawn, axis.spawns.forward_respawn,
      plans[index_of(Side::allied)].ai_flights.patrols, plans[index_of(Side::axis)].ai_flights.patrols,
      lone_fighters[index_of(Side::allied)], lone_fighters[index_of(Side::axis)],
      pieces.placed_defences,
  };
  for (const SidePlan& side : plans) {
    parts.insert(parts.end(), side.objectives.groups.begin(), side.objectives.groups.end());
  }
  // group_opening has to stay last here, and group_closing first in the parts after the scenery:
  // the scenery is only the inside of a group, and these two enclose it.
  parts.insert(parts.end(), {pieces.mission_airfields, pieces.mission_transports, pieces.mission_logic,
                             pieces.mission_smoke, group_opening});
  return parts;
}

// The parts after the scenery, in their order.
std::vector<std::string_view> parts_after_scenery(std::string_view front_line, const MissionPieces& pieces) {
  return {group_closing, front_line, pieces.mission_icons, mission_footer};
}

std::size_t total_size(const std::vector<std::string_view>& parts) {
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  return size;
}

// Writes the parts one after another from `at`; returns where they end.
std::size_t write_parts(std::string& text, std::size_t at, const std::vector<std::string_view>& parts) {
  // The text is not grown here, so it must already reach to the end of the last part.
  for (const std::string_view part : parts) {
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!part.empty()) std::memcpy(text.data() + at, part.data(), part.size());
    at += part.size();
  }
  return at;
}

}  // namespace

std::string assemble_mission(std::string_view scenery_inside, std::string_view front_line,
                             const MissionPieces& pieces, const std::array<SidePlan, 2>& plans,
                             const std::array<std::string, 2>& lone_fighters) {
  const std::vector<std::string_view> before = parts_before_scenery(pieces, plans, lone_fighters);
  const std::vector<std::string_view> after = parts_after_scenery(front_line, pieces);
  // The mission runs to megabytes: size it once, then append.
  std::string text;
  reserve_text(text, total_size(before) + scenery_inside.size() + total_size(after));
  for (const std::string_view part : before) text += part;
  text += scenery_inside;
  for (const std::string_view part : after) text += part;
  return text;
}

std::string assemble_mission(OwnedScenery scenery, std::string_view front_line, const MissionPieces& pieces,
                             const std::array<SidePlan, 2>& plans, const std::array<std::string, 2>& lone_fighters) {
  // Written as a subtraction because `at` + `size` could wrap around. With 100 bytes of text and
  // `at` 90, a size of 20 exceeds the 10 left and stops the run.
  if (scenery.at > scenery.text.size() || scenery.size > scenery.text.size() - scenery.at) {
    throw GenerationError("the scenery lies outside the text that holds it");
  }
  const std::vector<std::string_view> before = parts_before_scenery(pieces, plans, lone_fighters);
  const std::vector<std::string_view> after = parts_after_scenery(front_line, pieces);
  const std::size_t scenery_at = total_size(before);
  const std::size_t size = scenery_at + scenery.size + total_size(after);
  std::string text = std::move(scenery.text);
  // None of the parts lies in this text: they are the run's own texts and the other
  // groups of the templates.
  if (text.size() < size) text.resize(size);
  // The scenery moves before the other parts are written, or they could overwrite it. Its old and
  // new places may overlap, hence memmove: with 300 bytes before it, 1000 bytes at 100 go to 300.
  std::memmove(text.data() + scenery_at, text.data() + scenery.at, scenery.size);
  write_parts(text, 0, before);
  write_parts(text, scenery_at + scenery.size, after);
  // Cuts what a longer source text leaves behind the footer. Shrinking any earlier could cut off
  // scenery that had not moved yet.
  text.resize(size);
  return text;
}

}  // namespace missiongen
