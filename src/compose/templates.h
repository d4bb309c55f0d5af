#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace missiongen {

// How messages name the joined templates.
inline constexpr std::string_view joined_templates = "the joined templates";

// The joined templates of a run and the three groups cut from the location template for
// the run's period. Every stage reads them; none changes them. Group lookups answer from
// an index built once over the joined text, with the same answers as searching the text
// for the first "  Name = "<name>"" each time: the joined text runs to tens of megabytes
// and the stages look groups up by the dozen.
class Templates {
 public:
  Templates() = default;
  Templates(std::string joined, std::string helpers, std::string lines, std::string transports);

  // The joined templates, as the merge left them.
  [[nodiscard]] std::string_view joined() const { return joined_; }
  // "Helpers_<period>": the helper points every placement reads.
  [[nodiscard]] std::string_view helpers() const { return helpers_; }
  // "Lines_<period>": the front line, written into the mission as it is.
  [[nodiscard]] std::string_view lines() const { return lines_; }
  // "Transports_<period>": the transport groups the sides draw from.
  [[nodiscard]] std::string_view transports() const { return transports_; }

  // The first group of the joined templates named `name`, in group form; an absent one
  // stops the run naming it and `where` it was looked for.
  [[nodiscard]] std::string group(std::string_view name, std::string_view where = joined_templates) const;
  // The same group without a copy: what lies between group_opening and group_closing of
  // its group form, as a view of the joined templates.
  [[nodiscard]] std::string_view group_inside(std::string_view name,
                                              std::string_view where = joined_templates) const;

  // Gives up the joined text to a run that owns these templates and needs them no more,
  // so that it can build the mission in its buffer. The lookups find nothing after.
  [[nodiscard]] std::string take_joined() &&;

  // Where `needle` first occurs in helpers() (not_found when it does not), and how often it
  // occurs there without overlap: what TextSearch and count_occurrences answer, remembered,
  // as every run of a batch or dry run asks for the same helper points again.
  [[nodiscard]] std::size_t find_in_helpers(std::string_view needle) const;
  [[nodiscard]] std::size_t count_in_helpers(std::string_view needle) const;

 private:
  struct NameHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  // What the lookups have found so far: the large groups and the helper points are looked
  // up in every run of a batch or dry run, and the cases of a dry run share one Templates
  // from two threads.
  struct Remembered {
    std::mutex lock;
    std::unordered_map<std::size_t, std::size_t> close_of_head;  // where a group closes, by where its head starts
    // By needle: where it first occurs in the helpers, and how often.
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> first_in_helpers, count_in_helpers;
  };

  [[nodiscard]] std::size_t close_of(std::size_t head) const;

  std::string joined_, helpers_, lines_, transports_;
  // Group name -> where its first "  Name = " line starts (at the two blanks).
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> first_heads_;
  std::shared_ptr<Remembered> remembered_ = std::make_shared<Remembered>();
};

}  // namespace missiongen
