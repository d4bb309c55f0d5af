#pragma once

#include <string>
#include <string_view>

#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {

// Appends SVG text to a string; numbers are written with one decimal.
class SvgWriter {
 public:
  explicit SvgWriter(std::string& out) : out_(out) {}
  SvgWriter& operator<<(std::string_view text) {
    out_ += text;
    return *this;
  }
  SvgWriter& operator<<(double value) {
    out_ += format_fixed(value, 1);
    return *this;
  }

 private:
  std::string& out_;
};

}  // namespace missiongen
