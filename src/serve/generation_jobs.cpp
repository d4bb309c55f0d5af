/*
 * Carries out one generation, batch or dry run at a time on a worker thread, and keeps its console
 * lines, outcome and made missions for the page to ask for. start() turns a JSON request into a
 * command for run(), whose console passes each finished line to add_line(), while job() hands the
 * lines out to the page. At its end run() records the files through made_missions() and
 * register_missions(); missions() and made_file() answer from that record and the disk. mutex_
 * guards the running flag, the worker handle and the mission list. A cancel takes hold only when
 * the run writes its next line.
 */
#include "serve/generation_jobs.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "base/generation_error.h"
#include "commands/dry_run.h"
#include "commands/generate_command.h"
#include "files/written_files.h"
#include "platform/platform.h"
#include "platform/platform_files.h"

namespace missiongen {

using nlohmann::json;

// One run as the page follows it. The id is the job's place in jobs_ plus one. jobs_ holds jobs by
// pointer, so the reference given to the worker thread stays valid when jobs_ grows.
struct GenerationJobs::Job {
  int id = 0;
  std::vector<std::string> lines;
  bool done = false;
  bool cancel = false;  // asked to stop
  int status = 0;
  std::string error;
  json result;
  // A batch's rotation list and statistics, by kind ("rotation", "statistics").
  std::map<std::string, std::filesystem::path, std::less<>> batch_files;
};

namespace {

constexpr std::string_view cancelled_message = "cancelled at the page's request";

// Thrown out of a cancelled job's console write, so that the run unwinds from wherever it
// writes. Not an error of the run: nothing of the run catches it.
struct JobCancelled {};

// A console whose every line goes to a callback as soon as it ends. The callback may throw
// from a line written to the console, never from flush_rest().
class LineBuffer final : public std::streambuf {
 public:
  using Emit = std::function<void(std::string, bool from_run)>;
  explicit LineBuffer(Emit emit) : emit_(std::move(emit)) {}
  // A destructor must not throw, so the rest goes out through flush_rest(), which marks it as not
  // from the run; the callback in run() throws only for lines that are.
  ~LineBuffer() override { flush_rest(); }
  void flush_rest() {
    if (!line_.empty()) emit_(std::exchange(line_, {}), false);
  }

 protected:
  // The buffer sets up no put area, so every character written to the stream arrives here or in
  // xsputn().
  int_type overflow(int_type c) override {
    // End-of-file means a flush without a character; any value other than end-of-file reports
    // success.
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (c == '\n') {
      // The exchange empties line_ before the callback runs, so a throw from it does not leave the
      // line behind to be sent again.
      emit_(std::exchange(line_, {}), true);
    } else {
      line_ += static_cast<char>(c);
    }
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    // to_int_type keeps the byte 0xFF apart from end-of-file; a plain cast of a signed char would
    // confuse the two.
    for (std::streamsize i = 0; i < count; ++i) overflow(traits_type::to_int_type(text[i]));
    return count;
  }

