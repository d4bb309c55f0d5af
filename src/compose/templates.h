#pragma once

#include <string>
#include <string_view>

namespace missiongen {

// The joined templates of a run and the three groups cut from the location template for
// the run's period. Every stage reads them; none changes them. Lookups answer views into
// the held text where the caller only searches it.
class Templates {
 public:
  Templates() = default;
  Templates(std::string joined, std::string helpers, std::string lines, std::string transports)
      : joined_(std::move(joined)),
        helpers_(std::move(helpers)),
        lines_(std::move(lines)),
        transports_(std::move(transports)) {}

  // The joined templates, as the merge left them.
  [[nodiscard]] std::string_view joined() const { return joined_; }
  // "Helpers_<period>": the helper points every placement reads.
  [[nodiscard]] std::string_view helpers() const { return helpers_; }
  // "Lines_<period>": the front line, written into the mission as it is.
  [[nodiscard]] std::string_view lines() const { return lines_; }
  // "Transports_<period>": the transport groups the sides draw from.
  [[nodiscard]] std::string_view transports() const { return transports_; }

  // The first group of the joined templates named `name`, in group form; an absent one
  // stops the run naming it and "the joined templates".
  [[nodiscard]] std::string group(std::string_view name) const;
  // The same group without a copy: what lies between group_opening and group_closing of
  // its group form, as a view of the joined templates.
  [[nodiscard]] std::string_view group_inside(std::string_view name) const;

 private:
  std::string joined_, helpers_, lines_, transports_;
};

}  // namespace missiongen
