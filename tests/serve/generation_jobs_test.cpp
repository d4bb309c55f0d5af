/*
 * Runs generation jobs directly, with no web server between, and checks what they report
 * afterwards: what became of a mission's files, which copies are kept, and the results of batches
 * and dry runs. Each test points a command at the config.ini of its own fixture folder, starts a
 * job and calls wait() before it looks at any result. Missions are numbered from 1 in the order
 * they were made, while missions() lists the newest first, so index 0 holds the highest id. Single
 * runs write the same file names, so a later run displaces the files of an earlier one.
 */
#include "serve/generation_jobs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_fixture.h"

namespace missiongen {
namespace {

using nlohmann::json;
using testing::RunFixture;

// The runs of a server that keeps no copies: a mission's files are served from the disk
// while they are as its run left them, and said to be replaced or changed once not.
TEST(GenerationJobs, WithoutCopiesAMissionSaysWhatBecameOfItsFiles) {
  RunFixture fixture;
  GenerateCommand line;
  line.config = fixture.folder() / "config.ini";
  GenerationJobs jobs(line, CopyCaps{0, 0});
  const auto generate = [&](std::uint64_t seed) {
    // A failed ASSERT leaves just this lambda, not the test, which is why the lambda returns
    // nothing. The wait keeps one run from starting while the one before it still writes the same
    // files.
    ASSERT_EQ(jobs.start(GenerationJobs::Kind::generate, {{"seed", seed}}).status, 200);
    jobs.wait();
  };
  generate(1);
  const auto state = [&](int id, GenerationJobs::FileKind kind) { return jobs.made_file(id, kind)->state; };
  EXPECT_EQ(state(1, GenerationJobs::FileKind::mission), MadeFileState::on_disk);
  // Compares the file itself, not the spelling of its path, so a relative and an absolute path to
  // the same file both pass.
  EXPECT_TRUE(std::filesystem::equivalent(jobs.made_file(1, GenerationJobs::FileKind::mission)->path,
                                          fixture.output(".mission")));
  generate(2);
  generate(3);
  // The third run's files, changed and removed by something else.
  {
    // Appending makes the file differ from what run 3 wrote while its name stays. The block closes
    // the stream, so the extra bytes are on disk before the states are read.
    std::ofstream appended(fixture.output(".mission"), std::ios::app | std::ios::binary);
    appended << "\n# edited\n";
  }
  std::filesystem::remove(fixture.output(".eng"));

  struct Case {
    int id;
    GenerationJobs::FileKind kind;
    MadeFileState state;
    std::string refusal;
  };
  // Mission 1 names mission 2, the next run to take its file name, and not mission 3, the latest.
  // Mission 2's labels count as replaced although the .eng file is gone by now: being replaced by
  // a later run outranks being missing. Just the last run's files are compared with the disk.
  for (const Case& c : {
           Case{1, GenerationJobs::FileKind::mission, MadeFileState::replaced,
                "Generated_mission.mission was replaced by a later run (mission 2)"},
           Case{2, GenerationJobs::FileKind::labels, MadeFileState::replaced,
                "Generated_mission.eng was replaced by a later run (mission 3)"},
           Case{3, GenerationJobs::FileKind::mission, MadeFileState::changed,
                "Generated_mission.mission has changed on disk since mission 3 was made"},
           Case{3, GenerationJobs::FileKind::labels, MadeFileState::missing, "Generated_mission.eng is no longer there"},
       }) {
    const auto answer = jobs.made_file(c.id, c.kind);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->state, c.state) << c.refusal;
    EXPECT_EQ(answer->refusal, c.refusal);
    EXPECT_FALSE(answer->bytes);
  }
  EXPECT_FALSE(jobs.made_file(4, GenerationJobs::FileKind::mission));

