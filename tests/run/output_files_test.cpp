#include "run/output_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "base/numbers.h"
#include "base/text.h"
#include "run/platform_files.h"
#include "run/run_fixture.h"
#include "test_support.h"

namespace missiongen {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

// The names in a folder, sorted.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class OutputFiles : public ::testing::Test {
 protected:
  fs::path mission() const { return fixture_.folder() / "out.mission"; }
  fs::path labels() const { return fixture_.folder() / "out.eng"; }
  fs::path folder() const { return fixture_.folder(); }
  void write_pair(const std::string& mission_bytes, const std::string& labels_bytes,
                  std::chrono::milliseconds wait = output_lock_wait) {
    write_output_files({{mission(), mission_bytes}, {labels(), labels_bytes}}, wait);
  }
  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    for (const auto& name : names_in(folder())) {
      if (name.starts_with("out.")) names.push_back(name);
    }
    return names;
  }

 private:
  testing::RunFixture fixture_;
};

TEST_F(OutputFiles, ReplacesThePairAndLeavesNothingElse) {
  write_file(mission(), "old mission");
  write_file(labels(), "old labels");
  write_pair("new mission", "new labels");
  EXPECT_EQ(read_file(mission()), "new mission");
  EXPECT_EQ(read_file(labels()), "new labels");
  EXPECT_EQ(leftovers(), (std::vector<std::string>{"out.eng", "out.mission"}));
}

// The labels cannot take their place: the old mission must stay, not a new one without
// its labels.
TEST_F(OutputFiles, APairIsReplacedWholeOrNotAtAll) {
  write_file(mission(), "old mission");
  fs::create_directories(labels());
  EXPECT_EQ(error_of([&] { write_pair("new mission", "new labels"); }),
            "cannot write file " + quoted(labels().string()) + ": Is a directory");
  EXPECT_EQ(read_file(mission()), "old mission");
  EXPECT_EQ(leftovers(), (std::vector<std::string>{"out.eng", "out.mission"}));
}

TEST_F(OutputFiles, FailuresGiveTheSystemsReason) {
  const fs::path missing = folder() / "missing" / "out.mission";
  EXPECT_EQ(error_of([&] { write_output_files({{missing, "x"}}); }),
            "cannot write file " + quoted(missing.string()) + ": No such file or directory");
  const fs::path too_long = folder() / (std::string(300, 'n') + ".mission");
  EXPECT_EQ(error_of([&] { write_output_files({{too_long, "x"}}); }),
            "cannot write file " + quoted(too_long.string()) + ": File name too long");
}

TEST_F(OutputFiles, ARunWaitsForTheLockThenNamesItsHolder) {
  std::error_code error;
  auto held = FileLock::try_acquire(lock_name(mission()), error);
  ASSERT_TRUE(held) << error.message();
  EXPECT_EQ(error_of([&] { write_pair("mission", "labels", std::chrono::milliseconds(200)); }),
            "cannot write file " + quoted(mission().string()) + ": another run (process " +
                std::to_string(current_process_id()) + ") is writing it; try again when that run has ended");
  EXPECT_FALSE(fs::exists(mission()));
  held.reset();
  write_pair("mission", "labels", std::chrono::milliseconds(200));
  EXPECT_EQ(read_file(mission()), "mission");
  EXPECT_FALSE(fs::exists(lock_name(mission()))) << "the lock goes with its holder";
}

// Writers of the same pair take turns, so the two files always come from one of them.
TEST_F(OutputFiles, ConcurrentWritersNeverMixThePair) {
  const std::string large(1 << 20, 'x');
  std::vector<std::string> errors;
  std::mutex errors_mutex;
  const auto writer = [&](char name) {
    for (int i = 0; i < 15; ++i) {
      const std::string mark = std::string(1, name) + std::to_string(i);
      try {
        write_pair(mark + large, mark);
      } catch (const GenerationError& error) {
        const std::lock_guard lock(errors_mutex);
        errors.push_back(error.what());
      }
    }
  };
  std::thread first(writer, 'a'), second(writer, 'b');
  first.join();
  second.join();
  EXPECT_TRUE(errors.empty()) << errors.front();
  const std::string mission_bytes = read_file(mission());
  const std::string labels_bytes = read_file(labels());
  EXPECT_EQ(mission_bytes.substr(0, labels_bytes.size()), labels_bytes);
  EXPECT_EQ(leftovers(), (std::vector<std::string>{"out.eng", "out.mission"}));
}

// A run killed part-way leaves its temporary files, or a set-aside one whose new file
// never came; the next run of the same output tidies up after it, sparing running ones.
TEST_F(OutputFiles, LeftoversOfEndedRunsAreCleanedUp) {
  const std::uint64_t ended = 999'999'999;  // beyond any process id in use
  ASSERT_FALSE(process_running(ended));
  if (!process_running(1)) GTEST_SKIP() << "no process 1 to stand for a running run";
  write_file(temporary_name(mission(), ended), "half a mission");
  write_file(temporary_name(labels(), ended), "half the labels");
  write_file(set_aside_name(mission(), ended), "old mission");
  write_file(temporary_name(mission(), 1), "being written");
  write_file(folder() / "other.mission.999999999.partial", "another output's");

  write_pair("new mission", "new labels");
  EXPECT_EQ(read_file(mission()), "new mission");
  EXPECT_EQ(leftovers(), (std::vector<std::string>{"out.eng", "out.mission", "out.mission.1.partial"}));
  EXPECT_TRUE(fs::exists(folder() / "other.mission.999999999.partial"));
}

// A set-aside file is the only copy of the old output while its new one is not yet in
// place: a run that stopped there gets it back, not removed.
TEST_F(OutputFiles, ASetAsideFileWithoutItsNewOneIsPutBack) {
  write_file(set_aside_name(labels(), 999'999'999), "old labels");
  write_file(mission(), "old mission");
  fs::create_directories(labels().parent_path() / "blocker");
  // The pair fails on a folder in the way after the clean-up has run.
  EXPECT_NE(error_of([&] {
              write_output_files({{mission(), "new mission"}, {labels(), "new labels"},
                                  {folder() / "blocker", "x"}});
            }),
            "no error");
  EXPECT_EQ(read_file(labels()), "old labels");
  EXPECT_EQ(read_file(mission()), "old mission");
}

}  // namespace
}  // namespace missiongen
