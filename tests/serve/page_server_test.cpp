/*
 * Starts the settings page's server on the local machine and talks to it over HTTP as the browser
 * would, checking the answers and what is left in config.ini and in the output files. The fixture
 * class owns the folder, the server, its listening thread and a client, and its helpers send the
 * token with their requests. Most tests read the settings first, because a save must name the
 * version it is based on. Generation goes through jobs: a POST starts one, and its lines are
 * polled until it is done.
 */
#include "serve/page_server.h"

#include <httplib.h>

#include <chrono>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/generation_error.h"
#include "support/run_fixture.h"

namespace missiongen {
namespace {

using nlohmann::json;
using testing::RunFixture;
using testing::read_file;

// The page's server over a copy of the example, on a free port, answering on its own thread.
class ServedPage : public ::testing::Test {
 protected:
  // The order matters: bind(0) takes a free port, so port() is known and connections can be made
  // before the thread starts to listen. listen() blocks until stop(), hence the thread of its own.
  ServedPage() {
    GenerateCommand line;
    line.config = fixture.folder() / "config.ini";
    server = std::make_unique<PageServer>(line);
    EXPECT_TRUE(server->bind(0));
    listening = std::thread([this] { server->listen(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_read_timeout(120, 0);
    headers = {{"X-Missiongen-Token", server->token()}};
  }
  ~ServedPage() override {
    // stop() makes listen() return, which lets the join end. A std::thread destroyed while still
    // joinable would terminate the whole test program.
    server->stop();
    listening.join();
    server.reset();  // waits for a run still going, before the fixture's folder goes
  }

  // Sends a GET with the token and checks the status. Without an answer it returns null after
  // recording the failure. A body that is not JSON gives a discarded value instead of an
  // exception, so a test of the status alone can ignore the body.
  json get(const std::string& path, int expected = 200) {
    const auto answer = client->Get(path, headers);
    EXPECT_TRUE(answer) << path;
    if (!answer) return nullptr;
    EXPECT_EQ(answer->status, expected) << path << ": " << answer->body;
    return json::parse(answer->body, nullptr, false);
  }
  // The same for a POST with a JSON body. The expected status defaults to 200, so a call whose
  // result is dropped still checks that the request succeeded.
  json post(const std::string& path, const json& body, int expected = 200) {
    const auto answer = client->Post(path, headers, body.dump(), "application/json");
    EXPECT_TRUE(answer) << path;
    if (!answer) return nullptr;
    EXPECT_EQ(answer->status, expected) << path << ": " << answer->body;
    return json::parse(answer->body, nullptr, false);
  }
  // Starts a run and waits for its end; returns the job's last answer.
  json run(const std::string& path, const json& body) {
    const json started = post(path, body);
    std::size_t next = 0;
    std::vector<std::string> lines;
    // At most 1200 rounds with 100 ms between them, so a run gets about two minutes before the
    // test fails instead of hanging.
    for (int wait = 0; wait < 1200; ++wait) {
      json job = get("/api/jobs/" + std::to_string(started["job"].get<int>()) + "?from=" + std::to_string(next));
      for (const auto& line : job["lines"]) lines.push_back(line);
      // The answer says which line to ask for next, so no line is fetched twice. The last answer
      // therefore holds just the tail of the output, and the full list is added to it as
      // all_lines.
      next = job["next"];
      if (job["done"]) {
        job["all_lines"] = lines;
        return job;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "the run did not end";
    return nullptr;
  }
  // Finds a field by section and key in the groups of a settings answer. The pointer leads into
  // the JSON passed in, so it holds no longer than that JSON does; nullptr means the page has no
  // such field.
  static const json* field(const json& settings, std::string_view section, std::string_view key) {
    for (const auto& group : settings["groups"]) {
      for (const auto& field : group["fields"]) {
        if (field["section"] == section && field["key"] == key) return &field;
      }
    }
    return nullptr;
  }
  // One entry of a request's "changes" list. The value is text for numbers and switches too, as it
  // would stand in the file.
  static json change(std::string section, std::string key, std::string value) {
    return {{"section", section}, {"key", key}, {"value", value}};
  }

  // Declared first, so its folder is destroyed after the members below it that depend on it.
  RunFixture fixture;
  std::unique_ptr<PageServer> server;
  std::thread listening;
  std::unique_ptr<httplib::Client> client;
  httplib::Headers headers;
};

TEST_F(ServedPage, FieldsOfferTheChoicesOfTheChosenMap) {
  const json settings = get("/api/settings");
  const json* map = field(settings, "MISSION", "map");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ((*map)["value"], "Stalingrad");
  // JSON arrays compare in order, so these checks fix the order in which the choices are offered
  // as well as their names.
  EXPECT_EQ((*map)["choices"], json({"Moscow", "Stalingrad", "Kuban", "Rhineland", "Arras", "Prokhorovka"}));
  EXPECT_EQ((*field(settings, "MISSION", "fighter_type_allied"))["choices"],
            json({"Any", "Yak-1 Series 69", "La-5 Series 8", "LaGG-3 Series 29", "Yak-7b Series 36", "I-16 Type 24", "P-40E-1"}));
  EXPECT_EQ((*field(settings, "MISSION", "plane_start_axis"))["choices"], json({"on the runway", "on the ramp", "in the air"}));
  EXPECT_TRUE(settings["notes"].empty()) << settings["notes"];

  // On the first-war map the countries, aircraft and targets are that map's.
  const json checked = post("/api/check", {{"changes", {change("MISSION", "map", "Arras")}}});
  EXPECT_EQ((*field(checked, "MISSION", "country_allied"))["choices"], json({"Great Britain WW1", "France WW1"}));
  EXPECT_EQ((*field(checked, "MISSION", "fighter_type_axis"))["choices"],
            json({"Any", "Albatros D.V", "Fokker D.VII", "Fokker Dr.I", "Pfalz D.IIIa"}));
  EXPECT_EQ((*field(checked, "MISSION", "mission_target_allied"))["choices"][5], "balloon");
}

// Each field says in words what it is; il2_path heads the page; a field the other values
// leave unread says so, and is read again once they change.
TEST_F(ServedPage, FieldsSayWhatTheyDoAndWhichTheRunLeavesUnread) {
  const json settings = get("/api/settings");
  const json& first = settings["groups"][0]["fields"][0];
  EXPECT_EQ(first["key"], "il2_path");
  EXPECT_EQ(first["label"], "Game folder");
  for (const auto& group : settings["groups"]) {
    for (const auto& field : group["fields"]) {
      // Labels and help are demanded in these three sections alone; fields of other sections, such
      // as those named after a map, are passed over.
      if (field["section"] != "MISSION" && field["section"] != "DEFAULT" && field["section"] != "Custom") continue;
      EXPECT_TRUE(field.contains("label") && field.contains("help")) << field["key"];
    }
  }
  EXPECT_TRUE((*field(settings, "Kuban", "fighters_allied"))["list"].get<bool>());

  // One field, the changes made to the example's values, and whether the run would then leave that
  // field unread.
  struct Case {
    const char* section;
    const char* key;
    std::vector<json> changes;  // from the example's values
    bool unread;
  };
  // Several rows come in pairs that differ by one change, to show which setting decides. Rain, for
  // example, is unread with weather 1 alone, and read once the cloud is overcast as well.
  const std::vector<Case> cases{
      {"MISSION", "mission_time", {}, true},
      {"MISSION", "mission_time", {change("MISSION", "weather", "1")}, false},
      {"MISSION", "mission_rain", {change("MISSION", "weather", "1")}, true},
      {"MISSION", "mission_rain", {change("MISSION", "weather", "1"), change("MISSION", "mission_cloud", "overcast")}, false},
      {"MISSION", "fw_respawn", {}, true},
      {"MISSION", "ai_bomber_type_axis", {change("MISSION", "game_type", "dogfight")}, false},
      {"Custom", "fighters_axis", {change("MISSION", "game_type", "dogfight")}, true},
      {"Custom", "fighters_axis", {change("MISSION", "game_type", "dogfight"), change("MISSION", "historical", "False")}, false},
      {"MISSION", "player_slot", {}, true},
      {"MISSION", "player_slot", {change("MISSION", "game_type", "single")}, false},
      {"MISSION", "intercept_chance_allied", {change("MISSION", "ai_flights", "False")}, true},
      {"MISSION", "bomber_type_allied", {}, false},  // scenario 2, a bombing
      {"MISSION", "escort_type_allied", {}, true},
      {"MISSION", "escort_type_axis", {}, false},  // scenario 1, a patrol
      {"MISSION", "mission_target_axis", {}, true},
      {"MISSION", "fighter_type_allied", {change("MISSION", "scenario_allied", "0")}, true},
  };
  for (const Case& c : cases) {
    // A check writes nothing to the file, so each row starts from the example's values and the
    // rows do not affect one another.
    const json checked = post("/api/check", {{"changes", c.changes}});
    const json* found = field(checked, c.section, c.key);
    ASSERT_NE(found, nullptr) << c.key;
    // The mark is the presence of "inactive", whatever it holds; a field that is read must not
    // carry the key at all.
    EXPECT_EQ(found->contains("inactive"), c.unread) << c.key << " with " << json(c.changes);
  }
}

// il2_path must name the game's folder; two bad values are both marked, each by its field.
TEST_F(ServedPage, GameFolderAndEveryBadValueAreMarked) {
  // Gathers the error notes by key, leaving out other kinds. Messages for the same key are joined,
  // and a note without a key is filed under the empty name, where it still counts towards the
  // size.
  const auto notes_of = [&](const std::vector<json>& changes) {
    std::map<std::string, std::string> notes;
    const json answer = post("/api/check", {{"changes", changes}});
    for (const auto& note : answer["notes"]) {
      if (note["kind"] == "error") notes[note.value("key", "")] += note["message"].get<std::string>();
    }
    return notes;
  };
  // Indexing the returned map gives an empty text when there is no such note, so a missing message
  // fails the comparison and does not crash the test.
  EXPECT_NE(notes_of({change("DEFAULT", "il2_path", "nowhere")})["il2_path"].find("which does not exist"), std::string::npos);
  EXPECT_NE(notes_of({change("DEFAULT", "il2_path", "templates")})["il2_path"].find("does not hold a folder \"data\""),
            std::string::npos);
  const auto both = notes_of({change("MISSION", "date", "31.02.1942"), change("MISSION", "fighter_count_allied", "x")});
  // Exactly two notes: the first bad value must not end the check before the second is found, nor
  // may one mistake be reported under further fields.
  EXPECT_EQ(both.size(), 2u);
  EXPECT_TRUE(both.contains("date") && both.contains("fighter_count_allied"));
  // The preview follows the map.
  const json checked = post("/api/check", {{"changes", {change("MISSION", "map", "Moscow")}}});
  EXPECT_EQ(checked["preview"]["battle"], "the battle of Moscow");
  EXPECT_EQ(checked["preview"]["periods"][1]["first"], "01.03.1942");
}

// The preview's picture: the map with the front of the date, or of the period's first
// day; none for a map without facts.
TEST_F(ServedPage, FrontPreviewDrawsTheChosenMapsFront) {
  const auto picture = [&](const std::string& query) { return client->Get("/api/front-preview?" + query, headers); };
  // The first query gives a period and leaves the date random; the second gives an exact date with
  // period X. They cover the two ways of choosing the day whose front is drawn.
  const auto by_period = picture("map=Stalingrad&period=A&date=random");
  const auto by_date = picture("map=Stalingrad&period=X&date=15.11.1942");
  ASSERT_TRUE(by_period && by_date);
  EXPECT_EQ(by_period->status, 200);
  EXPECT_EQ(by_period->get_header_value("Content-Type"), "image/svg+xml");
  EXPECT_NE(by_period->body.find("<polyline"), std::string::npos);
  // Different bodies show that the date reaches the drawing. A picture of the map alone would come
  // out the same twice.
  EXPECT_NE(by_period->body, by_date->body);  // the front of August against November's
  const auto unknown = picture("map=Atlantis&period=A&date=random");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
}

// A refused token says what to do, whether it is missing or an old server's.
TEST_F(ServedPage, RefusedTokenSaysWhatToDo) {
  client->set_default_headers({});
  // The fixture's headers are not passed here, so this request carries no token. The next one
  // carries a wrong token, and the two refusals must give different advice.
  const auto missing = client->Get("/api/settings");
  const auto stale = client->Get("/api/settings", {{"X-Missiongen-Token", std::string(32, '0')}});
  ASSERT_TRUE(missing && stale);
  EXPECT_EQ(missing->status, 403);
  EXPECT_NE(json::parse(missing->body)["error"].get<std::string>().find("open the page from the address that \"missiongen serve\" printed"),
            std::string::npos);
  EXPECT_NE(json::parse(stale->body)["error"].get<std::string>().find("start \"missiongen serve\" again"), std::string::npos);
}

// The expected file is made first with the fixture's editor and the old bytes are put back, so the
// save is compared byte for byte: comments, spacing and untouched values must all survive.
TEST_F(ServedPage, SaveReplacesOnlyTheChangedValues) {
  const std::string before = fixture.config();
  const json settings = get("/api/settings");
  // The fixture's own editor gives the expected bytes.
  fixture.set("map", "Kuban", "MISSION");
  fixture.set("fighter_type_allied", "Yak-7b Series 36", "MISSION");
  const std::string expected = fixture.config();
  fixture.write_config(before);

  // The page sends its changes field by field, not in the file's order.
  const json saved = post("/api/save", {{"version", settings["version"]},
                                        {"changes",
                                         {change("MISSION", "fighter_type_allied", "Yak-7b Series 36"),
                                          change("MISSION", "side", "0"),  // unchanged: not counted
                                          change("MISSION", "map", "Kuban")}}});
  // Three changes are sent, but side already is 0, so two are counted.
  EXPECT_EQ(saved["changed"], 2);
  EXPECT_EQ(fixture.config(), expected);
  // The save answers with the version of the file it wrote, so the page can save again without
  // reading the settings anew.
  EXPECT_EQ(get("/api/settings")["version"], saved["version"]);
}

// A UTF-8 file takes any text; an 8-bit one the characters of its code page (Latin-1
// here), written as its bytes, and refuses the others with the way out.
TEST_F(ServedPage, NonAsciiTextIsSavedIntoAUtf8FileAndAn8BitOneTakesItsCodePage) {
  const std::string before = fixture.config();
  // The literal is split because a hex escape takes in all the hex digits that follow it: joined
  // up, the b and e of "berfall" would become part of \x9C.
  fixture.set("mission_name", "\xC3\x9C" "berfall", "DEFAULT");
  const std::string expected = fixture.config();
  fixture.write_config(before);
  const json request{{"changes", {change("DEFAULT", "mission_name", "\xC3\x9C" "berfall")}}};
  json utf8 = request;
  utf8["version"] = get("/api/settings")["version"];
  EXPECT_EQ(post("/api/save", utf8)["changed"], 1);
  EXPECT_EQ(fixture.config(), expected);

  // The \xE9 followed by a blank is not valid UTF-8, which makes this an 8-bit file. It stands in
  // a comment, so the settings themselves are the same as before.
  const std::string eight_bit = "# Caf\xE9 settings\n" + before;
  fixture.write_config(eight_bit);
  json latin = request;
  // The file was rewritten behind the server's back, so the earlier version no longer fits and has
  // to be asked for again.
  latin["version"] = get("/api/settings")["version"];
  EXPECT_EQ(post("/api/save", latin)["changed"], 1);
  const std::string written = fixture.config();
  fixture.write_config(eight_bit);
  // In the 8-bit file the same letter is the single byte \xDC, where the UTF-8 file held \xC3\x9C.
  // The request was the same both times.
  fixture.set("mission_name", "\xDC" "berfall", "DEFAULT");
  EXPECT_TRUE(written == fixture.config()) << "the 8-bit file does not hold the name in its own byte";
  fixture.write_config(written);
  // Puts the page's own result back and reads it through the server: the single byte must come out
  // as UTF-8 again, so the page sees the text it sent.
  EXPECT_EQ((*field(get("/api/settings"), "DEFAULT", "mission_name"))["value"], "\xC3\x9C" "berfall");

  const std::string held = fixture.config();
  latin["version"] = get("/api/settings")["version"];
  // Cyrillic letters have no place in Latin-1, so the save is refused.
  latin["changes"] = json::array({change("DEFAULT", "mission_name", "\xD0\x9C\xD0\xB8\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F")});
  const std::string refusal = post("/api/save", latin, 400)["error"];
  // The refusal quotes the first character that does not fit, so the user can find it in the text.
  EXPECT_NE(refusal.find("\"\xD0\x9C\""), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("save it as UTF-8"), std::string::npos) << refusal;
  EXPECT_EQ(fixture.config(), held);
}

// The version is read before the outside edit, so the save is based on a file that is no longer
// there. It must be refused with 409 until the request says to overwrite.
TEST_F(ServedPage, FileChangedOnDiskIsNotOverwrittenWithoutAsking) {
  const json settings = get("/api/settings");
  fixture.set("mission_name", "Edited_elsewhere", "DEFAULT");
  const std::string edited = fixture.config();
  const json request{{"version", settings["version"]}, {"changes", {change("MISSION", "side", "1")}}};
  EXPECT_NE(post("/api/save", request, 409)["error"].get<std::string>().find("changed on disk"), std::string::npos);
  EXPECT_EQ(fixture.config(), edited);

  json overwrite = request;
  // Overwriting is meant for the changed values and not for the whole file: the expected bytes are
  // the edited file with side set to 1, so the name edited elsewhere has to survive.
  overwrite["overwrite"] = true;
  post("/api/save", overwrite);
  const std::string saved = fixture.config();
  fixture.write_config(edited);
  fixture.set("side", "1", "MISSION");
  EXPECT_EQ(saved, fixture.config());  // the other edit stays
}

// A value the run refuses gives the run's own message, next to its field.
TEST_F(ServedPage, RefusedValueGivesTheCommandLinesMessage) {
  struct Case {
    const char* key;
    const char* value;
  };
  const std::string original = fixture.config();
  // For each bad value the message is first taken from a real run with the value in the file. The
  // file is then put back, and the same value is sent as an unsaved change.
  for (const Case& c : {Case{"date", "31.02.1942"}, Case{"plane_start_axis", "on the roof"}, Case{"side", "7"}}) {
    const std::string config = fixture.config();
    fixture.set(c.key, c.value, "MISSION");
    std::string message;
    try {
      (void)fixture.run();
    } catch (const GenerationError& error) {
      message = error.what();
    }
    fixture.write_config(config);
    // If the run accepted the value there would be no message to compare, so the case stops here.
    ASSERT_FALSE(message.empty()) << c.key;

    const json checked = post("/api/check", {{"changes", {change("MISSION", c.key, c.value)}},
                                             {"changed", {{"section", "MISSION"}, {"key", c.key}}}});
    // Exactly one note: the value is reported once, and none of the other settings draws a
    // complaint.
    ASSERT_EQ(checked["notes"].size(), 1u) << checked["notes"];
    const json& note = checked["notes"][0];
    EXPECT_EQ(note["kind"], "error");
    EXPECT_EQ(note["key"], c.key);
    EXPECT_EQ(note["message"], message);
  }
  EXPECT_EQ(fixture.config(), original);
}

// Follows one generation from the job's answer to the list and the downloads, then repeats it by
// its code and adds a batch, so the ids and the order of the list are checked across three jobs.
TEST_F(ServedPage, GenerationGivesTheCodeFilesAndBriefing) {
  const json job = run("/api/generate", {{"seed", "42"}});
  ASSERT_EQ(job["status"], 0) << job;
  const json& result = job["result"];
  const std::string code = result["code"];
  EXPECT_FALSE(code.empty());
  // The code, then the files written, as the command line ends.
  const auto& lines = job["all_lines"];
  const auto code_line = std::find(lines.begin(), lines.end(), "Mission code: " + code);
  // Both asserts must come before the line after the code is read: the search may find nothing, or
  // the code may be the last line, and reading the end of the list is undefined.
  ASSERT_NE(code_line, lines.end()) << job;
  ASSERT_NE(code_line + 1, lines.end()) << job;
  EXPECT_EQ(*(code_line + 1), "Files written:");
  EXPECT_TRUE(result["check"].get<std::string>().starts_with("Check: "));
  const auto mission_file = fixture.output(".mission");
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(result["mission_file"].get<std::string>()), mission_file));

  const json missions = get("/api/missions");
  ASSERT_EQ(missions.size(), 1u);
  EXPECT_EQ(missions[0]["code"], code);
  const auto downloaded = client->Get("/api/missions/1/mission", headers);
  ASSERT_TRUE(downloaded);
  EXPECT_EQ(downloaded->body, read_file(mission_file));
  // This GET sends its token in the address and not in a header, as a plain download link must.
  // For a POST the server refuses a token given that way.
  const auto labels = client->Get("/api/missions/1/eng?token=" + server->token());
  ASSERT_TRUE(labels);
  EXPECT_EQ(labels->body, read_file(fixture.output(".eng")));
  const auto briefing = client->Get("/api/missions/1/briefing-axis", headers);
  ASSERT_TRUE(briefing);
  EXPECT_EQ(briefing->status, 200);
  EXPECT_NE(briefing->body.find("<svg"), std::string::npos);

  // The same seed gives the same code; a batch adds its missions; newest first.
  EXPECT_EQ(run("/api/generate", {{"code", code}})["result"]["code"], code);
  const json batch = run("/api/batch", {{"count", 2}});
  ASSERT_EQ(batch["status"], 0) << batch;
  const json listed = get("/api/missions");
  // One mission from the seed, one from the code and two from the batch. The first one has moved
  // to index 3, the end of the list.
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0]["name"], "Generated_mission_2");
  EXPECT_EQ(listed[1]["name"], "Generated_mission_1");
  EXPECT_EQ(listed[3]["code"], code);
  EXPECT_TRUE(listed[0]["has_mission"]);
}

// Runs that write the same file names: each row of the list still downloads the mission
// and briefing its run made, not the newest file of that name.
TEST_F(ServedPage, EachMissionKeepsItsOwnFiles) {
  // The bytes are read straight after each run, because the next run writes over the same files.
  // They are the record that the downloads are compared with later.
  std::vector<std::string> missions, labels;
  for (const char* seed : {"1", "2", "3"}) {
    ASSERT_EQ(run("/api/generate", {{"seed", seed}})["status"], 0);
    missions.push_back(read_file(fixture.output(".mission")));
    labels.push_back(read_file(fixture.output(".eng")));
  }
  // If the seeds gave equal missions, a download of the wrong one would go unnoticed.
  ASSERT_NE(missions[0], missions[2]);
  const json listed = get("/api/missions");
  ASSERT_EQ(listed.size(), 3u);
  for (const json& row : listed) {
    EXPECT_EQ(row["files"], (json{{"mission", "kept"}, {"eng", "kept"}})) << row;
    EXPECT_TRUE(row["has_mission"]) << row;
  }
  EXPECT_EQ(listed[2]["replaced_by"], 2) << "the first run's files on disk are the second's now";
  for (std::size_t i = 0; i < missions.size(); ++i) {
    // Ids count from 1 in the order of the runs, so id 1 belongs to missions[0], although the list
    // shows it last.
    const std::string id = std::to_string(i + 1);
    const auto mission = client->Get("/api/missions/" + id + "/mission", headers);
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->status, 200);
    EXPECT_EQ(mission->body, missions[i]) << "mission " << id;
    EXPECT_NE(mission->get_header_value("Content-Disposition").find("Generated_mission.mission"), std::string::npos);
    const auto eng = client->Get("/api/missions/" + id + "/eng", headers);
    ASSERT_TRUE(eng);
    EXPECT_EQ(eng->body, labels[i]) << "labels " << id;
    const auto briefing = client->Get("/api/missions/" + id + "/briefing-allied", headers);
    ASSERT_TRUE(briefing);
    EXPECT_EQ(briefing->status, 200);
    // The briefing is the run's own: its mission's date stands in it.
    const auto date_at = missions[i].find("  Date = ");
    ASSERT_NE(date_at, std::string::npos);
    // The label "  Date = " is 9 characters long, so the date starts 9 after its position and ends
    // before the semicolon. With the label at 100 and the semicolon at 119, the length is 119 -
    // 100 - 9 = 10, as in 19.11.1942.
    const std::string date = missions[i].substr(date_at + 9, missions[i].find(';', date_at) - date_at - 9);
    EXPECT_NE(briefing->body.find(date), std::string::npos) << "briefing " << id << " for " << date;
  }
}

TEST_F(ServedPage, StopShowsItsMessage) {
  // The template belongs to the example's map, so the run meets the missing name and stops. The
  // name must reach the page in the job's error, and no mission may be listed.
  fixture.set("template", "Missing_template", "Stalingrad");
  const json job = run("/api/generate", json::object());
  EXPECT_EQ(job["status"], 1);
  EXPECT_NE(job["error"].get<std::string>().find("Missing_template"), std::string::npos) << job;
  EXPECT_TRUE(get("/api/missions").empty());
}

// Requests without the token, for another host, or malformed are refused and change nothing.
TEST_F(ServedPage, BadRequestsAreRefusedAndChangeNothing) {
  // The settings and their version are taken once at the start. The requests below must all be
  // refused, so the version still fits at the end, and a save that slipped through would show in
  // the file's bytes.
  const std::string before = fixture.config();
  const std::string version = get("/api/settings")["version"];
  const json save{{"version", version}, {"changes", {change("MISSION", "map", "Kuban")}}};
  const std::string token = server->token();
  // One POST with its own headers, sent in place of the fixture's, and the status it must be
  // refused with.
  struct Case {
    const char* name;
    httplib::Headers headers;
    std::string path;
    std::string body;
    int status;
  };
  const std::string host = "127.0.0.1:" + std::to_string(server->port());
  // Most rows spoil one thing in a request that would otherwise pass, so the status points at the
  // rule that caught it: 403 for a token or host, 400 for the content, 413 for the size. The last
  // row carries 2 << 20 bytes of padding, which is 2 MiB. The value with a line break would add a
  // section [X] to the file if it were written as it stands.
  const std::vector<Case> cases{
      {"no token", {}, "/api/save", save.dump(), 403},
      {"wrong token", {{"X-Missiongen-Token", token + "0"}}, "/api/save", save.dump(), 403},
      {"token in the address only", {}, "/api/save?token=" + token, save.dump(), 403},
      {"foreign host", {{"X-Missiongen-Token", token}, {"Host", "attacker.example:" + std::to_string(server->port())}},
       "/api/save", save.dump(), 403},
      {"localhost by name", {{"X-Missiongen-Token", token}, {"Host", "localhost:" + std::to_string(server->port())}},
       "/api/save", save.dump(), 403},
      {"not JSON", {{"X-Missiongen-Token", token}}, "/api/save", "map=Kuban", 400},
      {"unknown key", {{"X-Missiongen-Token", token}}, "/api/save",
       json{{"version", version}, {"changes", {change("MISSION", "no_such_key", "1")}}}.dump(), 400},
      {"a value that adds a section", {{"X-Missiongen-Token", token}}, "/api/save",
       json{{"version", version}, {"changes", {change("MISSION", "map", "Kuban\r\n[X]")}}}.dump(), 400},
      {"no version", {{"X-Missiongen-Token", token}}, "/api/save",
       json{{"changes", {change("MISSION", "map", "Kuban")}}}.dump(), 400},
      {"bad seed", {{"X-Missiongen-Token", token}}, "/api/generate", R"({"seed": "-1"})", 400},
      {"batch of none", {{"X-Missiongen-Token", token}}, "/api/batch", R"({"count": 0})", 400},
      {"generation without token", {}, "/api/generate", "{}", 403},
      {"a body over the limit", {{"X-Missiongen-Token", token}}, "/api/save",
       json{{"version", version}, {"padding", std::string(std::size_t{2} << 20, 'x')}}.dump(), 413},
  };
  for (const Case& c : cases) {
    const auto answer = client->Post(c.path, c.headers, c.body, "application/json");
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->status, c.status) << c.name << ": " << answer->body;
  }
  // A body sent in chunks, whose size the HTTP library would hold to no limit.
  const auto chunked = client->Post(
      "/api/save", headers,
      [&save](std::size_t, httplib::DataSink& sink) {
        // With no length given beforehand the client sends the body in chunks, and done() ends it.
        // The token and content are good, so the 411 is for the missing length alone.
        const std::string body = save.dump();
        sink.write(body.data(), body.size());
        sink.done();
        return true;
      },
      "application/json");
  ASSERT_TRUE(chunked);
  EXPECT_EQ(chunked->status, 411) << chunked->body;
  // Reading needs the token as well. The last two name a mission and a job that do not exist, yet
  // the answer is 403 and not 404, so the token is looked at first.
  for (const char* path : {"/api/settings", "/api/missions", "/api/missions/1/mission", "/api/jobs/1"}) {
    const auto answer = client->Get(path);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 403) << path;
  }
  get("/api/missions/1/mission", 404);
  get("/api/jobs/1", 404);
  get("/api/missions/1/..%2f..%2fconfig.ini", 404);
  // Checked after all the refusals together: the settings keep their bytes, no mission is listed
  // and no output file was written.
  EXPECT_EQ(fixture.config(), before);
  EXPECT_TRUE(get("/api/missions").empty());
  EXPECT_FALSE(fixture.any_output_written());