  const json listed = jobs.missions();
  ASSERT_EQ(listed.size(), 3u);
  // Index 0 is mission 3 and index 2 is mission 1, the newest being first.
  EXPECT_EQ(listed[0]["files"], (json{{"mission", "changed"}, {"eng", "missing"}}));
  EXPECT_FALSE(listed[0]["has_mission"]);
  EXPECT_EQ(listed[2]["files"], (json{{"mission", "replaced"}, {"eng", "replaced"}}));
  EXPECT_EQ(listed[2]["replaced_by"], 2);
}

// Copies within the caps: the newest missions keep theirs, the oldest give them up first.
TEST(GenerationJobs, TheNewestMissionsKeepTheirCopiesWithinTheCaps) {
  RunFixture fixture;
  GenerateCommand line;
  line.config = fixture.folder() / "config.ini";
  // The first cap, 2^30, is far above what three missions need, so the second one decides: of
  // three missions two keep their copies, and mission 1 gives up its own.
  GenerationJobs jobs(line, CopyCaps{std::uintmax_t{1} << 30, 2});
  for (std::uint64_t seed : {1, 2, 3}) {
    ASSERT_EQ(jobs.start(GenerationJobs::Kind::generate, {{"seed", seed}}).status, 200);
    jobs.wait();
  }
  const std::string newest = testing::read_file(fixture.output(".mission"));
  EXPECT_EQ(jobs.made_file(1, GenerationJobs::FileKind::mission)->state, MadeFileState::replaced);
  for (int id : {2, 3}) {
    const auto answer = jobs.made_file(id, GenerationJobs::FileKind::mission);
    EXPECT_EQ(answer->state, MadeFileState::kept) << id;
    ASSERT_TRUE(answer->bytes);
    // One comparison serves both ids: mission 3 must equal the file now on disk, and mission 2
    // must differ from it. A kept copy that was merely read back from the shared file name would
    // fail for mission 2.
    EXPECT_EQ(*answer->bytes == newest, id == 3) << id;
  }
}


// A batch's missions as its runs made them: their names, codes, files and the side played,
// with the rotation list and statistics beside them and the last mission's check.
TEST(GenerationJobs, ABatchListsTheMissionsItsRunsMade) {
  RunFixture fixture;
  fixture.set("side", "2");
  fixture.set("mission_name", "Sortie");
  GenerateCommand line;
  line.config = fixture.folder() / "config.ini";
  GenerationJobs jobs(line);
  ASSERT_EQ(jobs.start(GenerationJobs::Kind::batch, {{"count", 2u}}).status, 200);
  jobs.wait();
  const json job = jobs.job(1, 0);
  ASSERT_EQ(job["status"], 0) << job.dump();
  const json& result = job["result"];
  EXPECT_EQ(result["missions"], (json{1, 2}));
  EXPECT_EQ(result["batch_files"], (json{{"rotation", "Sortie.rotation.txt"}, {"statistics", "Sortie.stats.csv"}}));
  EXPECT_TRUE(result["check"].get<std::string>().starts_with("Check: Sortie_2.mission: ")) << result["check"];
  const json listed = jobs.missions();  // newest first
  ASSERT_EQ(listed.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // Turns the newest-first index into the batch number: i = 0 gives Sortie_2, i = 1 gives
    // Sortie_1.
    const std::string name = "Sortie_" + std::to_string(2 - i);
    EXPECT_EQ(listed[i]["name"], name);
    EXPECT_EQ(listed[i]["sides"], (json{"axis"}));
    EXPECT_TRUE(listed[i]["has_mission"]);
    const auto answer = jobs.made_file(listed[i]["id"], GenerationJobs::FileKind::mission);
    ASSERT_TRUE(answer && answer->bytes);
    // Batch files carry their number in the name, so the path is built from the folder of the
    // single-run output and the listed name.
    EXPECT_EQ(*answer->bytes, testing::read_file(fixture.output(".mission").parent_path() / (name + ".mission")));
  }
  EXPECT_NE(listed[0]["code"], listed[1]["code"]);
  ASSERT_TRUE(jobs.batch_file(1, "rotation"));
  EXPECT_TRUE(std::filesystem::exists(*jobs.batch_file(1, "rotation")));
}

// A dry run's job answers with what it found, and lists no mission: it writes none.
TEST(GenerationJobs, ADryRunAnswersWithTheFaultsItFound) {
  RunFixture fixture;
  testing::drop_a_helpers_brace(fixture);
  GenerateCommand line;
  line.config = fixture.folder() / "config.ini";
  GenerationJobs jobs(line);
  ASSERT_EQ(jobs.start(GenerationJobs::Kind::dry_run, {{"seeds", 1u}}).status, 200);
  jobs.wait();
  const json job = jobs.job(1, 0);
  EXPECT_EQ(job["status"], 1) << job.dump();
  const std::size_t faults = job["result"]["faults"];
  EXPECT_GT(faults, 0u);
  // The closing line must agree with the count in the result, in number and in grammar: 1 gives "1
  // fault", 2 gives "2 faults".
  EXPECT_EQ(job["lines"].back(), "Dry run: " + std::to_string(faults) + (faults == 1 ? " fault" : " faults") + " found");
  EXPECT_EQ(job["result"]["missions"], json::array());
  EXPECT_TRUE(jobs.missions().empty());
}

}  // namespace
}  // namespace missiongen
