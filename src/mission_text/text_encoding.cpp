/*
 * Converts between bytes on disk and text in memory with LF line ends: label files from and to
 * UTF-16, mission text by its line ends alone. Decoding builds UTF-8 unit by unit and then
 * normalizes line ends; the encoders put the CRs back. They expect text that is already
 * normalized, since a CR before an LF would be written as CR CR LF. append_utf8 and
 * next_code_point belong together: neither rejects surrogate values, which is what carries an
 * unpaired one through a round trip.
 */
#include "mission_text/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/byte_scan.h"
#include "base/generation_error.h"
#include "base/text.h"
#include "platform/platform_memory.h"

namespace missiongen {
namespace {

// The lead byte tells the length and each further byte carries six bits: 0xE9 gives C3 A9. A lone
// surrogate such as 0xD800 takes the three-byte branch and gives ED A0 80.
void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void append_utf16le(std::string& out, char16_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

// The code point starting at `at` of a UTF-8 text; a byte that starts no valid sequence
// stands for itself, so text that is not UTF-8 still passes through.
char32_t next_code_point(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The high bits of the lead byte give the length; 0 marks a byte that cannot lead, such as a
  // continuation byte.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return lead;
  }
  char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next >> 6) != 0x2) {
      // Only the lead byte is used up, so the bytes behind it are read afresh and none is lost.
      ++at;
      return lead;
    }
    // For C3 A9 the lead leaves 3, and 3 shifted by six bits with 0x29 added gives 0xE9.
    code = (code << 6) | (next & 0x3F);
  }
  at += static_cast<std::size_t>(length);
  return code;
}

}  // namespace

void normalize_line_ends_in_place(std::string& text) {
  auto cr = text.find('\r');
  if (cr == std::string::npos) return;
  // The text only shrinks, so what is kept moves down behind the read position.
  std::size_t write = cr;
  // In "a\r\nb\rc" the first round writes an LF at 1 and moves "b" to 2, the second writes an LF
  // at 3 and moves "c" to 4, and the text is cut to five bytes.
  while (cr != std::string::npos) {
    text[write++] = '\n';
    const std::size_t read = cr + 1 < text.size() && text[cr + 1] == '\n' ? cr + 2 : cr + 1;
    cr = text.find('\r', read);
    const std::size_t end = cr == std::string::npos ? text.size() : cr;
    // Source and target may overlap, which memmove allows and memcpy does not.
    std::memmove(text.data() + write, text.data() + read, end - read);
    write += end - read;
  }
  text.resize(write);
}

bool looks_like_utf16(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
  // Of the first 64 byte pairs, at least half with a NUL on the same side.
  const std::size_t pairs = std::min<std::size_t>(bytes.size() / 2, 64);
  std::size_t nul_first = 0, nul_second = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    nul_first += bytes[2 * i] == '\0';
    nul_second += bytes[2 * i + 1] == '\0';
  }
  // Under four pairs there is too little to judge by, so a shorter text without a byte-order mark
  // counts as 8-bit. The two sides are counted apart because the byte order decides which one
  // holds the NULs.
  return pairs >= 4 && std::max(nul_first, nul_second) * 2 >= pairs;
}

std::string normalize_line_ends(std::string_view text) {
  std::string result(text);
  normalize_line_ends_in_place(result);
  return result;
}

std::string decode_labels(std::string_view bytes, std::string_view file_name) {
  return value_or_stop(decode_labels_or_fault(bytes, file_name));
}