 private:
  Emit emit_;
  std::string line_;
};

// An unsigned whole number of the request, within [low, high]; none when absent.
std::optional<std::uint64_t> number_of(const json& request, const char* name, std::uint64_t low, std::uint64_t high,
                                       std::string& refusal) {
  // The key is looked up first because operator[] on a constant JSON object requires that it
  // exists.
  if (!request.contains(name) || request[name].is_null()) return std::nullopt;
  const json& value = request[name];
  std::uint64_t number = 0;
  bool read = false;
  if (value.is_number_unsigned()) {
    number = value.get<std::uint64_t>();
    read = true;
  } else if (value.is_string()) {
    // A text is read as well, so a seed above 2^53, which a browser's number cannot hold exactly,
    // can arrive whole. The text must be digits to its end: "12a", "-1" and "" are refused.
    const std::string text = value.get<std::string>();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    read = !text.empty() && error == std::errc() && end == text.data() + text.size();
  }
  if (!read || number < low || number > high) {
    // A refused value is still returned, so the caller must look at `refusal` before using the
    // number.
    refusal = std::string("\"") + name + "\" is not a number from " + std::to_string(low) + " to " + std::to_string(high);
  }
  return number;
}

std::vector<std::string> played_names(PlayedSides played) {
  std::vector<std::string> names;
  for (const Side side : both_sides) {
    if (is_played(side, played)) names.push_back(name_of(side));
  }
  return names;
}

// The file as the run left it (read as the run ends, before a later run can write over
// it), with a copy of its bytes when it fits the copies' cap.
// `budget`: the bytes the run's copies may still take; a copy taken is counted off it.
MadeFile made_file_of(std::filesystem::path path, std::uintmax_t& budget) {
  MadeFile made;
  made.path = std::move(path);
  std::error_code error;
  // Each early return leaves `written` unset, which state_of() later reports as missing.
  if (!std::filesystem::is_regular_file(made.path, error)) return made;
  made.size = std::filesystem::file_size(made.path, error);
  if (error) return made;
  made.modified = std::filesystem::last_write_time(made.path, error);
  if (error) return made;
  made.written = true;
  // The size is compared before reading, so a file too large for the budget is not loaded at all;
  // it can still be offered from the disk.
  if (made.size <= budget) {
    FileBytes read = read_regular_file(made.path, budget);
    if (read.read() && !read.error) {
      budget -= read.bytes.size();
      // The bytes are shared, so copying a MadeMission is cheap, and an answer already given out
      // keeps them when register_missions() drops the record's copy.
      made.copy = std::make_shared<const std::string>(std::move(read.bytes));
    }
  }
  return made;
}

// Two paths of the same file, as far as the names tell.
// The missions a run made as the page keeps them: copies of the newest missions' files
// only, so that a long batch holds no more than the caps.
std::vector<MadeMission> made_missions(const std::vector<WrittenMission>& written, const CopyCaps& caps) {
  std::vector<MadeMission> made(written.size());
  std::uintmax_t budget = caps.bytes;
  // Runs from the newest mission to the oldest, so that the newest get first call on the byte
  // budget.
  for (std::size_t i = written.size(); i-- > 0;) {
    const WrittenMission& mission = written[i];
    std::uintmax_t none = 0;
    // size - i is the mission's rank from the end. With five missions and a cap of two, i = 4 and
    // i = 3 have ranks 1 and 2 and draw on the budget; i = 2 has rank 3 and gets a budget of zero.
    std::uintmax_t& copies = written.size() - i <= caps.missions ? budget : none;
    MadeFile mission_file = made_file_of(mission.mission_file, copies);
    MadeFile labels_file = made_file_of(mission.labels_file, copies);
    // The id stays 0 until register_missions() gives the real one.
    made[i] = {0, mission.code, mission.name, std::move(mission_file), std::move(labels_file),
               played_names(mission.played)};
  }
  return made;
}

// Compares names only: both paths are made absolute and "." and ".." are folded, so "out/./a"
// equals "out/a", but links are not followed.
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  const auto whole = [&](const std::filesystem::path& path) {
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? path : absolute).lexically_normal();
  };
  return whole(a) == whole(b);
}

// The order of the tests matters. A kept copy wins over everything, so a mission whose files were
// overwritten can still be downloaded. Without a copy, `replaced` is settled before the disk is
// looked at, since the file there belongs to a later mission.
MadeFileState state_of(const MadeMission& mission, const MadeFile& file) {
  if (file.copy) return MadeFileState::kept;
  if (!file.written) return MadeFileState::missing;
  if (mission.replaced_by != 0) return MadeFileState::replaced;
  std::error_code error;
  if (!std::filesystem::exists(file.path, error)) return MadeFileState::missing;
  // Size and modification time stand in for the content: a file counts as unchanged when both
  // equal what made_file_of() noted as the run ended.
  const bool same = std::filesystem::is_regular_file(file.path, error) &&
                    std::filesystem::file_size(file.path, error) == file.size && !error &&
                    std::filesystem::last_write_time(file.path, error) == file.modified && !error;
  return same ? MadeFileState::on_disk : MadeFileState::changed;
}

std::string_view state_name(MadeFileState state) {
  switch (state) {
    case MadeFileState::kept: return "kept";
    case MadeFileState::on_disk: return "on disk";
    case MadeFileState::replaced: return "replaced";
    case MadeFileState::changed: return "changed";
    case MadeFileState::missing: break;
  }
  return "missing";
}

bool can_download(MadeFileState state) { return state == MadeFileState::kept || state == MadeFileState::on_disk; }

}  // namespace

GenerationJobs::GenerationJobs(GenerateCommand base, CopyCaps caps) : base_(std::move(base)), caps_(caps) {}

