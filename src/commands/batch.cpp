#include "commands/batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <random>
#include <streambuf>
#include <thread>

#include "base/generation_error.h"
#include "commands/coded_run.h"
#include "commands/generate_command.h"
#include "commands/mission_contents.h"
#include "commands/mission_summary.h"
#include "files/output_files.h"
#include "mission_text/text_encoding.h"
#include "pipeline/shared_inputs.h"
#include "platform/platform.h"

namespace missiongen {
namespace {

constexpr std::uint64_t batch_seed_mask = (std::uint64_t{1} << 40) - 1;  // short codes, as platform seeds

// A CSV field, quoted when it holds a separator, a quote or a line end.
std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// How a dedicated server's rotation names a mission: its path from the simulator's data
// folder, without extension, with forward slashes; a mission outside that folder by its
// full path.
std::string rotation_entry(const RunContext& context, const RunResult& result) {
  const auto data =
      std::filesystem::absolute(context.working_folder / native_path(result.choices.frame.settings.il2_path + "\\data"))
          .lexically_normal();
  const auto mission = std::filesystem::absolute(result.mission_file.parent_path() / result.choices.frame.settings.mission_name)
                           .lexically_normal();
  const auto relative = mission.lexically_relative(data);
  if (relative.empty() || *relative.begin() == "..") return mission.generic_string();
  return relative.generic_string();
}

constexpr std::string_view stats_head =
    "code,map,game_type,date,time,weather,scenarios,planes,vehicles,ships,static_blocks,logic_blocks,icons,"
    "mission_bytes,labels_bytes,seconds\n";

std::string stats_row(const CodedRun& run) {
  const RunChoices& choices = run.result.choices;
  const auto count = [&](std::size_t MissionSummary::*kind) {
    return run.result.summary ? std::to_string((*run.result.summary).*kind) : std::string();
  };
  const std::vector<std::string> fields{
      run.code_text,
      choices.frame.settings.mission_map,
      std::string(name_of(choices.frame.settings.game_type)),
      choices.frame.date.text,
      choices.options.time_of_day,
      choices.options.cloud_desc,
      std::to_string(scenario_number(choices.sides[0].settings.scenario())) + "/" +
          std::to_string(scenario_number(choices.sides[1].settings.scenario())),
      count(&MissionSummary::planes),
      count(&MissionSummary::vehicles),
      count(&MissionSummary::ships),
      count(&MissionSummary::static_blocks),
      count(&MissionSummary::logic_blocks),
      count(&MissionSummary::icons),
      std::to_string(run.result.mission_bytes),
      std::to_string(run.result.labels_bytes),
      seconds_text(run.seconds),
  };
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += csv_field(fields[i]);
  }
  return row + "\n";
}

}  // namespace

std::vector<std::uint64_t> batch_seeds(std::uint64_t first, unsigned count) {
  std::vector<std::uint64_t> seeds{first};
  std::mt19937_64 source(first);
  while (seeds.size() < count) seeds.push_back(source() & batch_seed_mask);
  return seeds;
}

namespace {

struct BatchLists {
  std::filesystem::path rotation_file, statistics_file;
};

// The rotation list and the statistics of the missions written, beside them.
BatchLists write_rotation_and_stats(const std::filesystem::path& folder, const std::string& name,
                                    const std::string& rotation, const std::string& stats, WrittenFiles* written,
                                    EndedRunLeftovers& leftovers) {
  auto rotation_file = folder / (name + ".rotation.txt");
  auto stats_file = folder / (name + ".stats.csv");
  // Both are read on Windows servers: CR LF line ends, as the missions have.
  write_output_files({{rotation_file, encode_mission(rotation)}, {stats_file, encode_mission(stats)}},
                     output_lock_wait, &leftovers);
  if (written != nullptr) {
    written->add(rotation_file);
    written->add(stats_file);
  }
  return {std::move(rotation_file), std::move(stats_file)};
}

}  // namespace

namespace {

// What one mission printed on the console and the warnings stream, in the order printed,
// to be printed in the batch's order once the missions before it are.
class CapturedOutput {
 public:
  std::ostream& console() { return console_; }
  std::ostream& warnings() { return warnings_; }
  void print(std::ostream& console, std::ostream& warnings) const {
    for (const auto& [to_warnings, text] : pieces_) (to_warnings ? warnings : console) << text;
  }
  void clear() { std::vector<std::pair<bool, std::string>>().swap(pieces_); }

 private:
  // Unbuffered: each piece is appended as it is written, so the order of the two holds.
  class Piece : public std::streambuf {
   public:
    Piece(std::vector<std::pair<bool, std::string>>& pieces, bool to_warnings)
        : pieces_(pieces), to_warnings_(to_warnings) {}

