#include "files/output_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <mutex>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include "base/numbers.h"
#include "base/text.h"
#include "platform/platform_files.h"
#include "support/run_fixture.h"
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
            "cannot write file " + quoted(too_long.string()) +
                ": a name on its path is 308 bytes long, more than the 255 a file name may have: choose a shorter name");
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
// The lock is polled, so one writer may wait out many turns of the other; on a busy
// machine fifteen flushed turns can outlast the program's wait, which is not what this
// test is about: the writers here wait as long as it takes.
TEST_F(OutputFiles, ConcurrentWritersNeverMixThePair) {
  const std::string large(1 << 20, 'x');
  constexpr std::chrono::minutes patient{5};
  std::vector<std::string> errors;
  std::mutex errors_mutex;
  const auto writer = [&](char name) {
    for (int i = 0; i < 15; ++i) {
      const std::string mark = std::string(1, name) + std::to_string(i);
      try {
        write_pair(mark + large, mark, patient);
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

// With the lock held no other run writes the output's names: every temporary file found
// then is a leftover, whatever process now has the id an older run put in its name (a
// reused id kept them for good before). Other outputs' files stay.
TEST_F(OutputFiles, LeftoversOfEndedRunsAreCleanedUpWhateverTheirProcessIds) {
  write_file(temporary_name(mission(), 0x1234), "half a mission");
  write_file(temporary_name(labels(), 0x1234), "half the labels");
  write_file(folder() / ("out.mission." + std::to_string(current_process_id()) + ".partial"), "an older version's");
  write_file(folder() / "out.mission.1.partial", "process 1 runs, but not as a writer of this output");
  write_file(folder() / "other.mission.999999999.partial", "another output's");

  write_pair("new mission", "new labels");
  EXPECT_EQ(read_file(mission()), "new mission");
  EXPECT_EQ(leftovers(), (std::vector<std::string>{"out.eng", "out.mission"}));
  EXPECT_TRUE(fs::exists(folder() / "other.mission.999999999.partial"));
}

// A batch lists its folder once: each output takes its own leftovers from that list, a
// leftover of a run that ended since the listing stays for the next run, and a listed name
// that another run has since removed is no fault.
TEST_F(OutputFiles, ABatchListsItsFolderOnceAndEachOutputTakesItsOwnLeftovers) {
  const fs::path first = folder() / "b_1.mission", second = folder() / "b_2.mission";
  write_file(temporary_name(first, 0x11), "half of the first");
  write_file(temporary_name(second, 0x22), "half of the second");
  write_file(set_aside_name(second, 0x22), "the second's old mission, set aside");
  write_file(temporary_name(second, 0x33), "gone before the second is written");
  const auto batch_names = [&] {
    std::vector<std::string> names = names_in(folder());
    std::erase_if(names, [](const std::string& name) { return !name.starts_with("b_"); });
    return names;
  };
  EndedRunLeftovers listed;
  write_output_files({{first, "first"}}, output_lock_wait, &listed);
  EXPECT_TRUE(listed.lists(folder()));
  EXPECT_FALSE(fs::exists(temporary_name(first, 0x11)));
  EXPECT_TRUE(fs::exists(temporary_name(second, 0x22)));  // not the first output's
  fs::remove(temporary_name(second, 0x33));
  write_file(temporary_name(second, 0x44), "of a run that ended after the listing");
  write_output_files({{second, "second"}}, output_lock_wait, &listed);
  EXPECT_EQ(read_file(first), "first");
  EXPECT_EQ(read_file(second), "second");
  std::vector<std::string> expected{"b_1.mission", "b_2.mission", temporary_name(second, 0x44).filename().string()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(batch_names(), expected);
  // The next run lists the folder again and finds it.
  write_output_files({{second, "again"}});
  EXPECT_EQ(batch_names(), (std::vector<std::string>{"b_1.mission", "b_2.mission"}));
}

// A batch passes one lock from output to output: after each write it is kept, held, under
// a hidden name of its own, so the output's lock name is free at once (its picture or any
// run may write it) and the next output takes the kept lock instead of making one. A file
// at the next output's lock name, stale or held, is never moved over; the batch's end
// removes the kept lock, and a run after a killed batch removes it as a leftover.
TEST_F(OutputFiles, ABatchPassesOneLockFromOutputToOutput) {
  const auto output = [&](int i) { return folder() / ("b_" + std::to_string(i) + ".mission"); };
  const auto others = [&] {
    std::vector<std::string> names = names_in(folder());
    std::erase_if(names, [](const std::string& name) {
      return name.ends_with(".mission") || !(name.starts_with("b_") || name.starts_with(".b_"));
    });
    return names;
  };
  // A lock kept is hidden and its name unguessable; where the system cannot move a held lock,
  // none is kept.
  const auto kept_one = [&](int i) {
    const std::vector<std::string> names = others();
    return names.empty() ||
           (names.size() == 1 && names[0].starts_with(".b_" + std::to_string(i) + ".lock.") &&
            names[0].ends_with(".partial"));
  };
  {
    EndedRunLeftovers batch;
    write_output_files({{output(1), "first"}}, output_lock_wait, &batch);
    EXPECT_TRUE(kept_one(1)) << ::testing::PrintToString(others());
    write_output_files({{output(1), "first again, as its picture would"}}, std::chrono::milliseconds(100));
    write_output_files({{output(2), "second"}}, output_lock_wait, &batch);
    EXPECT_TRUE(kept_one(2)) << ::testing::PrintToString(others());

    write_file(lock_name(output(3)), "12345\n");  // left by a run that was killed
    write_output_files({{output(3), "third"}}, output_lock_wait, &batch);
    EXPECT_TRUE(kept_one(3)) << ::testing::PrintToString(others());

    std::error_code error;
    auto other = FileLock::try_acquire(lock_name(output(4)), error);
    ASSERT_TRUE(other) << error.message();
    EXPECT_NE(error_of([&] { write_output_files({{output(4), "fourth"}}, std::chrono::milliseconds(100), &batch); }),
              "");
    EXPECT_EQ(others(), (std::vector<std::string>{"b_4.lock"})) << "the other run's lock stays, the batch's goes";
    other.reset();
    write_output_files({{output(4), "fourth"}}, output_lock_wait, &batch);
  }
  EXPECT_EQ(others(), std::vector<std::string>{});
  EXPECT_EQ(read_file(output(1)), "first again, as its picture would");
  EXPECT_EQ(read_file(output(4)), "fourth");

  // A batch killed while it kept the lock of an output.
  const std::string parked = ".b_4.lock.00000000000000ab.partial";
  write_file(folder() / parked, "12345\n");
  write_output_files({{output(4), "after the killed batch"}});
  EXPECT_EQ(others(), std::vector<std::string>{});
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

// A run killed at any step leaves the folder so that the next run, even one that fails,
// finds the two files of one run: the killed run's pair when it had set the old files
// aside (its new files were all written by then), the old pair otherwise. Before, the
// set-aside files were put back one by one, and a killed run's mission could stand beside
// the old labels.
TEST_F(OutputFiles, ARunKilledAtAnyStepLeavesThePairOfOneRun) {
  const std::uint64_t killed = 0xfeed;
  struct Case {
    const char* step;
    void (*leave)(const fs::path& mission, const fs::path& labels, std::uint64_t run);
    const char* mission;
    const char* labels;
  };
  const Case cases[] = {
      {"writing the labels",
       [](const fs::path& m, const fs::path& l, std::uint64_t run) {
         write_file(temporary_name(m, run), "killed mission");
         write_file(temporary_name(l, run), "killed la");
       },
       "old mission", "old labels"},
      {"setting the labels aside",
       [](const fs::path& m, const fs::path& l, std::uint64_t run) {
         write_file(temporary_name(m, run), "killed mission");
         write_file(temporary_name(l, run), "killed labels");
         fs::rename(m, set_aside_name(m, run));
       },
       "killed mission", "killed labels"},
      {"putting the labels in place",
       [](const fs::path& m, const fs::path& l, std::uint64_t run) {
         write_file(temporary_name(l, run), "killed labels");
         fs::rename(m, set_aside_name(m, run));
         fs::rename(l, set_aside_name(l, run));
         write_file(m, "killed mission");
       },
       "killed mission", "killed labels"},
      {"removing the old files",
       [](const fs::path& m, const fs::path& l, std::uint64_t run) {
         fs::rename(l, set_aside_name(l, run));
         write_file(m, "killed mission");
         write_file(l, "killed labels");
       },
       "killed mission", "killed labels"},
  };
  for (const Case& c : cases) {
    for (const auto& name : leftovers()) fs::remove(folder() / name);
    write_file(mission(), "old mission");
    write_file(labels(), "old labels");
    c.leave(mission(), labels(), killed);
    fs::create_directories(folder() / "blocker");
    // The next run fails after its clean-up: a folder stands where its third file goes.
    EXPECT_NE(error_of([&] {
                write_output_files({{mission(), "new mission"}, {labels(), "new labels"}, {folder() / "blocker", "x"}});
              }),
              "no error")
        << c.step;
    EXPECT_EQ(read_file(mission()), c.mission) << c.step;
    EXPECT_EQ(read_file(labels()), c.labels) << c.step;
    EXPECT_EQ(leftovers(), (std::vector<std::string>{"out.eng", "out.mission"})) << c.step;
    fs::remove(folder() / "blocker");
  }
}

// The temporary suffix used to make a name the system took too long for a valid final name
// (235 to 247 characters failed, depending on the process id).
TEST_F(OutputFiles, LongNamesThatFitStayWritable) {
  for (const std::size_t length : {230u, 235u, 240u, 247u, 250u, 255u}) {
    const fs::path file = folder() / (std::string(length - 8, 'n') + ".mission");
    const fs::path labels_file = fs::path(file).replace_extension(".eng");
    EXPECT_EQ(error_of([&] { write_output_files({{file, "mission"}, {labels_file, "labels"}}); }), "no error")
        << length;
    EXPECT_EQ(read_file(file), "mission") << length;
    EXPECT_LE(temporary_name(file, ~std::uint64_t{0}).filename().string().size(), std::max<std::size_t>(length, 255));
    fs::remove(file);
    fs::remove(labels_file);
  }
}

// An old mission a player made read-only is replaced, and its set-aside copy goes too
// (Windows refuses to delete a read-only file unless its attribute is cleared).
TEST_F(OutputFiles, AReadOnlyOldPairIsReplacedWithoutLeftovers) {
  write_file(mission(), "old mission");
  write_file(labels(), "old labels");
  fs::permissions(mission(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(labels(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(write_output_files({{mission(), "new mission"}, {labels(), "new labels"}}).empty());
  EXPECT_EQ(read_file(mission()), "new mission");
  EXPECT_EQ(leftovers(), (std::vector<std::string>{"out.eng", "out.mission"}));
}

// What stands at an output's name and is no regular file stops every writer (the mission
// pair, a picture, a report, the batch's lists and the settings page's save all come here),
// naming the file, before anything is written or locked: before, a named pipe, a device
// and a link were each replaced by a regular file, and as root `picture -o /dev/null`
// replaced the system's /dev/null.
TEST_F(OutputFiles, ADeviceAPipeOrALinkAtTheNameIsRefusedAndStays) {
  const fs::path precious = folder() / "precious.txt";
  write_file(precious, "precious");
  struct Case {
    const char* name;
    fs::path file;
    bool (*make)(const fs::path& file, const fs::path& precious);  // false: the system cannot make it here
    std::string message;                                           // after "cannot write file "<file>": "
  };
  const Case cases[] = {
#ifndef _WIN32
      {"named pipe", folder() / "pipe.svg",
       [](const fs::path& f, const fs::path&) { return ::mkfifo(f.c_str(), 0600) == 0; },
       "it is a named pipe (FIFO), not a file; the program writes files only"},
      // Made in the test's own folder: a run of the old program replaced it, never the system's.
      {"character device", folder() / "null.svg",
       [](const fs::path& f, const fs::path&) { return ::mknod(f.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       "it is a device, not a file; the program writes files only"},
      {"symbolic link to a file", folder() / "link.svg",
       [](const fs::path& f, const fs::path& p) {
         fs::create_symlink(p, f);
         return true;
       },
       "it is a symbolic link, which the program does not replace; name the file it points to, or another name"},
      {"symbolic link to /dev/null", folder() / "null-link.svg",
       [](const fs::path& f, const fs::path&) {
         fs::create_symlink("/dev/null", f);
         return true;
       },
       "it is a symbolic link, which the program does not replace; name the file it points to, or another name"},
#else
      {"the NUL device", "NUL", [](const fs::path&, const fs::path&) { return true; },
       "it is a device, not a file; the program writes files only"},
#endif
  };
  for (const Case& c : cases) {
    if (!c.make(c.file, precious)) {
      std::cout << "skipped, cannot be made here: " << c.name << '\n';
      continue;
    }
    const auto kind_before = fs::symlink_status(c.file).type();
    EXPECT_EQ(error_of([&] { write_output_files({{c.file, "picture"}}); }),
              "cannot write file " + quoted(c.file.string()) + ": " + c.message)
        << c.name;
    // The second file of a pair is refused as well, and the first is not written either.
    EXPECT_EQ(error_of([&] { write_output_files({{mission(), "mission"}, {c.file, "labels"}}); }),
              "cannot write file " + quoted(c.file.string()) + ": " + c.message)
        << c.name;
    EXPECT_EQ(fs::symlink_status(c.file).type(), kind_before) << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(lock_name(c.file)))) << c.name;
    EXPECT_EQ(leftovers(), std::vector<std::string>{}) << c.name;
  }
  EXPECT_EQ(read_file(precious), "precious");
}

#ifndef _WIN32
// A replaced file keeps its permissions: before, a mission or a settings file of mode 0600
// came back as 0644, open to every user.
TEST_F(OutputFiles, AReplacedFileKeepsItsPermissions) {
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_all | fs::perms::group_read,
                               fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
    write_file(mission(), "old");
    fs::permissions(mission(), mode);
    write_output_files({{mission(), "new"}});
    EXPECT_EQ(read_file(mission()), "new");
    EXPECT_EQ(fs::status(mission()).permissions(), mode) << static_cast<int>(mode);
    fs::remove(mission());
  }
}

// Links planted in a shared output folder: the run never writes through one. A link at
// the lock's name stops the run naming it (the lock's target was truncated and given the
// process id before); one at a temporary name of the earlier, guessable form is removed
// as a leftover (the labels were written through it into its target before). One at an
// output's own name is neither written through nor replaced: the run stops naming it, and
// writes nothing (it became a regular file before).
TEST_F(OutputFiles, PlantedLinksAreNeverWrittenThrough) {
  const fs::path precious = folder() / "precious.txt";
  struct Case {
    const char* name;
    fs::path planted;
    bool hard;
    bool refused;  // by its lock
  };
  const Case cases[] = {
      {"symbolic link as the lock", lock_name(mission()), false, true},
      {"hard link as the lock", lock_name(mission()), true, true},
      {"symbolic link at an old temporary name", folder() / ("out.eng." + std::to_string(current_process_id()) + ".partial"),
       false, false},
      {"symbolic link at the labels' name", labels(), false, false},
  };
  for (const Case& c : cases) {
    for (const auto& name : leftovers()) fs::remove(folder() / name);
    fs::remove(precious);
    write_file(precious, "precious");
    if (c.hard) {
      fs::create_hard_link(precious, c.planted);
    } else {
      fs::create_symlink(precious, c.planted);
    }
    const std::string error = error_of([&] { write_pair("new mission", "new labels"); });
    if (c.refused) {
      EXPECT_EQ(error, "cannot write file " + quoted(mission().string()) + ": its lock " +
                           quoted(lock_name(mission()).string()) +
                           " is a link or no plain file, which this program never makes; remove it")
          << c.name;
    } else if (c.planted == labels()) {
      EXPECT_EQ(error, "cannot write file " + quoted(labels().string()) +
                           ": it is a symbolic link, which the program does not replace; name the file it points to, "
                           "or another name")
          << c.name;
      EXPECT_TRUE(fs::is_symlink(labels())) << c.name;
      EXPECT_EQ(leftovers(), (std::vector<std::string>{"out.eng"})) << c.name;
    } else {
      EXPECT_EQ(error, "no error") << c.name;
      EXPECT_EQ(fs::symlink_status(labels()).type(), fs::file_type::regular) << c.name;
      EXPECT_EQ(read_file(labels()), "new labels") << c.name;
    }
    EXPECT_EQ(read_file(precious), "precious") << c.name;
  }
}
#endif

}  // namespace
}  // namespace missiongen
