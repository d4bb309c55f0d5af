/*
 * Runs the check on a mission and its labels, prints the findings, and on request draws the
 * picture and the briefing page. The check comes first because its report tells whether the
 * mission could be read into blocks at all. Both steps work on the bytes passed in and do not read
 * the files again. The strict settings are not consulted here: the caller gets the report and acts
 * on it.
 */
#include "run/after_generation.h"

#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "base/generation_error.h"
#include "mission_text/text_encoding.h"
#include "run/output_files.h"
#include "run/platform.h"
#include "tools/briefing_page.h"

namespace missiongen {
namespace {

void write_picture_and_page(const std::filesystem::path& mission_file, std::string_view mission_bytes,
                            std::string_view labels_bytes, const AfterGeneration& options) {
  const std::string mission_name = utf8_text(mission_file.stem());
  const MissionTree mission = read_mission_in_place(mission_bytes, utf8_text(mission_file.filename()));
  const LabelTable labels = read_label_table(decode_labels(labels_bytes, mission_name + ".eng"), mission_name + ".eng");
  PictureOptions picture_options;
  picture_options.side = options.picture_side;
  picture_options.map = options.picture_map;
  picture_options.mission_name = mission_name;
  const MapPicture picture = draw_map_picture(mission, &labels, picture_options);
  // Only the last extension is replaced, so both files keep the mission's folder and stem.
  std::filesystem::path svg_file = mission_file, html_file = mission_file;
  svg_file.replace_extension(".svg");
  html_file.replace_extension(".html");
  // The page is built from the finished picture before the call starts, so a fault thrown while
  // drawing or building leaves neither file written.
  write_output_files({{svg_file, picture.svg}, {html_file, briefing_page_html(mission, &labels, picture, mission_name)}});
}

}  // namespace

CheckReport after_generation(const std::filesystem::path& mission_file, std::string_view mission_bytes,
                             const std::filesystem::path& labels_file, std::string_view labels_bytes,
                             const AfterGeneration& options, std::ostream& console) {
  // This name keeps the extension, unlike the stem that the picture and the page use as their
  // mission name.
  const std::string mission_name = utf8_text(mission_file.filename());
  const CheckReport report = check_mission(mission_bytes, mission_name, labels_bytes,
                                           utf8_text(labels_file.filename()), options.thresholds);
  for (const std::string& problem : report.problems) console << "Warning: " << problem << '\n';
  for (const std::string& warning : report.warnings) console << warning << '\n';
  for (const std::string& note : report.notes) console << note << '\n';
  console << "Check: " << report.summary_line(mission_name) << '\n';
  // A mission that does not read into blocks has no picture to draw.
  if (options.picture && report.summary) write_picture_and_page(mission_file, mission_bytes, labels_bytes, options);
  return report;
}

}  // namespace missiongen