// Waits for a run still going rather than cancelling it, because the worker uses this object until
// it ends.
GenerationJobs::~GenerationJobs() { wait(); }

void GenerationJobs::wait() {
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    // The thread is taken out under the lock but joined without it: the run needs the same mutex
    // for each line and for its ending, so joining inside would deadlock.
    worker = std::move(worker_);
  }
  if (worker.joinable()) worker.join();
}

// Checks the whole request before taking the lock or touching any job, so a refused request leaves
// no trace. The answer holds the job's id with 200, or id 0 with 400 for a bad request and 409
// while another run is going.
GenerationJobs::Started GenerationJobs::start(Kind kind, const json& request) {
  if (!request.is_object()) return {0, 400, "the request is not a JSON object"};
  GenerateCommand line = base_;
  DryRunCommand dry_run{.runs = base_};
  std::string refusal;
  if (kind == Kind::generate) {
    line.seed = number_of(request, "seed", 0, UINT64_MAX, refusal);
    if (request.contains("code") && !request["code"].is_null()) {
      if (!request["code"].is_string()) return {0, 400, "\"code\" is not a text"};
      if (line.seed) return {0, 400, "give a seed or a mission code, not both"};
      line.replay = request["code"].get<std::string>();
    }
  } else if (kind == Kind::batch) {
    line.count = static_cast<unsigned>(number_of(request, "count", 1, 100000, refusal).value_or(0));
    // An absent count becomes 0, while a count out of range has already set `refusal`; the second
    // test keeps that more exact message.
    if (line.count == 0 && refusal.empty()) refusal = "\"count\" is missing";
  } else {
    // Without "seeds" the command's own default stays.
    dry_run.seeds = static_cast<unsigned>(number_of(request, "seeds", 1, 100000, refusal).value_or(dry_run.seeds));
  }
  if (!refusal.empty()) return {0, 400, refusal};

  std::thread finished;
  std::lock_guard lock(mutex_);
  if (running_) return {0, 409, "a run is still going; wait for it to end"};
  if (worker_.joinable()) finished = std::move(worker_);  // ended: joins at once
  // Joining under the lock cannot deadlock here: running_ is false, which run() sets in its last
  // locked section, and it takes the mutex no more after that.
  if (finished.joinable()) finished.join();
  jobs_.push_back(std::make_unique<Job>());
  Job& job = *jobs_.back();
  job.id = static_cast<int>(jobs_.size());
  running_ = true;
  CommandLine command = kind == Kind::dry_run ? CommandLine(dry_run) : CommandLine(line);
  // The command is captured by value, since the locals of start() are gone while the thread still
  // runs.
  worker_ = std::thread([this, &job, command] { run(job, command); });
  return {job.id, 200, {}};
}

// Stores the line and reads the cancel flag under one lock. The line is kept even when the answer
// makes the caller throw, so the page still sees the line at which the run stopped.
bool GenerationJobs::add_line(Job& job, std::string line) {
  std::lock_guard lock(mutex_);
  job.lines.push_back(std::move(line));
  return job.cancel;
}

GenerationJobs::Cancelled GenerationJobs::cancel(int id) {
  std::lock_guard lock(mutex_);
  if (id < 1 || static_cast<std::size_t>(id) > jobs_.size()) return Cancelled::unknown;
  Job& job = *jobs_[static_cast<std::size_t>(id) - 1];
  if (job.done) return Cancelled::ended;
  // Only sets a flag. A run that writes no further line ends in its usual way despite it.
  job.cancel = true;
  return Cancelled::stopping;
}

