/*
 * Reads files whole or in pieces and words the reason when one is not read. read_fault builds that
 * reason for both ways of reading, so they report a file alike. read_file_bytes_or_fault hands it
 * back as a result; read_file_bytes stops on it through value_or_stop, and the mission and labels
 * readers build on read_file_bytes and so stop too.
 */
#include "files/text_files.h"

#include <iterator>
#include <new>
#include <system_error>

#include "base/generation_error.h"
#include "base/text.h"
#include "files/file_faults.h"
#include "mission_text/text_encoding.h"
#include "platform/platform.h"
#include "platform/platform_files.h"
#include "platform/platform_memory.h"

namespace missiongen {
// No default case, so that a compiler can warn when a new FileKind is not handled here. The return
// after the switch serves the regular kind.
std::string_view refusal_text(FileKind kind) {
  switch (kind) {
    case FileKind::folder: return "it is a folder, not a file";
    case FileKind::pipe: return "it is a named pipe (FIFO), not a file; the generator reads regular files only";
    case FileKind::device: return "it is a device, not a file; the generator reads regular files only";
    case FileKind::other: return "it is no regular file; the generator reads regular files only";
    case FileKind::regular: break;
  }
  return "it is a regular file";
}

std::string size_text(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  constexpr std::string_view units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  // 268435456 bytes become 262144 KiB, then "256 MiB"; 1536 bytes become "1 KiB". The bound on
  // `unit` keeps the index inside the table.
  std::size_t unit = 0;
  // Whole units, rounded down: the message says which limit a file is over, not its exact size.
  for (bytes /= 1024; bytes >= 1024 && unit + 1 < std::size(units); ++unit) bytes /= 1024;
  return std::to_string(bytes) + " " + std::string(units[unit]);
}

std::string too_large_text(std::uint64_t size, const ReadLimit& limit) {
  std::string held = std::to_string(size) + " bytes";
  // Below 1024 size_text gives the plain byte count again, so the bracket is left out.
  if (size >= 1024) held += " (" + size_text(size) + ")";
  return "it holds " + held + ", more than the " + size_text(limit.bytes) + " " + std::string(limit.what) + " may hold";
}

std::string read_file_bytes(const std::filesystem::path& file, const ReadLimit& limit) {
  return value_or_stop(read_file_bytes_or_fault(file, limit));
}

namespace {

// Why a file was not read, as the readers of this file say it; empty when it was.
std::string read_fault(const FileBytes& read, const std::filesystem::path& file, const ReadLimit& limit) {
  if (read.read()) return {};
  // The order matters: a system error comes first, then the kind of file. With no error and a
  // regular file, the size limit is the reason left, so a new cause of failure needs its own case
  // before the last one.
  std::string why = read.error                     ? file_fault_reason(file, read.error)
                    : read.kind != FileKind::regular ? std::string(refusal_text(read.kind))
                                                     : too_large_text(read.size, limit);
  return "cannot read file " + quoted(utf8_text(file)) + ": " + why;
}

}  // namespace

ReadResult<std::string> read_file_bytes_or_fault(const std::filesystem::path& file, const ReadLimit& limit) {
  // Running out of memory becomes a fault that names the file, like the other reasons, so callers
  // of the result form need no handler of their own for it.
  try {
    FileBytes read = read_regular_file(file, limit.bytes);
    if (!read.read()) return ReadResult<std::string>::failed(read_fault(read, file, limit));
    return {std::move(read.bytes), {}};
  } catch (const std::bad_alloc&) {
    return ReadResult<std::string>::failed("cannot read file " + quoted(utf8_text(file)) + ": not enough memory for it");
  }
}

// `take` may have been given pieces before the fault shows, so a caller must drop what it gathered
// when the returned text is not empty.
std::string read_file_in_pieces(const std::filesystem::path& file, const ReadLimit& limit,
                                const std::function<void(std::string_view)>& take) {
  return read_fault(read_regular_file_in_pieces(file, limit.bytes, take), file, limit);
}

std::string read_mission_text(const std::filesystem::path& file, const ReadLimit& limit) {
  std::string text = read_file_bytes(file, limit);
  normalize_line_ends_in_place(text);
  // A large text with Windows line ends shrank by one byte a line (2.4 MB of a 50 MB
  // template): the pages it left are given back rather than held through the run.
  constexpr std::size_t worth_giving_back = std::size_t{1} << 20;
  // Shortening a string leaves its capacity as it was, so the difference is the memory no longer
  // used. The result is ignored because the read does not depend on whether pages were given back.
  if (text.capacity() - text.size() >= worth_giving_back) (void)give_back_unused_pages(text);
  return text;
}

std::string read_labels_text(const std::filesystem::path& file, const ReadLimit& limit) {
  std::string bytes = read_file_bytes(file, limit);
  // The decoded text is made while the raw bytes are still held, so memory can run out here
  // although the read succeeded. Other exceptions from decoding pass through unchanged.
  try {
    return decode_labels(bytes, utf8_text(file));
  } catch (const std::bad_alloc&) {
    throw GenerationError("cannot read file " + quoted(utf8_text(file)) + ": not enough memory to decode it");
  }
}

}  // namespace missiongen