ReadResult<std::string> decode_labels_or_fault(std::string_view bytes, std::string_view file_name) {
  bool big_endian = false;
  if (bytes.size() >= 2) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (first == 0xFE && second == 0xFF) {
      big_endian = true;
      bytes.remove_prefix(2);
    } else if (first == 0xFF && second == 0xFE) {
      bytes.remove_prefix(2);
    }
  }
  // Removing a two-byte mark leaves the parity alone, so this test holds with and without one.
  if (bytes.size() % 2 != 0) {
    return ReadResult<std::string>::failed("labels file " + quoted(file_name) +
                                           " is not UTF-16 text (odd number of bytes)");
  }
  const auto unit_at = [&](std::size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(big_endian ? (a << 8) | b : (b << 8) | a);
  };
  std::string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const char16_t unit = unit_at(i);
    // A high surrogate at the very end, or one with no low surrogate behind it, falls through and
    // is stored as a single unit.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 2 < bytes.size()) {
      const char16_t low = unit_at(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of 2 then skips the
        // low half.
        append_utf8(text, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    append_utf8(text, unit);
  }
  // Line ends are handled after decoding because in the raw UTF-16 bytes a 0x0D may be half of
  // another character.
  return {normalize_line_ends(text), {}};
}

std::string encode_mission(std::string_view text) {
  std::string bytes;
  // Each LF grows to two bytes, so this is the exact final size.
  reserve_text(bytes, text.size() + count_byte(text, '\n'));
  std::size_t copied = 0;
  for (auto lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', copied)) {
    bytes.append(text, copied, lf - copied);
    bytes += "\r\n";
    copied = lf + 1;
  }
  bytes.append(text, copied);
  return bytes;
}

std::string encode_mission_in_place(std::string text) {
  const std::size_t line_ends = count_byte(text, '\n');
  if (line_ends == 0) return text;
  // Where the buffer has no room, a new one is needed anyway: the copy is the faster way.
  if (text.capacity() - text.size() < line_ends) return encode_mission(text);
  std::size_t read_end = text.size();
  // The gap between `write_end` and `read_end` equals the number of line ends still to be moved.
  // It closes at the first line end of the text, so writing cannot overtake reading.
  std::size_t write_end = read_end + line_ends;
  text.resize(write_end);
  // Taken after the resize, which may invalidate earlier pointers into the text.
  char* const bytes = text.data();
  // From the end backwards, a stretch at a time, so that nothing is written over before
  // it has moved; within a stretch the line ends are found forwards at memchr speed.
  constexpr std::size_t stretch = std::size_t{1} << 16;
  std::vector<std::size_t> found;
  while (read_end > 0) {
    const std::size_t start = read_end > stretch ? read_end - stretch : 0;
    found.clear();
    for (const char* at = bytes + start;
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(bytes + read_end - at))));
         ++at) {
      found.push_back(static_cast<std::size_t>(at - bytes));
    }
    // For "a\nb" the ends start at 3 and 4: "b" moves to 3, LF and CR go to 2 and 1, and both ends
    // meet at 1.
    for (auto line_end = found.rbegin(); line_end != found.rend(); ++line_end) {
      const std::size_t piece = read_end - (*line_end + 1);
      write_end -= piece;
      std::memmove(bytes + write_end, bytes + *line_end + 1, piece);
      bytes[--write_end] = '\n';
      bytes[--write_end] = '\r';
      read_end = *line_end;
    }
    // What is left before the stretch's first line end may be the tail of a longer line; the next
    // stretch moves the rest directly in front of it.
    const std::size_t piece = read_end - start;
    write_end -= piece;
    std::memmove(bytes + write_end, bytes + start, piece);
    read_end = start;
  }
  return text;
}

std::string encode_labels(std::string_view text) {
  std::string bytes = "\xFF\xFE";
  // No UTF-8 byte yields more than two bytes here; the CRs added before line feeds come on top.
  bytes.reserve(text.size() * 2 + 2);
  for (std::size_t at = 0; at < text.size();) {
    const char32_t code = next_code_point(text, at);
    if (code == U'\n') append_utf16le(bytes, u'\r');
    if (code >= 0x10000) {
      // The reverse of the sum in decoding: 0x1F600 less 0x10000 is 0xF600, which splits into D83D
      // and DE00.
      append_utf16le(bytes, static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      append_utf16le(bytes, static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      // An unpaired surrogate kept by decoding comes out here as the same single unit.
      append_utf16le(bytes, static_cast<char16_t>(code));
    }
  }
  return bytes;
}

}  // namespace missiongen