   protected:
    int_type overflow(int_type c) override {
      if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
      const char character = traits_type::to_char_type(c);
      append(&character, 1);
      return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize size) override {
      append(text, static_cast<std::size_t>(size));
      return size;
    }

   private:
    void append(const char* text, std::size_t size) {
      if (pieces_.empty() || pieces_.back().first != to_warnings_) pieces_.emplace_back(to_warnings_, std::string());
      pieces_.back().second.append(text, size);
    }
    std::vector<std::pair<bool, std::string>>& pieces_;
    bool to_warnings_;
  };

  std::vector<std::pair<bool, std::string>> pieces_;
  Piece console_buffer_{pieces_, false}, warnings_buffer_{pieces_, true};
  std::ostream console_{&console_buffer_}, warnings_{&warnings_buffer_};
};

// The local time is not safe to read from two threads at once.
class OneAtATimeClock final : public Clock {
 public:
  explicit OneAtATimeClock(const Clock& clock) : clock_(clock) {}
  std::string creation_time() const override {
    const std::lock_guard lock(mutex_);
    return clock_.creation_time();
  }

 private:
  const Clock& clock_;
  mutable std::mutex mutex_;
};

// Missions in flight: while one waits for the disk, the others use the processor.
constexpr std::size_t batch_threads = 2;

// Thrown to a mission that may not be written: one before it stopped the batch.
struct BatchStopped {};

// One mission of the batch, made on a worker thread and taken in order by the batch.
struct BatchMission {
  CapturedOutput output;
  WrittenFiles written;
  std::optional<CodedRun> run;
  std::optional<std::string> stop;  // the message of the stop that ended it
  std::exception_ptr fault;         // a fault the run did not foresee
  bool done = false;
};

// The missions of a batch are written in their order: each once the one before it is in
// place, and none after one that stopped. While one is written (flushed to disk) and
// checked, the next is made on the other thread.
class BatchMissions {
 public:
  BatchMissions(const GenerateCommand& line, const CommandServices& services, const RunContext& context,
                const std::vector<std::uint64_t>& seeds, SharedInputs& shared, EndedRunLeftovers& leftovers)
      : line_(line), context_(context), seeds_(seeds), shared_(shared), leftovers_(leftovers),
        clock_(services.clock),
        warnings_apart_(&services.warnings != &services.console),
        missions_(seeds.size()) {
    const std::size_t threads = std::min<std::size_t>({batch_threads, std::max(1U, std::thread::hardware_concurrency()), seeds.size()});
    for (std::size_t t = 0; t < threads; ++t) workers_.emplace_back([this] { work(); });
  }
  BatchMissions(const BatchMissions&) = delete;
  BatchMissions& operator=(const BatchMissions&) = delete;
  ~BatchMissions() {
    stop_at(0);  // nothing more is started; a mission waiting for its turn writes nothing
    workers_.clear();  // joined
  }

  // Mission i once it is made, or what stopped it.
  BatchMission& take(std::size_t i) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return missions_[i].done; });
    return missions_[i];
  }

  // No mission after i is started or written.
  void stop_at(std::size_t i) {
    const std::lock_guard lock(mutex_);
    stopped_at_ = std::min(stopped_at_, i);
    changed_.notify_all();
  }

 private:
  void work() {
    for (std::size_t i = next_++; i < missions_.size(); i = next_++) {
      {
        const std::lock_guard lock(mutex_);
        if (i > stopped_at_) return;
      }
      BatchMission& mission = missions_[i];
      // The top of the mission's thread: a stop cannot leave it, so it becomes the
      // mission's result, said by the batch in the missions' order.
      try {
        mission.run.emplace(make(i, mission));
      } catch (const GenerationError& error) {
        mission.stop = error.what();
        stop_at(i);
      } catch (...) {
        mission.fault = std::current_exception();
        stop_at(i);
      }
      const std::lock_guard lock(mutex_);
      mission.done = true;
      changed_.notify_all();
    }
  }

  CodedRun make(std::size_t i, BatchMission& mission) {
    RunContext mission_context = context_;
    mission_context.shared = &shared_;
    mission_context.leftovers = &leftovers_;
    mission_context.written_files = context_.written_files != nullptr ? &mission.written : nullptr;
    mission_context.warn_of_settings = i == 0;  // the missions share one settings file
    mission_context.mission_name_suffix = '_';
    mission_context.mission_name_suffix += std::to_string(i + 1);
    mission_context.before_writing = [this, i] {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return written_ == i || stopped_at_ < i; });
      if (written_ != i) throw BatchStopped{};
    };
    mission_context.after_writing = [this, i] {
      const std::lock_guard lock(mutex_);
      written_ = i + 1;
      changed_.notify_all();
    };
    InputDigests inputs;
    // Each mission's lines wait for those of the missions before it; its warnings keep
    // their own stream where the command's do.
    const CommandServices services{mission.output.console(),
                                   warnings_apart_ ? mission.output.warnings() : mission.output.console(), clock_};
    return coded_run(line_, services, mission_context, seeds_[i], inputs);
  }

  const GenerateCommand& line_;
  const RunContext& context_;
  const std::vector<std::uint64_t>& seeds_;
  SharedInputs& shared_;
  EndedRunLeftovers& leftovers_;
  const OneAtATimeClock clock_;
  const bool warnings_apart_;  // the command's warnings go elsewhere than its console
  std::vector<BatchMission> missions_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t written_ = 0;                       // the missions in place
  std::size_t stopped_at_ = static_cast<std::size_t>(-1);  // the first mission that stopped
  std::atomic<std::size_t> next_{0};              // the next mission to start
  std::vector<std::jthread> workers_;             // last: joined before the rest goes
};