  // The page itself needs no token, but the right host.
  const auto page = client->Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("app.js"), std::string::npos);
  const auto foreign = client->Get("/", {{"Host", "rebound.example"}});
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 403);
}

// A request that nests deeply is refused before any of it is built; the server goes on.
TEST_F(ServedPage, DeepJsonIsRefused) {
  // Four bodies that nest too deeply in different ways: brackets that are never closed, the same
  // ones closed, the closed ones as a value inside an ordinary request, and objects nested just 40
  // deep.
  const std::string deep(100'000, '[');
  const std::string closed = deep + std::string(100'000, ']');
  const std::string nested_value = R"({"version": "1", "changes": )" + closed + "}";
  std::string deep_object;
  for (int i = 0; i < 40; ++i) deep_object += R"({"a": )";
  deep_object += "1" + std::string(40, '}');
  for (const std::string path : {"/api/save", "/api/check", "/api/generate"}) {
    for (const std::string& body : {deep, closed, nested_value, deep_object}) {
      const auto answer = client->Post(path, headers, body, "application/json");
      ASSERT_TRUE(answer) << path << " " << body.substr(0, 20);
      EXPECT_EQ(answer->status, 400) << path << " " << body.substr(0, 20);
      // The message tells this refusal from the one for bad JSON, which has status 400 too. The
      // unclosed body must also give it, so the depth is noticed before the missing ends are.
      EXPECT_NE(answer->body.find("nests deeper"), std::string::npos) << answer->body;
    }
  }
  get("/api/settings");
}

// Every value of the wrong type is refused with a 4xx that names it.
TEST_F(ServedPage, ValueOfTheWrongTypeNamesItsField) {
  const std::string before = fixture.config();
  const json version = get("/api/settings")["version"];
  const json kuban = json::array({change("MISSION", "map", "Kuban")});
  // A request with one value of the wrong type, and the quoted name that must appear in the
  // refusal.
  struct Case {
    std::string path;
    json body;
    std::string field;
  };
  // The rows for saving use a current version and a good change wherever those are not under test,
  // so the wrong type is the one reason left to refuse them.
  const std::vector<Case> cases{
      {"/api/save", {{"version", version}, {"changes", kuban}, {"overwrite", "yes"}}, "\"overwrite\""},
      {"/api/save", {{"version", version}, {"changes", kuban}, {"overwrite", 1}}, "\"overwrite\""},
      {"/api/save", {{"version", 5}, {"changes", kuban}}, "\"version\""},
      {"/api/save", {{"version", version}, {"changes", "map=Kuban"}}, "\"changes\""},
      {"/api/save", {{"version", version}, {"changes", {5}}}, "\"changes\""},
      {"/api/check", {{"changes", kuban}, {"changed", "map"}}, "\"changed\""},
      {"/api/check", {{"changes", kuban}, {"changed", {{"section", 1}, {"key", "map"}}}}, "\"changed\""},
      {"/api/generate", {{"seed", true}}, "\"seed\""},
      {"/api/generate", {{"code", 5}}, "\"code\""},
      {"/api/batch", {{"count", "many"}}, "\"count\""},
      {"/api/dry-run", {{"seeds", {1}}}, "\"seeds\""},
  };
  for (const Case& c : cases) {
    const auto answer = client->Post(c.path, headers, c.body.dump(), "application/json");
    ASSERT_TRUE(answer) << c.body;
    EXPECT_EQ(answer->status, 400) << c.body << ": " << answer->body;
    const json refusal = json::parse(answer->body, nullptr, false);
    EXPECT_NE(refusal.value("error", std::string()).find(c.field), std::string::npos) << c.body << ": " << answer->body;
  }
  // The query of a GET is held to the same rule. Job 1 does not exist, yet the answer is 400 and
  // not 404, so the number is checked first.
  EXPECT_EQ(get("/api/jobs/1?from=x", 400)["error"], "\"from\" is not a line number");
  EXPECT_EQ(fixture.config(), before);
  EXPECT_FALSE(fixture.any_output_written());
}

// Two saves naming the same version, sent together: one is written, the other finds the
// file changed (409) and writes nothing.
TEST_F(ServedPage, SavesOfOneVersionTogetherWriteOnce) {
  // Which save comes first is up to the threads, so the race is run ten times. Each trial reads
  // the version afresh, since the winner of the one before changed it.
  for (int trial = 0; trial < 10; ++trial) {
    const json version = get("/api/settings")["version"];
    const std::string names[2] = {"Together_a_" + std::to_string(trial), "Together_b_" + std::to_string(trial)};
    int statuses[2] = {0, 0};
    {
      // The jthreads join when the vector leaves this block, so both statuses are written before
      // they are read below. Each thread writes its own element and needs no lock.
      std::vector<std::jthread> savers;
      for (int i = 0; i < 2; ++i) {
        savers.emplace_back([&, i] {
          // Each thread has a client of its own, so the two saves travel on separate connections
          // and can reach the server at the same time.
          httplib::Client own("127.0.0.1", server->port());
          own.set_read_timeout(60, 0);
          const json body{{"version", version}, {"changes", {change("DEFAULT", "mission_name", names[i])}}};
          const auto answer = own.Post("/api/save", headers, body.dump(), "application/json");
          // A request without an answer counts as -1, which fails the check of the smaller status
          // below.
          statuses[i] = answer ? answer->status : -1;
        });
      }
    }
    // The smaller status must be 200 and the larger 409, whichever thread won. Two successes would
    // fail the second check, two refusals the first.
    ASSERT_EQ(std::min(statuses[0], statuses[1]), 200) << trial;
    ASSERT_EQ(std::max(statuses[0], statuses[1]), 409) << trial;
    const std::string winner = names[statuses[0] == 200 ? 0 : 1];
    // The names hold the trial's number, so a value left from an earlier trial cannot pass for
    // this one's winner.
    EXPECT_NE(fixture.config().find("mission_name = " + winner), std::string::npos) << trial;
  }
}

// A running job stops when the page asks, with its message; the slot is free again.
TEST_F(ServedPage, RunningJobIsCancelled) {
  // The count is far too large to finish within the test, so the job is still running when the
  // cancel request arrives.
  const json started = post("/api/batch", {{"count", 100000}});
  const std::string job = "/api/jobs/" + std::to_string(started["job"].get<int>());
  const json answer = post(job + "/cancel", json::object());
  // The answer confirms the request and not the end; the job stops some time later, so its state
  // is polled until it is done.
  EXPECT_EQ(answer["cancelling"], true);
  json ended;
  for (int wait = 0; wait < 1200; ++wait) {
    ended = get(job);
    if (ended["done"]) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(ended["done"]) << ended;
  EXPECT_EQ(ended["status"], 1);
  EXPECT_EQ(ended["error"], "cancelled at the page's request");
  // A job that has ended cannot be cancelled (409), which differs from one that never existed
  // (404).
  post(job + "/cancel", json::object(), 409);
  post("/api/jobs/99/cancel", json::object(), 404);
  const auto without_token = client->Post(job + "/cancel", "{}", "application/json");
  ASSERT_TRUE(without_token);
  EXPECT_EQ(without_token->status, 403);
  // A new run that starts and succeeds shows that the cancelled job no longer holds the slot.
  EXPECT_EQ(run("/api/generate", {{"seed", "7"}})["status"], 0);
}

// The address for the browser holds no token and leads to the page once.
TEST_F(ServedPage, OpeningAddressWorksOnce) {
  const std::string opening = server->opening_address();
  EXPECT_EQ(opening.find(server->token()), std::string::npos);
  const std::string prefix = "http://127.0.0.1:" + std::to_string(server->port());
  ASSERT_TRUE(opening.starts_with(prefix + "/open/")) << opening;
  // The client already knows the host and port, so just the path is passed on.
  const std::string path = opening.substr(prefix.size());
  std::string wrong = path;
  // Changes the last character to a different one whatever it was, so the guess has the right
  // length and is still wrong.
  wrong.back() = wrong.back() == '0' ? '1' : '0';
  const auto guessed = client->Get(wrong);
  ASSERT_TRUE(guessed);
  EXPECT_EQ(guessed->status, 403);
  // The wrong guess came first, so this also shows that a failed try does not use the address up.
  // The client does not follow redirects by default, which lets the 303 and its target be seen.
  const auto first = client->Get(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 303);
  // The token reaches the browser through this redirect, after the address has been used.
  EXPECT_EQ(first->get_header_value("Location"), "/?token=" + server->token());
  const auto again = client->Get(path);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 403);
  EXPECT_NE(again->body.find("opened the page already"), std::string::npos) << again->body;
}

// The first server holds its port from bind() on, without listening. The second must report the
// port as taken by returning false and must not share it.
TEST(PageServer, PortInUseIsRefused) {
  GenerateCommand line;
  PageServer first(line);
  ASSERT_TRUE(first.bind(0));
  PageServer second(line);
  EXPECT_FALSE(second.bind(first.port()));
}

}  // namespace
}  // namespace missiongen
