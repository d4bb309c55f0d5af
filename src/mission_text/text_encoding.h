#pragma once

#include <string>
#include <string_view>

#include "base/read_result.h"

namespace missiongen {

// CR LF pairs and lone CRs become LF; every other byte passes unchanged.
[[nodiscard]] std::string normalize_line_ends(std::string_view text);
void normalize_line_ends_in_place(std::string& text);

// The bytes of a labels file as text: UTF-16 whose byte-order mark, where present, decides
// the byte order (little-endian without one). Held in memory as UTF-8 with LF line ends;
// unpaired surrogates are kept as their three-byte forms so that they are written back
// unchanged. An odd number of bytes stops the run, naming `file_name`.
[[nodiscard]] std::string decode_labels(std::string_view bytes, std::string_view file_name);
// decode_labels with an odd number of bytes as a result: its fault is the message
// decode_labels stops with.
[[nodiscard]] ReadResult<std::string> decode_labels_or_fault(std::string_view bytes, std::string_view file_name);

// Whether 8-bit text read from a file is UTF-16 instead: it starts with a UTF-16 byte-order
// mark, or a NUL stands in every second byte of its start, as in UTF-16 letters and digits.
[[nodiscard]] bool looks_like_utf16(std::string_view bytes);

// On-disk forms: the mission text with CR LF line ends; the labels text as UTF-16
// little-endian with the bytes FF FE first and CR LF line ends.
[[nodiscard]] std::string encode_mission(std::string_view text);
// The same in the text's own buffer, which grows by a byte a line: a large mission is
// not held twice.
[[nodiscard]] std::string encode_mission_in_place(std::string text);
[[nodiscard]] std::string encode_labels(std::string_view text);

}  // namespace missiongen