// The missions written before a batch stopped replaced those of an older batch: the list
// and the statistics name them, not the older batch's missions, so that no server loads an
// older mission as one of this batch. Says what stays.
std::string lists_of_stopped_batch(std::size_t written_count, const std::filesystem::path& folder,
                                   const std::string& name, const std::string& rotation, const std::string& stats,
                                   const RunContext& context, EndedRunLeftovers& leftovers) {
  if (written_count == 0) return "no mission of the batch was written";
  // Expected where the folder refuses them: the batch stops anyway, and its message says so.
  try {
    (void)write_rotation_and_stats(folder, name, rotation, stats, context.written_files, leftovers);
  } catch (const GenerationError& list_error) {
    return std::string(list_error.what()) + "; the missions written before it stay";
  }
  return (written_count == 1 ? "the 1 mission written before it stays"
                             : "the " + std::to_string(written_count) + " missions written before it stay") +
         std::string("; the rotation list and statistics name ") + (written_count == 1 ? "it" : "them") + " alone";
}

}  // namespace

GenerationOutcome generate_batch(const GenerateCommand& line, const CommandServices& services, const RunContext& context,
                                 std::uint64_t first_seed) {
  const auto seeds = batch_seeds(first_seed, line.count);
  GenerationOutcome outcome;
  std::string rotation, stats(stats_head);
  std::filesystem::path folder;
  std::string name;
  bool all_written = true;
  // The missions of a batch read the same files: once; the folder is listed once.
  SharedInputs shared;
  EndedRunLeftovers leftovers;
  BatchMissions missions(line, services, context, seeds, shared, leftovers);
  for (unsigned i = 0; i < line.count; ++i) {
    BatchMission& mission = missions.take(i);
    mission.output.print(services.console, services.warnings);
    if (context.written_files != nullptr) {
      for (const std::filesystem::path& file : mission.written.files()) context.written_files->add(file);
    }
    if (mission.fault) std::rethrow_exception(mission.fault);
    if (mission.stop) {
      missions.stop_at(i);
      throw GenerationError("mission " + std::to_string(i + 1) + " of " + std::to_string(line.count) + ": " +
                            *mission.stop + " (" +
                            lists_of_stopped_batch(i, folder, name, rotation, stats, context, leftovers) + ")");
    }
    const CodedRun& run = *mission.run;
    print_mission_end(run, context.verbosity, services.console);
    for (const std::string& fault : run.result.unwritten) services.console << "Not written: " << fault << '\n';
    all_written = all_written && run.result.unwritten.empty();
    outcome.missions.push_back(written_mission(run));
    rotation += rotation_entry(context, run.result) + "\n";
    stats += stats_row(run);
    folder = run.result.mission_file.parent_path();
    const std::string& full_name = run.result.choices.frame.settings.mission_name;
    const std::size_t suffix = 1 + std::to_string(i + 1).size();
    name = full_name.substr(0, full_name.size() - suffix);
    mission.run.reset();  // a batch of thousands holds one or two missions at a time
    mission.output.clear();
  }
  BatchLists lists = write_rotation_and_stats(folder, name, rotation, stats, context.written_files, leftovers);
  outcome.status = all_written ? 0 : unwritten_status;
  outcome.rotation_file = std::move(lists.rotation_file);
  outcome.statistics_file = std::move(lists.statistics_file);
  return outcome;
}

}  // namespace missiongen
