/*
 * Turns a run's seed and input digests into a short code that can be typed, and back.
 * mission_code_of packs the seed with ten-bit hashes, format_mission_code writes them as base-32
 * symbols, and read_mission_code undoes that or gives a fault text, which parse_mission_code
 * throws as a GenerationError. Writer and reader share the alphabet, the symbol counts and
 * check_value, so a change to one must be matched in the other.
 */
#include "commands/mission_code.h"

#include <random>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace missiongen {
namespace {

// Base 32 without the letters that read like digits or invite rude words.
constexpr std::string_view alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int hash_bits = 10;
constexpr std::size_t hash_symbols = 2 * (1 + input_file_count);
// The symbols after the seed: the hashes and the check symbol.
constexpr std::size_t tail_symbols = hash_symbols + 1;
constexpr std::size_t longest_seed = 13;  // 65 bits, the first symbol at most F
constexpr std::uint64_t platform_seed_mask = (std::uint64_t{1} << 40) - 1;

// XORs the digest's ten-bit slices together, so the high bits count as well as the low ones. A
// digest of 1025 has the slices 1 and 1 and gives 0.
std::uint16_t short_hash(std::uint64_t digest) {
  std::uint64_t folded = 0;
  for (; digest != 0; digest >>= hash_bits) folded ^= digest;
  return static_cast<std::uint16_t>(folded & ((1U << hash_bits) - 1));
}

// Weighted by place, modulo a prime: a single wrong symbol and most swaps of neighbours
// change it.
int check_value(const std::vector<int>& symbols) {
  // The symbols 3 and 5 give 3*1 + 5*2 = 13; swapped they give 5*1 + 3*2 = 11.
  int sum = 0;
  for (std::size_t i = 0; i < symbols.size(); ++i) sum = (sum + symbols[i] * static_cast<int>(i + 1)) % 31;
  return sum;
}

int symbol_value(char c) {
  // Upper case comes first so that o, i and l also reach the replacements below. U has no place in
  // the alphabet and gives -1.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  const auto at = alphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

MissionCode mission_code_of(std::uint64_t seed, std::string_view version, const InputDigests& inputs) {
  MissionCode code;
  code.seed = seed;
  code.hashes[0] = short_hash(digest_of(version));
  for (std::size_t i = 0; i < input_file_count; ++i) {
    code.hashes[i + 1] = short_hash(inputs.of(static_cast<InputFile>(i)).value_or(digest_of({})));
  }
  return code;
}

std::string format_mission_code(const MissionCode& code) {
  std::vector<int> symbols;
  // Takes the lowest five bits first and puts each symbol in front, so the highest end up leading:
  // seed 33 gives 1, 1. The empty() test makes seed 0 still write one symbol, which the reader
  // requires.
  for (std::uint64_t rest = code.seed; rest != 0 || symbols.empty(); rest >>= 5) {
    symbols.insert(symbols.begin(), static_cast<int>(rest & 31));
  }
  const std::size_t seed_symbols = symbols.size();
  for (const std::uint16_t hash : code.hashes) {
    symbols.push_back(hash >> 5);
    symbols.push_back(hash & 31);
  }
  symbols.push_back(check_value(symbols));

  std::string text;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    // The hashes in groups of four, the check symbol on its own.
    const std::size_t after_seed = i - seed_symbols;
    // Below seed_symbols the subtraction above wraps round, so i > seed_symbols has to guard the
    // remainder.
    if (i == seed_symbols || (i > seed_symbols && after_seed % 4 == 0)) text += '-';
    text += alphabet[static_cast<std::size_t>(symbols[i])];
  }
  return text;
}

MissionCodeRead read_mission_code(std::string_view text) {
  const auto fault = [&](const std::string& why) {
    return MissionCodeRead{std::nullopt, "mission code " + quoted(text) + " is malformed: " + why};
  };
  std::vector<int> symbols;
  for (const char c : text) {
    if (c == '-' || c == ' ') continue;
    const int value = symbol_value(c);
    if (value < 0) return fault(quoted(std::string(1, c)) + " is not a code character");
    symbols.push_back(value);
  }
  // At least one seed symbol must be left over. This also keeps back() and the subtraction of
  // hash_symbols below within bounds.
  if (symbols.size() <= tail_symbols || symbols.size() > tail_symbols + longest_seed) {
    return fault("a code has " + std::to_string(tail_symbols + 1) + " to " +
                 std::to_string(tail_symbols + longest_seed) + " characters besides hyphens, this one " +
                 std::to_string(symbols.size()));
  }
  const int check = symbols.back();
  symbols.pop_back();
  if (check_value(symbols) != check) return fault("its check character does not match; a character is mistyped");

  const std::size_t seed_symbols = symbols.size() - hash_symbols;
  // Thirteen symbols hold 65 bits; a first symbol of at most 15 leaves the top one clear, so 4 +
  // 60 = 64 bits remain.
  if (seed_symbols == longest_seed && symbols[0] > 15) return fault("its seed is larger than 64 bits");
  MissionCode code;
  for (std::size_t i = 0; i < seed_symbols; ++i) code.seed = (code.seed << 5) | static_cast<std::uint64_t>(symbols[i]);
  for (std::size_t i = 0; i < code.hashes.size(); ++i) {
    code.hashes[i] =
        static_cast<std::uint16_t>((symbols[seed_symbols + 2 * i] << 5) | symbols[seed_symbols + 2 * i + 1]);
  }
  return {code, {}};
}

MissionCode parse_mission_code(std::string_view text) {
  MissionCodeRead read = read_mission_code(text);
  if (!read.code) throw GenerationError(read.fault);
  return *read.code;
}

std::vector<std::string> replay_differences(const MissionCode& replayed, const MissionCode& current,
                                            const InputDigests& read) {
  std::vector<std::string> lines;
  if (replayed.hashes[0] != current.hashes[0]) {
    lines.push_back("Replay: the program version differs from the one that made the code");
  }
  for (std::size_t i = 0; i < input_file_count; ++i) {
    const auto file = static_cast<InputFile>(i);
    // mission_code_of gives an unread input the hash of empty text, which could otherwise show up
    // here as a difference.
    if (!read.of(file) || replayed.hashes[i + 1] == current.hashes[i + 1]) continue;
    lines.push_back("Replay: the " + std::string(input_file_label(file)) + " differs from the one that made the code");
  }
  return lines;
}

std::uint64_t platform_seed() {
  std::random_device device;
  // The mask leaves 8 bits of the shifted draw and 32 of the other, at most eight symbols in a
  // code.
  return ((static_cast<std::uint64_t>(device()) << 32) ^ device()) & platform_seed_mask;
}

}  // namespace missiongen
