#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace missiongen::testing {

struct Rgb {
  int red;
  int green;
  int blue;
};

// A picture read from a PNG file as 8-bit RGB rows.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  [[nodiscard]] Rgb at(double x, double y) const;
};

// Nothing when the tests were built without libpng or the file does not read.
[[nodiscard]] std::optional<Pixels> read_png(const std::filesystem::path& file);

// Whether `program` can be started from the PATH (always false where there is no shell).
[[nodiscard]] bool have_program(const std::string& program);

// Runs a shell command line; returns its exit status.
int run_shell(const std::string& command_line);

// A path quoted for the shell.
[[nodiscard]] std::string shell_quoted(const std::filesystem::path& path);

// An SVG picture rendered by rsvg-convert in `folder` (picture.svg, picture.png), or
// nothing when rsvg-convert or libpng is missing. A failed rendering fails the test.
[[nodiscard]] std::optional<Pixels> rendered(const std::string& svg, const std::filesystem::path& folder);

[[nodiscard]] inline bool near(Rgb a, Rgb b, int tolerance = 6) {
  const auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue);
}

}  // namespace missiongen::testing
