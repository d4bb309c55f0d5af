/*
 * Turns SVG text into pixels that a test can probe. rendered writes the text into a folder, has
 * rsvg-convert make a PNG beside it, and read_png decodes that into RGB rows which Pixels::at
 * samples. A missing tool or library gives an empty optional instead of a failure, so callers have
 * to test the result before using it.
 */
#include "support/png_pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#ifdef MISSIONGEN_TESTS_HAVE_PNG
#include <png.h>
#endif

namespace missiongen::testing {

Rgb Pixels::at(double x, double y) const {
  const int column = static_cast<int>(x), row = static_cast<int>(y);
  // A point outside the picture reads as -1 in each channel, a value no stored byte can have.
  if (column < 0 || row < 0 || column >= width || row >= height) return {-1, -1, -1};
  // Rows are packed at three bytes a pixel without padding: at width 1200, column 2 of row 1
  // starts at (1 * 1200 + 2) * 3 = 3606.
  const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

std::optional<Pixels> read_png(const std::filesystem::path& file) {
#ifdef MISSIONGEN_TESTS_HAVE_PNG
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.string().c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Pixels pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgb.resize(PNG_IMAGE_SIZE(image));
  // A transparent background becomes white, as a browser would show it.
  png_color white{255, 255, 255};
  if (!png_image_finish_read(&image, &white, pixels.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return pixels;
#else
  (void)file;
  return std::nullopt;
#endif
}

bool have_program(const std::string& program) {
#ifdef _WIN32
  (void)program;
  return false;
#else
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
#endif
}

int run_shell(const std::string& command_line) { return std::system(command_line.c_str()); }

std::string shell_quoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped quote
  // and opens it again: it's becomes 'it'\''s'.
  for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::optional<Pixels> rendered(const std::string& svg, const std::filesystem::path& folder) {
  if (!have_program("rsvg-convert")) return std::nullopt;
  // The temporary stream closes at the end of this statement, so the SVG is complete on disk
  // before the converter starts.
  std::ofstream(folder / "picture.svg", std::ios::binary) << svg;
  const int status =
      run_shell("rsvg-convert " + shell_quoted(folder / "picture.svg") + " -o " + shell_quoted(folder / "picture.png"));
  EXPECT_EQ(status, 0);
  return read_png(folder / "picture.png");
}

}  // namespace missiongen::testing