// The body of the worker thread. An exception leaving it would end the program, so the run's stops
// are turned into a status and an error text here.
void GenerationJobs::run(Job& job, const CommandLine& command) {
  LineBuffer buffer([&](std::string text, bool from_run) {
    if (add_line(job, std::move(text)) && from_run) throw JobCancelled{};
  });
  std::ostream console(&buffer);
  // The stream passes what its buffer throws on, rather than only marking itself bad.
  console.exceptions(std::ios::badbit);
  int status = 0;
  std::string error;
  std::optional<GenerationOutcome> outcome;
  GenerationTrail trail;
  std::optional<std::size_t> faults_found;  // a dry run's
  bool stopped = false;
  // The top of the job's thread: its stop is the job's status and error, said on the page.
  try {
    if (const auto* dry_run_line = std::get_if<DryRunCommand>(&command)) {
      const DryRunOutcome found = dry_run(*dry_run_line, console);
      status = found.status;
      faults_found = found.fault_count;
    } else {
      // One mission or a batch, as the command line makes them.
      outcome = generate_missions(std::get<GenerateCommand>(command), console, nullptr, trail);
      status = outcome->status;
    }
  } catch (const JobCancelled&) {
    status = 1;
    error = cancelled_message;
    // With no outcome, the job lists no missions.
    outcome.reset();
  } catch (const GenerationError& stop) {  // a job's top: a stop is its answer, with what the run left to say
    status = 1;
    error = stop.what();
    stopped = true;
  } catch (const std::exception& stop) {
    status = 1;
    error = stop.what();
  }
  // Throwing is switched off and the error state cleared, since a stream marked bad by the cancel
  // or a fault would ignore the output that follows.
  console.exceptions(std::ios::goodbit);
  console.clear();
  // The stream throws no more: a cancel asked for now drops the lines after the one it meets.
  if (stopped) print_stopped_generation(trail, console);
  console.flush();
  // The stream's flush does not hand over an unfinished line, as the buffer does not override
  // sync(); this call does. It also leaves the buffer empty, so its destructor has nothing to
  // send.
  buffer.flush_rest();

  json result = json::object();
  if (faults_found) result["faults"] = *faults_found;
  std::vector<MadeMission> made;
  if (outcome) {
    // Reads the files while running_ is still true, so start() cannot let another run overwrite
    // them first, and without the lock, so the page can go on asking for lines.
    made = made_missions(outcome->missions, caps_);
    json named = json::object();
    for (const auto& [kind, file] : {std::pair{"rotation", &outcome->rotation_file},
                                     std::pair{"statistics", &outcome->statistics_file}}) {
      if (file->empty()) continue;
      job.batch_files[kind] = *file;
      named[kind] = utf8_text(file->filename());
    }
    if (!named.empty()) {
      result["batch_files"] = std::move(named);
      result["job"] = job.id;
    }
    if (!outcome->missions.empty() && !outcome->missions.back().check_line.empty()) {
      result["check"] = "Check: " + outcome->missions.back().check_line;
    }
  }
  // Missions, result and the done flag change under one lock, so job() shows either an unfinished
  // job or one with its full result.
  std::lock_guard lock(mutex_);
  // Fills in the ids in `made`, so it must come before they are listed.
  register_missions(made);
  json listed = json::array();
  for (const MadeMission& mission : made) listed.push_back(mission.id);
  if (!made.empty()) {
    const MadeMission& last = made.back();
    result["code"] = last.code;
    result["mission_file"] = utf8_text(last.mission.path);
    result["labels_file"] = utf8_text(last.labels.path);
  }
  result["missions"] = std::move(listed);
  job.status = status;
  job.error = error;
  job.result = std::move(result);
  job.done = true;
  running_ = false;
}

// Gives the lines from index `from` on, and in "next" the index to ask from next time: with 12
// lines and from = 10 it returns two lines and next = 12. A `from` past the end gives no lines; an
// unknown id gives JSON null.
json GenerationJobs::job(int id, std::size_t from) const {
  std::lock_guard lock(mutex_);
  if (id < 1 || static_cast<std::size_t>(id) > jobs_.size()) return nullptr;
  const Job& job = *jobs_[static_cast<std::size_t>(id) - 1];
  json lines = json::array();
  for (std::size_t i = from; i < job.lines.size(); ++i) lines.push_back(job.lines[i]);
  json out{{"lines", std::move(lines)}, {"next", job.lines.size()}, {"done", job.done}};
  if (job.done) {
    out["status"] = job.status;
    if (!job.error.empty()) out["error"] = job.error;
    out["result"] = job.result;
  }
  return out;
}

std::optional<std::filesystem::path> GenerationJobs::batch_file(int id, std::string_view kind) const {
  std::lock_guard lock(mutex_);
  if (id < 1 || static_cast<std::size_t>(id) > jobs_.size()) return std::nullopt;
  const Job& job = *jobs_[static_cast<std::size_t>(id) - 1];
  const auto found = job.batch_files.find(kind);
  if (found == job.batch_files.end()) return std::nullopt;
  return found->second;
}

