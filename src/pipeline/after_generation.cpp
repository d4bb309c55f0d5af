/*
 * Checks a mission already generated, reports what the check found, and on request draws its map
 * pictures and briefing page beside it. after_generation drives the sequence: the check comes
 * first, and pictures follow only when its report carries a summary. The side list from
 * picture_sides fixes the order of the drawn pictures, of their file paths and of the printed
 * lines, with the page last. A GenerationError while drawing or writing becomes a message in the
 * result, so the caller still gets the check's report.
 */
#include "pipeline/after_generation.h"

#include "base/generation_error.h"
#include "files/output_files.h"
#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "mission_text/text_encoding.h"
#include "platform/platform.h"
#include "review/briefing_page.h"

namespace missiongen {
namespace {

// Draws everything in memory first, then hands all files to one write_output_files call. If that
// throws, nothing is returned or added to `written_files`, though notes about empty pictures have
// already gone out.
std::vector<std::filesystem::path> write_pictures_and_page(const std::filesystem::path& mission_file,
                                                           std::string_view mission_bytes,
                                                           std::string_view labels_bytes,
                                                           const AfterGeneration& options, std::ostream& notes,
                                                           WrittenFiles* written_files) {
  const std::string mission_name = utf8_text(mission_file.stem());
  const MissionTree mission = read_mission_in_place(mission_bytes, utf8_text(mission_file.filename()));
  const LabelTable labels = read_label_table(decode_labels(labels_bytes, mission_name + ".eng"), mission_name + ".eng");
  const std::vector<PictureSide> sides = picture_sides(options.played);
  PictureOptions picture_options;
  picture_options.map = options.picture_map;
  picture_options.mission_name = mission_name;
  const Briefing briefing = make_briefing(mission, &labels, sides, picture_options);
  std::vector<FileToWrite> files;
  std::vector<std::filesystem::path> written;
  for (std::size_t i = 0; i < sides.size(); ++i) {
    // The suffix is joined to the bare stem, with no separator between them: "raid.mission"
    // becomes "raid", then "raid_allied.svg" when two sides are drawn, or "raid.svg" for one.
    std::filesystem::path svg_file = mission_file;
    svg_file.replace_extension();
    // Built by appends: GCC 12 warns wrongly (-Wrestrict) of "_" + text + ".svg".
    std::string suffix;
    if (sides.size() > 1) {
      suffix += '_';
      suffix += name_of(sides[i]);
    }
    suffix += ".svg";
    svg_file += native_path(suffix);
    written.push_back(svg_file);
    if (!briefing.pictures[i].empty_reason.empty()) {
      notes << "Note: the " << name_of(sides[i]) << " picture shows nothing: " << briefing.pictures[i].empty_reason
            << '\n';
    }
  }
  std::filesystem::path html_file = mission_file;
  html_file.replace_extension(".html");
  written.push_back(html_file);
  // `written` holds one path more than there are pictures, the page's at its end. Index i pairs
  // the two because make_briefing adds one picture per side, in the order the paths were built.
  for (std::size_t i = 0; i < briefing.pictures.size(); ++i) files.emplace_back(written[i], briefing.pictures[i].svg);
  files.emplace_back(html_file, briefing.page);
  write_output_files(files);
  if (written_files != nullptr) {
    for (const std::filesystem::path& file : written) written_files->add(file);
  }
  return written;
}

}  // namespace

Briefing make_briefing(const MissionTree& mission, const LabelTable* labels, const std::vector<PictureSide>& sides,
                       PictureOptions options) {
  Briefing briefing;
  for (const PictureSide side : sides) {
    // `options` is this function's own copy, so each pass may overwrite its side.
    options.side = side;
    briefing.pictures.push_back(draw_map_picture(mission, labels, options));
  }
  // The page takes the finished pictures, so it comes after the loop.
  briefing.page = briefing_page_html(mission, labels, briefing.pictures, options.mission_name);
  return briefing;
}

std::vector<PictureSide> picture_sides(PlayedSides played) {
  if (played == PlayedSides::allied_only) return {PictureSide::allied};
  if (played == PlayedSides::axis_only) return {PictureSide::axis};
  return {PictureSide::allied, PictureSide::axis};
}

void print_pictures_written(const std::vector<std::filesystem::path>& files, std::ostream& console) {
  for (const std::filesystem::path& file : files) {
    console << (file.extension() == ".html" ? "Briefing page: " : "Picture: ") << utf8_text(file) << '\n';
  }
}

AfterGenerationResult after_generation(const std::filesystem::path& mission_file, std::string_view mission_bytes,
                                       const std::filesystem::path& labels_file, std::string_view labels_bytes,
                                       const AfterGeneration& options, const RunStreams& streams,
                                       WrittenFiles* written) {
  const std::string mission_name = utf8_text(mission_file.filename());
  AfterGenerationResult result;
  result.check = check_mission(mission_bytes, mission_name, labels_bytes, utf8_text(labels_file.filename()),
                               options.thresholds);
  // Progress is flushed before the warnings, and the warnings before the summary line, so that the
  // output keeps this order even when the two streams end up in one place.
  streams.progress.flush();
  for (const std::string& problem : result.check.problems) streams.warnings << "Warning: " << problem << '\n';
  for (const std::string& warning : result.check.warnings) streams.warnings << warning << '\n';
  for (const std::string& note : result.check.notes) streams.warnings << note << '\n';
  streams.warnings.flush();
  streams.progress << "Check: " << result.check.summary_line(mission_name) << '\n';
  // A mission that does not read into blocks has no picture to draw.
  if (options.picture && result.check.summary) {
    // Expected where the folder refuses them: the mission is in place, so it is said, not a stop.
    try {
      result.pictures_written =
          write_pictures_and_page(mission_file, mission_bytes, labels_bytes, options, streams.warnings, written);
      print_pictures_written(result.pictures_written, streams.progress);
    } catch (const GenerationError& error) {
      result.unwritten.push_back(error.what());
    }
  }
  return result;
}

}  // namespace missiongen
