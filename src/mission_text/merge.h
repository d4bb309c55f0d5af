#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace missiongen {

// The rectangle spanned by the front-line blocks; its bounds belong to it.
struct MissionArea {
  double x_min;
  double x_max;
  double z_min;
  double z_max;
};

// The area spanned by the child blocks of the front-line group; a group without child
// blocks has no area and stops the run.
[[nodiscard]] MissionArea mission_area(std::string_view front_line_group);

struct CropResult {
  std::string text;
  int deleted;  // blocks deleted over all keywords
};

// The text without the scenery blocks ("Block", "Bridge", "Ground", "Airfield",
// "MCU_TR_Entity", each only where a line end follows it directly) whose first XPos or
// ZPos after the keyword lies strictly outside the bounds. One pass per keyword, in that
// order; a block inside one already passed over is not visited. A deleted block's lines
// go and the line end in front of them stays; a deleted block right after one visited
// in the same pass leaves one empty line. Missing position fields, a missing "{" or
// unbalanced braces stop the run.
[[nodiscard]] CropResult crop_scenery(std::string_view text, double x_min, double x_max, double z_min, double z_max);
// The same crop on `text` itself, which only shrinks; returns the number of blocks deleted.
int crop_scenery_in_place(std::string& text, const MissionArea& area);

// The greatest value of any "Index = " field (SetIndex and the like included). Stops
// the run when there is none or one does not read as an integer.
[[nodiscard]] long long max_index(std::string_view text);

// The greatest label number over the first "LCName = " and "LCDesc = " after each
// "MCU_Icon"; the search for the next icon resumes at that LCDesc value. Labels of
// other blocks do not count. Stops the run when there is no icon or a field is missing.
[[nodiscard]] long long max_lcname(std::string_view text);

// The generic template with its object references shifted by `imax` (single references
// except "0", every element of lists except "[]", rewritten "[a,b]") and its label
// numbers shifted by `lcmax`. A value that does not read as an integer stops the run.
[[nodiscard]] std::string reindex_group(std::string_view generic, long long imax, long long lcmax);

// The generic labels with the number before the first colon of each line shifted by
// `lcmax`. An empty line is absorbed into the next line's number; a line with text but
// no colon makes a number that does not read, which stops the run.
[[nodiscard]] std::string reindex_desc(std::string_view labels, long long lcmax);

struct MergedTemplates {
  std::string mission;  // cropped location + renumbered generic + "\n# end of file"
  std::string labels;   // location labels + renumbered generic labels
};

// Gives the unused pages of a cropped text back to the system, keeping the text where it
// is; false when it cannot.
using GiveBackUnused = bool (*)(std::string& text);

// Crops the location template to the area of the front-line group, renumbers the generic
// template and its labels past the highest numbers of the cropped location template and
// joins them, printing its progress lines on `console`. The location template is taken
// over and becomes the joined text (move it in: it can be tens of MB). After a large crop
// the text keeps its place when `give_back_unused` (if given) returns its unused pages to
// the system; otherwise it is copied once into a text of the joined size.
[[nodiscard]] MergedTemplates merge_templates(std::string location_template, std::string_view location_labels,
                                              std::string_view generic_template, std::string_view generic_labels,
                                              std::string_view front_line_group, std::ostream& console,
                                              GiveBackUnused give_back_unused = nullptr);

}  // namespace missiongen
