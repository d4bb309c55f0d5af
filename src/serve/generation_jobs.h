#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_line.h"

namespace missiongen {

// One file of a made mission as its run left it.
struct MadeFile {
  std::filesystem::path path;
  std::shared_ptr<const std::string> copy;  // its bytes as the run left them, while they are kept
  bool written = false;                     // the run left the file (a post-step may remove it)
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified{};
};

// A mission made while the page runs, found again by its number.
struct MadeMission {
  int id = 0;
  std::string code;
  std::string name;
  MadeFile mission, labels;
  std::vector<std::string> sides;  // the played sides, "allied" and/or "axis"
  int replaced_by = 0;             // the later mission written over its files, 0 for none
};

// Where a made file's bytes are now.
enum class MadeFileState {
  kept,       // a copy the server keeps
  on_disk,    // the file as the run left it (same size and time)
  replaced,   // a later run of the page wrote another mission over it
  changed,    // changed or replaced on disk by something else
  missing,    // not written, or gone
};

// A made file for download: its kept bytes or its unchanged file, or why neither.
struct MadeFileAnswer {
  MadeFileState state = MadeFileState::missing;
  std::string file_name;                     // "Generated_mission.mission"
  std::shared_ptr<const std::string> bytes;  // when kept
  std::filesystem::path path;                // when on disk
  std::string refusal;                       // otherwise
};

// How much of the made files the page's server keeps copies of, the newest missions' first.
struct CopyCaps {
  std::uintmax_t bytes = std::uintmax_t{256} << 20;
  std::size_t missions = 50;
};

// The runs the page starts, one at a time, each on its own thread with the command
// line's code: one mission (optionally from a seed or a mission code), a batch, a dry run.
// Their console lines are kept as they come, for the page to fetch.
class GenerationJobs {
 public:
  // `base`: the options of the page's runs, as the program was started (its settings file).
  explicit GenerationJobs(GenerateCommand base, CopyCaps caps = {});
  ~GenerationJobs();
  GenerationJobs(const GenerationJobs&) = delete;
  GenerationJobs& operator=(const GenerationJobs&) = delete;

  enum class Kind { generate, batch, dry_run };
  // Starts a run; `request` holds {seed} or {code} for one mission, {count} for a batch,
  // {seeds} for a dry run. Returns the job number, or a refusal: 400 with its reason for a
  // bad request, 409 while another run is going.
  struct Started {
    int job = 0;
    int status = 200;
    std::string refusal;
  };
  Started start(Kind kind, const nlohmann::json& request);

  // {lines (from `from` on), done, and when done: status, error, result}; null for an
  // unknown job.
  [[nodiscard]] nlohmann::json job(int id, std::size_t from) const;
  // Asks a running job to stop: it stops at its next console line (a batch after the
  // mission it is making, a dry run after the map it is checking), with status 1 and the
  // error "cancelled at the page's request". What it wrote stays.
  enum class Cancelled { stopping, ended, unknown };
  Cancelled cancel(int id);

  // A batch's rotation list ("rotation") or statistics ("statistics") file, when the job
  // wrote one.
  [[nodiscard]] std::optional<std::filesystem::path> batch_file(int id, std::string_view kind) const;

  // The missions made so far, newest first, each with the state of its two files. Every
  // mission keeps its own files: the server keeps a copy of what its run wrote, the
  // newest missions' first; an older mission
  // serves its file from the disk while it is unchanged, and is said to be replaced once
  // a later run (or anything else) has written over it. The copies stay within CopyCaps.
  [[nodiscard]] nlohmann::json missions() const;
  [[nodiscard]] std::optional<MadeMission> mission(int id) const;
  enum class FileKind { mission, labels };
  // Null for an unknown mission.
  [[nodiscard]] std::optional<MadeFileAnswer> made_file(int id, FileKind kind) const;

  // Waits for the running job, if any, to end.
  void wait();

 private:
  struct Job;
  void run(Job& job, const CommandLine& command);
  // Keeps a console line; true once the job is asked to stop.
  bool add_line(Job& job, std::string line);
  // Adds the missions of a run, marking the earlier ones whose files they wrote over, and
  // drops the copies of the oldest beyond the caps. Called with the lock held.
  void register_missions(std::vector<MadeMission>& made);

  GenerateCommand base_;
  CopyCaps caps_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::vector<MadeMission> missions_;
  std::thread worker_;
  bool running_ = false;
};

}  // namespace missiongen
