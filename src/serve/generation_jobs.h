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

// A mission made while the page runs, found again by its number.
struct MadeMission {
  int id = 0;
  std::string code;
  std::string name;
  std::filesystem::path mission_file, labels_file;
  std::vector<std::string> sides;  // the played sides, "allied" and/or "axis"
};

// The runs the page starts, one at a time, each on its own thread with the command
// line's code: one mission (optionally from a seed or a mission code), a batch, a dry run.
// Their console lines are kept as they come, for the page to fetch.
class GenerationJobs {
 public:
  // `base` is the command line the program was started with (its settings file).
  explicit GenerationJobs(CommandLine base);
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

  // The missions made so far, newest first.
  [[nodiscard]] nlohmann::json missions() const;
  [[nodiscard]] std::optional<MadeMission> mission(int id) const;

  // Waits for the running job, if any, to end.
  void wait();

 private:
  struct Job;
  void run(Job& job, Kind kind, CommandLine line);
  // Keeps a console line; true once the job is asked to stop.
  bool add_line(Job& job, std::string line);

  CommandLine base_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::vector<MadeMission> missions_;
  std::thread worker_;
  bool running_ = false;
};

}  // namespace missiongen