// Expects the caller to hold mutex_. Ids follow the order of missions_, so mission `id` sits at
// index id - 1, which mission() relies on.
void GenerationJobs::register_missions(std::vector<MadeMission>& made) {
  for (MadeMission& mission : made) {
    mission.id = static_cast<int>(missions_.size()) + 1;
    for (MadeMission& earlier : missions_) {
      // Sharing either file is enough to count as replaced. The first mission to replace an
      // earlier one stays on record, and since each new mission joins the list at once, later
      // missions of a batch can replace earlier ones of the same batch.
      if (earlier.replaced_by == 0 && (same_path(earlier.mission.path, mission.mission.path) ||
                                       same_path(earlier.labels.path, mission.labels.path))) {
        earlier.replaced_by = mission.id;
      }
    }
    missions_.push_back(mission);
  }
  // The newest missions keep their copies, within the caps.
  std::uintmax_t bytes = 0;
  std::size_t count = 0;
  for (auto mission = missions_.rbegin(); mission != missions_.rend(); ++mission) {
    if (!mission->mission.copy && !mission->labels.copy) continue;
    const std::uintmax_t size = (mission->mission.copy ? mission->mission.copy->size() : 0) +
                                (mission->labels.copy ? mission->labels.copy->size() : 0);
    // A mission's two copies are kept or dropped together. With a cap of 100 bytes and sizes 60,
    // 50 and 30 from the newest, 60 stays, 50 would make 110 and is dropped, and 30 still fits at
    // 90.
    if (count < caps_.missions && bytes + size <= caps_.bytes) {
      bytes += size;
      ++count;
      continue;
    }
    mission->mission.copy.reset();
    mission->labels.copy.reset();
  }
}

json GenerationJobs::missions() const {
  std::vector<MadeMission> listed;
  {
    std::lock_guard lock(mutex_);
    // Copied in reverse, so the page gets the newest mission first.
    listed.assign(missions_.rbegin(), missions_.rend());
  }
  // The files' states need the disk: read without the lock.
  json list = json::array();
  for (const MadeMission& mission : listed) {
    const MadeFileState mission_state = state_of(mission, mission.mission);
    const MadeFileState labels_state = state_of(mission, mission.labels);
    json entry{{"id", mission.id},
               {"code", mission.code},
               {"name", mission.name},
               {"sides", mission.sides},
               {"files", {{"mission", state_name(mission_state)}, {"eng", state_name(labels_state)}}},
               {"has_mission", can_download(mission_state)},
               {"has_labels", can_download(labels_state)}};
    if (mission.replaced_by != 0) entry["replaced_by"] = mission.replaced_by;
    list.push_back(std::move(entry));
  }
  return list;
}

// Gives exactly one of three things for a known mission: the kept bytes, the path of an unchanged
// file on the disk, or a refusal that says why neither can be had. None means that the id is
// unknown.
std::optional<MadeFileAnswer> GenerationJobs::made_file(int id, FileKind kind) const {
  // `this->` is needed because the local variable of the same name already hides the method in its
  // own initialiser.
  const std::optional<MadeMission> mission = this->mission(id);
  if (!mission) return std::nullopt;
  const MadeFile& file = kind == FileKind::mission ? mission->mission : mission->labels;
  MadeFileAnswer answer;
  answer.state = state_of(*mission, file);
  answer.file_name = utf8_text(file.path.filename());
  switch (answer.state) {
    case MadeFileState::kept: answer.bytes = file.copy; break;
    case MadeFileState::on_disk: answer.path = file.path; break;
    case MadeFileState::replaced:
      answer.refusal = answer.file_name + " was replaced by a later run (mission " +
                       std::to_string(mission->replaced_by) + ")";
      break;
    case MadeFileState::changed:
      answer.refusal = answer.file_name + " has changed on disk since mission " + std::to_string(id) + " was made";
      break;
    case MadeFileState::missing: answer.refusal = answer.file_name + " is no longer there"; break;
  }
  return answer;
}

// Returns a copy, so the caller can use it without the lock while later runs add missions or drop
// copies.
std::optional<MadeMission> GenerationJobs::mission(int id) const {
  std::lock_guard lock(mutex_);
  if (id < 1 || static_cast<std::size_t>(id) > missions_.size()) return std::nullopt;
  return missions_[static_cast<std::size_t>(id) - 1];
}

}  // namespace missiongen
