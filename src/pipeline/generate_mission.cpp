#include "pipeline/generate_mission.h"

#include <algorithm>
#include <array>
#include <memory>
#include <streambuf>
#include <utility>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/ai_flights.h"
#include "compose/aircraft_by_date.h"
#include "compose/assembly.h"
#include "compose/bridge_objectives.h"
#include "compose/briefing.h"
#include "compose/ground_defences.h"
#include "compose/nationality.h"
#include "compose/objectives.h"
#include "compose/options_stage.h"
#include "compose/player_config.h"
#include "compose/scenarios.h"
#include "compose/side_pass.h"
#include "compose/stage_services.h"
#include "data/countries.h"
#include "data/maps.h"
#include "data/planes.h"
#include "files/output_files.h"
#include "files/output_names.h"
#include "mission_text/merge.h"
#include "mission_text/primitives.h"
#include "mission_text/text_encoding.h"
#include "pipeline/post_steps.h"
#include "pipeline/shared_inputs.h"
#include "pipeline/template_texts.h"
#include "platform/platform.h"
#include "platform/platform_memory.h"
#include "settings/mission_section.h"
#include "settings/settings_warnings.h"
#include "settings/start_settings.h"
#include "settings/value_checks.h"

namespace missiongen {
namespace {

constexpr std::string_view template_generic = "CoopTemplate_GENERIC";

// What every step of a run may use besides the values it takes and returns: where the run
// reads and writes and what it may do, its console and its random source.
struct RunEnvironment {
  const RunContext& context;
  std::ostream& console;  // progress lines; a stream that shows none when quiet
  std::ostream& warnings_stream;
  RandomSource& random;
  const Clock& clock;

  // A warning or note goes out after every progress line before it, wherever each is shown.
  std::ostream& warnings() const {
    console.flush();
    return warnings_stream;
  }
};

// A path built from settings texts, relative ones taken from the working folder.
std::filesystem::path resolve(const RunContext& context, std::string_view built_path) {
  // The system would cut the name at a NUL byte and write somewhere else.
  if (built_path.find('\0') != std::string_view::npos) {
    throw GenerationError("path " + quoted(replace_all(built_path, std::string_view("\0", 1), "\\0")) +
                          " holds a NUL byte");
  }
  return context.working_folder / native_path(built_path);
}

// The template folder as the file names are joined to it: one written without a final
// separator gets one, so "templates" reads "templates\Stalingrad_template.mission"; one
// that ends in a separator (or names a drive, "C:") is taken as written.
std::string template_folder_text(std::string_view folder) {
  if (folder.empty() || folder.ends_with('/') || folder.ends_with('\\') || folder.ends_with(':')) {
    return std::string(folder);
  }
  return std::string(folder) + "\\";
}

// A wrong il2_path shows before the run, not as a file that cannot be written after it.
void check_mission_folder(const RunContext& context, const RunSettings& run) {
  const std::string fault = mission_folder_fault(std::filesystem::absolute(resolve(context, run.il2_path)),
                                                 native_path(mission_folder_of(run.game_type)));
  if (!fault.empty()) throw GenerationError("setting \"il2_path\" in section [DEFAULT] " + fault);
}

void print_banner(std::ostream& console, const RunSettings& run) {
  console << "\n*** Generating new mission ***\n\n";
  console << "Map: " << run.mission_map << " (template: " << run.template_name << ")\n";
}

std::string random_date(const RunEnvironment& run, const Settings& settings, const MapRecord& map) {
  const auto configured = period_of(map, settings.text(mission_section, "period"));
  const PeriodRange period = configured ? *configured : run.random.choice(map.periods, "periods of the map");
  const int days = static_cast<int>(days_between(period.first, period.last));
  std::string drawn = date_text(day_after(period.first, run.random.between(0, days)));
  run.console << "Date: " << drawn << " (drawn in period " << period.letter << ", " << period.label << ")\n";
  return drawn;
}

// The date handed over or set (in the map's section, where it sets one, else in MISSION);
// "random" draws a day inside one of the map's periods (the configured period's, where
// a letter is set). A set day outside every period is warned of.
MissionDate mission_date(const RunEnvironment& run, const Settings& settings, const RunSettings& run_settings,
                         std::string_view given) {
  const MapRecord& map = map_record(run_settings.mission_map);
  std::string text = given.empty() ? mission_key_text(settings, "date") : std::string(given);
  if (text == "random") return read_mission_date(random_date(run, settings, map), "the drawn date");
  MissionDate date = read_mission_date(std::move(text), given.empty() ? "setting \"date\" in section [" +
                                                                             section_of_mission_key(settings, "date") + "]"
                                                                       : std::string("the date given"));
  if (!inside_a_period(map, date.day_number())) {
    run.warnings() << "Warning: the date " << date.text << " lies outside " << map.battle << ", every period of "
                   << map.name << " (" << period_ranges_text(map) << ")\n";
  }
  return date;
}

// The four template files of a run: their paths, and their texts as the runs it shares
// its inputs with read them, or else as this run read them alone.
struct TemplateFiles {
  TemplatePaths paths;
  std::shared_ptr<const TemplateTexts> shared;
  TemplateTexts own;  // when it shares none
};

// A missing template folder is named by its setting, as a wrong il2_path is.
void check_template_folder(const RunContext& context, std::string_view folder) {
  // "templates\" is checked as "templates", so that a file of that name is said to be one;
  // a root ("/") stays as it is.
  std::string_view named = without_trailing_separators(folder);
  if (named.empty()) named = folder.empty() ? std::string_view(".") : folder;
  const std::filesystem::path path = std::filesystem::absolute(resolve(context, named));
  const std::string fault = mission_folder_fault(path, {});
  if (!fault.empty()) throw GenerationError("setting \"template_path\" in section [DEFAULT] " + fault);
}

// For a template file that is not there: the settings that name it.
std::string missing_template_hint(const TemplatePaths& paths, const RunSettings& run) {
  std::error_code ignored;
  const auto absent = [&](const std::filesystem::path& file) { return !std::filesystem::exists(file, ignored); };
  if (absent(paths.location) || absent(paths.location_labels)) {
    return "; the folder of setting \"template_path\" in section [DEFAULT] holds no such file: setting "
           "\"template\" in section [" + run.mission_map + "] names " + quoted(run.template_name);
  }
  if (absent(paths.generic) || absent(paths.generic_labels)) {
    return "; the folder of setting \"template_path\" in section [DEFAULT] holds no such file";
  }
  return {};
}

// Reads the four template files, or takes them from the texts the runs of a batch or a
// dry run share.
TemplateFiles template_files(const RunEnvironment& run, const RunSettings& run_settings) {
  const RunContext& context = run.context;
  const std::string folder = template_folder_text(run_settings.template_path);
  const std::string location = folder + run_settings.template_name;
  const std::string generic = folder + std::string(template_generic);
  TemplateFiles files;
  files.paths = {resolve(context, location + ".mission"), resolve(context, location + ".eng"),
                 resolve(context, generic + ".group"), resolve(context, generic + ".eng")};
  check_template_folder(context, folder);
  // The reader names the file and the system's reason; the settings that named the file
  // are known here only, and only a stop needs them.
  try {
    if (context.shared != nullptr) {
      files.shared = context.shared->template_texts(files.paths, context.inputs);
    } else {
      files.own = read_template_texts(files.paths, context.inputs);
    }
  } catch (const GenerationError& error) {  // the reader's stop, with the settings that named the file
    throw GenerationError(std::string(error.what()) + missing_template_hint(files.paths, run_settings));
  }
  if (context.verbosity == Verbosity::verbose) {
    for (const auto* file : {&files.paths.location, &files.paths.location_labels, &files.paths.generic,
                             &files.paths.generic_labels}) {
      run.console << "Template file: " << full_path_text(*file) << '\n';
    }
  }
  return files;
}

// The run's settings with the date, its theatre and its period: the frame every stage reads.
MissionFrame mission_frame(const Settings& settings, RunSettings run_settings, MissionDate date,
                           std::ostream& console) {
  MissionFrame frame;
  frame.settings = std::move(run_settings);
  frame.date = std::move(date);
  const std::string& map_name = frame.settings.mission_map;
  frame.theatre_name = settings.text(map_name, "theatre");
  frame.theatre = theatre_named(frame.theatre_name);
  const auto frontlines = settings.text_table(map_name, "lines");
  // A period with days of its own is taken; "X", or a letter the map lacks, follows the date.
  if (const auto configured = period_of(map_record(map_name), settings.text(mission_section, "period"))) {
    frame.period = std::string(configured->letter);
  } else {
    const auto letter = frontlines.find(frame.date.month_text());
    if (letter == frontlines.end()) {
      throw GenerationError("setting \"lines\" in section [" + map_name + "] has no period letter for month " +
                            quoted(frame.date.month_text()) + " of the date " + quoted(frame.date.text));
    }
    frame.period = letter->second;
  }
  console << "Theatre: " << frame.theatre_name << '\n';
  console << "Period: " << frame.period << '\n';
  console << "Game type: " << name_of(frame.settings.game_type) << '\n';
  return frame;
}

// Each side's start; with "aircraft_by_date" on, its lists keep the types its country flew
// on the map that day.
std::array<SideStart, 2> starts_of_the_date(const StageServices& services, const Settings& settings,
                                            const MissionFrame& frame, std::array<SideStart, 2> starts) {
  if (!settings.writes(mission_section, "aircraft_by_date") && !settings.writes(default_section, "aircraft_by_date")) {
    return starts;
  }
  if (!settings.loose_flag(mission_section, "aircraft_by_date")) return starts;
  const std::int32_t day = frame.date.day_number();
  const std::string& map = frame.settings.mission_map;
  for (SideStart& start : starts) {
    const std::string key = "country_" + name_of(start.side);
    const Country country =
        country_named(name_of(start.side), frame.theatre_name, services.keys.text(key), "setting " + quoted(key));
    start.map_lists = lists_in_service(services, start.map_lists, map, start.side, map, country, day);
    // The custom lists serve only a dogfight without history.
    if (frame.dogfight() && !frame.settings.historical) {
      start.custom_lists = lists_in_service(services, start.custom_lists, custom_section, start.side, map, country, day);
    }
  }
  return starts;
}

// Passes what is written on to a stream and keeps a copy.
class CopyingBuffer final : public std::streambuf {
 public:
  explicit CopyingBuffer(std::ostream& out) : out_(out) {}
  [[nodiscard]] std::string take_copy() { return std::exchange(copy_, {}); }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char character = traits_type::to_char_type(c);
    out_.put(character);
    copy_ += character;
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    out_.write(text, size);
    copy_.append(text, static_cast<std::size_t>(size));
    return size;
  }
  int sync() override {
    out_.flush();
    return 0;
  }

 private:
  std::ostream& out_;
  std::string copy_;
};

// The joined templates a run composes from, with their labels: those it shares with other
// runs, or its own, whose text the assembly may take over.
struct RunTemplates {
  std::shared_ptr<const JoinedTemplates> shared;
  std::shared_ptr<JoinedTemplates> own;
  std::string labels;

  [[nodiscard]] const Templates& templates() const { return own ? own->templates : shared->templates; }
};

// Cuts the period's front-line, helper and transport groups from the location template,
// then crops it and joins the generic template to it.
JoinedTemplates joined_from(const MissionFrame& frame, std::string location, const TemplateTexts& texts,
                            std::ostream& progress) {
  const std::string where = "the location template " + quoted(frame.settings.template_name);
  std::string lines = require_group(location, "Lines_" + frame.period, where);
  std::string helpers = require_group(location, "Helpers_" + frame.period, where);
  std::string transports = require_group(location, "Transports_" + frame.period, where);
  auto merged = merge_templates(std::move(location), texts.location_labels, texts.generic, texts.generic_labels,
                                lines, progress, give_back_unused_pages);
  return {Templates(std::move(merged.mission), std::move(helpers), std::move(lines), std::move(transports)),
          std::move(merged.labels), {}};
}

// The joined templates of the period. Runs that share their inputs share these too: they
// are made once for each location and period, and no run changes them. A run alone takes
// its texts: the separate templates are not needed past this point, and they can be large.
RunTemplates joined_templates(const RunEnvironment& run, const MissionFrame& frame, const TemplateFiles& files,
                              TemplateTexts own_texts) {
  if (run.context.shared == nullptr) {
    auto own = std::make_shared<JoinedTemplates>(
        joined_from(frame, std::move(own_texts.location), own_texts, run.console));
    std::string labels = std::move(own->labels);
    return {nullptr, std::move(own), std::move(labels)};
  }
  const std::string key = files.paths.location.string() + '\0' + files.paths.generic.string() + '\0' + frame.period;
  // The run that joins them prints the join's progress as it goes, a stop's included; the
  // copy goes with the joined templates, for every other run to print.
  CopyingBuffer progress_copy(run.console);
  std::ostream progress(&progress_copy);
  bool joined_here = false;
  const std::shared_ptr<const JoinedTemplates> shared = run.context.shared->joined(key, [&] {
    joined_here = true;
    JoinedTemplates joined = joined_from(frame, files.shared->location, *files.shared, progress);
    joined.progress = progress_copy.take_copy();
    return joined;
  });
  if (!joined_here) run.console << shared->progress;
  return {shared, nullptr, shared->labels};
}

// The keys of the configured weather are not read with weather 0: said, so that a
// "mission_time = dawn" beside it is no surprise.
void print_random_weather_line(const Settings& settings, std::ostream& console) {
  // Absent or unreadable is no fault here: the key is never read with random weather.
  const std::optional<std::string> time = settings.find_text(mission_section, "mission_time");
  const std::string configured_time = time ? " (" + quoted(*time) + ")" : std::string();
  console << "Weather: drawn at random, as weather = 0 asks; any other value takes mission_time" << configured_time
          << ", mission_wind, mission_cloud and mission_rain\n";
}

OptionsResult options_of(const RunEnvironment& run, const Settings& settings, const Templates& templates,
                         const MissionFrame& frame) {
  std::optional<ConfiguredWeather> configured;
  if (settings.text(mission_section, "weather") != "0") {
    configured.emplace();
    configured->mission_time = mission_time_names()[settings.choice(mission_section, "mission_time",
                                                                    mission_time_names())];
    configured->wind_speed =
        MISSION_WIND[settings.choice(mission_section, "mission_wind", choice_names(MISSION_WIND))].value;
    configured->cloud_type =
        MISSION_CLOUD[settings.choice(mission_section, "mission_cloud", choice_names(MISSION_CLOUD))].type;
    configured->rain = configured->cloud_type == CloudType::overcast && settings.loose_flag(mission_section, "mission_rain");
  }
  if (!configured) print_random_weather_line(settings, run.console);
  return compose_options(templates.joined(), frame.date, frame.settings.mission_map, frame.settings.game_type,
                         configured, run.random);
}

// The pieces both side passes start from: the Options block, the logic and airfields cut
// from the templates, the smoke, the ground defences and the joined labels.
MissionPieces first_pieces(const StageServices& services, const Templates& templates, const MissionFrame& frame,
                           std::string mission_options, std::string labels) {
  std::string logic = templates.group("Logic");
  std::string airfields = frame.dogfight() ? std::string() : templates.group("Airfields");
  std::string smoke = place_smoke(templates, services.random);
  GroundDefences defences = place_ground_defences(services.keys, templates, services.random);
  return {.mission_options = std::move(mission_options),
          .mission_logic = std::move(logic),
          .mission_airfields = std::move(airfields),
          .mission_smoke = std::move(smoke),
          .defence_pool = std::move(defences.defence_pool),
          .placed_defences = std::move(defences.placed),
          .mission_icons = {},
          .mission_transports = {},
          .labels = std::move(labels)};
}

// Both sides' plans (allied, axis) and the pieces their passes added to.
struct SidePasses {
  std::array<SidePlan, 2> plans;
  MissionPieces pieces;
};

// Each side's pass, the first side's before the second's; the second aims at the first
// one's main location.
SidePasses side_passes(const StageServices& services, const SidePassInputs& inputs,
                       std::vector<TargetType> target_types, const std::array<SideStart, 2>& starts,
                       const ScenarioChoice& scenarios, MissionPieces pieces) {
  std::array<SidePlan, 2> plans;
  std::optional<Position> first_main_location;
  for (const Side side : {scenarios.order.first, scenarios.order.second}) {
    const SideSettings settings{starts[index_of(side)], scenarios.sides[index_of(side)]};
    plans[index_of(side)] = run_side_pass(services, inputs, target_types, settings, first_main_location, pieces);
    first_main_location = plans[index_of(side)].main_location();
  }
  return {std::move(plans), std::move(pieces)};
}

void warn_of_cut_flight(const RunEnvironment& run, const std::string& key, int configured, std::string_view flight,
                        std::string_view prefix) {
  const std::string setting = "setting " + quoted(key) + " in section [MISSION]: " + std::to_string(configured);
  if (configured < 0) {
    run.warnings() << "Warning: " << setting << " is below 0; the flight keeps none of its planes (the setting takes "
                   << "a number from 0)\n";
    return;
  }
  const auto kept = static_cast<int>(count_occurrences(flight, prefix));
  if (kept >= configured) return;
  run.warnings() << "Warning: " << setting << " is more than the " << kept << " planes the template's flight holds; "
                 << "the mission has " << kept << " (the setting takes 0 to " << kept << ")\n";
}

// A configured flight size the template's flight cannot hold is cut to the planes it
// has; one below 0 removes every plane, yet keeps the flight's group. Both are said, and
// the run goes on.
void warn_of_cut_flights(const RunEnvironment& run, const MissionFrame& frame, const std::array<SidePlan, 2>& plans) {
  for (const SidePlan& plan : plans) {
    if (plan.settings.random_config()) continue;  // the sizes were drawn
    const StartedFlights& started = plan.started;
    const Scenario scenario = plan.settings.scenario();
    const std::string lead_key = (scenario == Scenario::patrol             ? "escort_count_"
                                  : scenario == Scenario::dogfight_bombing ? "ai_bomber_count_"
                                                                           : "bomber_count_") +
                                 plan.name();
    warn_of_cut_flight(run, lead_key, started.sizes.lead, started.flights.lead, "Blue ");
    // A dogfight has no escort flight: the setting makes nothing there.
    if (!frame.dogfight()) {
      warn_of_cut_flight(run, "fighter_count_" + plan.name(), started.sizes.escort, started.flights.escort, "Red ");
    }
  }
}

// The Options block naming the plane the player flies, which a single mission needs.
std::string with_player_seat(std::string_view options, const std::array<SidePlan, 2>& plans) {
  const std::array<std::string_view, 4> flights{plans[0].started.flights.lead, plans[0].started.flights.escort,
                                                plans[1].started.flights.lead, plans[1].started.flights.escort};
  return with_player_config(options, player_plane_script(flights));
}

// The mission text in its fixed order. A run that owns its joined templates builds it in
// their text, where the scenery already lies; runs that share them, and a scenery whose
// bridges were linked (`linked`, a text of its own), build it anew. The templates and that
// scenery are the largest texts of a run and nothing later reads them: they go with this
// call, before the nationality pass, which may need a second buffer.
std::string assembled_mission(RunTemplates templates, std::string_view scenery, std::optional<std::string> linked,
                              const MissionPieces& pieces, const std::array<SidePlan, 2>& plans,
                              const std::array<std::string, 2>& lone_fighters) {
  const std::string_view front_line = templates.templates().lines();
  if (linked) return assemble_mission(*linked, front_line, pieces, plans, lone_fighters);
  if (!templates.own) return assemble_mission(scenery, front_line, pieces, plans, lone_fighters);
  OwnedScenery owned;
  owned.at = static_cast<std::size_t>(scenery.data() - templates.own->templates.joined().data());
  owned.size = scenery.size();
  owned.text = std::move(templates.own->templates).take_joined();
  return assemble_mission(std::move(owned), front_line, pieces, plans, lone_fighters);
}

// The mission text, and what the run chose on the way (its labels filled).
struct ComposedMission {
  std::string text;
  RunChoices choices;
};

// The stages in their order, each taking what it reads and returning what it makes.
ComposedMission compose_mission(const RunEnvironment& run, const StageServices& services, const Settings& settings,
                                StartSettings start, MissionDate date, const TemplateFiles& files,
                                TemplateTexts own_texts) {
  MissionFrame frame = mission_frame(settings, std::move(start.run), std::move(date), run.console);
  const std::array<SideStart, 2> starts =
      starts_of_the_date(services, settings, frame, std::move(start.sides));
  RunTemplates joined = joined_templates(run, frame, files, std::move(own_texts));
  const Templates& templates = joined.templates();
  std::vector<TargetType> target_types = target_types_named(
      settings.text_list(frame.settings.mission_map, "targets_aircraft", "target types", "a target type name"));
  OptionsResult options = options_of(run, settings, templates, frame);
  // The scenery is the bulk of the joined templates: the assembly takes it from there uncopied.
  const std::string_view scenery = templates.group_inside("Static");
  MissionPieces pieces = first_pieces(services, templates, frame, options.mission_options, std::move(joined.labels));
  const ScenarioChoice scenarios = choose_scenarios(services.keys, run.random, run.console, frame);
  const PlayedSides played = read_played_sides(settings, frame.settings.game_type);
  SidePasses passes = side_passes(services, {frame, templates, options, played}, std::move(target_types), starts,
                                  scenarios, std::move(pieces));
  warn_of_cut_flights(run, frame, passes.plans);
  if (frame.settings.game_type == GameType::single) {
    passes.pieces.mission_options = with_player_seat(passes.pieces.mission_options, passes.plans);
  }
  std::array<std::string, 2> lone_fighters =
      make_lone_fighters(run.random, frame, templates, options.season, passes.plans);
  // Made before the templates go: it reads them.
  std::optional<std::string> linked_scenery = link_bridge_objectives(scenery, templates.joined(), passes.plans);
  std::string assembled = assembled_mission(std::move(joined), scenery, std::move(linked_scenery), passes.pieces,
                                            passes.plans, lone_fighters);
  std::string mission = apply_nationality(std::move(assembled), passes.plans[0].country, passes.plans[1].country,
                                          frame.first_war());
  passes.pieces.labels = fill_labels(passes.pieces.labels, frame.settings.mission_name,
                                     briefing_text(frame, options, played, passes.plans, run.clock.creation_time()));
  return {std::move(mission), RunChoices{std::move(frame), std::move(options), played, scenarios.order,
                                         std::move(passes.plans), std::move(lone_fighters), std::move(passes.pieces)}};
}

// A group, block or point that is not found, or a group cut short, may come from a brace
// an author dropped or added, or from a template saved as UTF-16; the message says which
// and where. Only a stop needs this, so the texts are checked then: the texts shared
// with other runs, or else the files read again, since this run's own location text
// has been cropped and joined by now.
GenerationError with_template_faults(const GenerationError& error, const TemplateFiles& files) {
  std::string message = error.what();
  const auto faults = files.shared ? template_text_faults(files.paths, files.shared->location, files.shared->generic)
                                   : template_text_faults_of_files(files.paths);
  for (const std::string& fault : faults) message += "; " + fault;
  return GenerationError(message);
}

std::filesystem::path output_file(const RunContext& context, const RunSettings& run, std::string_view extension) {
  const std::string name = run.mission_name + std::string(extension);
  if (context.output_folder) return *context.output_folder / native_path(name);
  return resolve(context, run.mission_path + name);
}

// With `strict`, a problem the check found (and with `strict_map` a map warning) stops
// the run; the files stay.
void stop_when_strict(const AfterGeneration& options, const CheckReport& check, const std::filesystem::path& file) {
  const std::size_t problems = check.problems.size();
  const std::size_t map_warnings = options.strict_map ? check.map_warnings : 0;
  if (problems + map_warnings == 0 || !options.strict) return;
  throw GenerationError("the check found " + std::to_string(problems) + " problem" + (problems == 1 ? "" : "s") +
                        (map_warnings > 0 ? " and " + std::to_string(map_warnings) + " map warning" +
                                                (map_warnings == 1 ? "" : "s")
                                          : std::string()) +
                        " in the mission written to " + quoted(utf8_text(file)));
}

// The mission composed in memory, where nothing goes to disk: its size is counted, and the
// check, which reads either line end, takes the text unencoded.
RunResult unwritten_run(const RunContext& context, std::string mission, RunChoices choices) {
  std::filesystem::path mission_file = output_file(context, choices.frame.settings, ".mission");
  std::filesystem::path labels_file = output_file(context, choices.frame.settings, ".eng");
  const std::string labels_bytes = encode_labels(choices.pieces.labels);
  std::optional<CheckReport> check;
  if (context.check_unwritten) {
    check = check_mission(mission, utf8_text(mission_file.filename()), labels_bytes,
                          utf8_text(labels_file.filename()), context.after_generation.thresholds);
  }
  const std::size_t mission_bytes =
      mission.size() + static_cast<std::size_t>(std::count(mission.begin(), mission.end(), '\n'));
  return {.choices = std::move(choices),
          .summary = std::nullopt,
          .check_line = {},
          .unwritten_check = std::move(check),
          .mission_file = std::move(mission_file),
          .labels_file = std::move(labels_file),
          .mission_bytes = mission_bytes,
          .labels_bytes = labels_bytes.size(),
          .unwritten = {},
          .left_behind = {},
          .picture_files = {}};
}

// Writes both files, then checks them. Takes the mission text, which is encoded in its own
// buffer: on a large template it is the largest text of the run.
RunResult written_run(const RunEnvironment& run, std::string mission, RunChoices choices) {
  const RunContext& context = run.context;
  std::filesystem::path mission_file = output_file(context, choices.frame.settings, ".mission");
  std::filesystem::path labels_file = output_file(context, choices.frame.settings, ".eng");
  const std::string labels_bytes = encode_labels(choices.pieces.labels);
  const std::string mission_bytes = encode_mission_in_place(std::move(mission));
  if (context.before_writing) context.before_writing();
  std::vector<std::string> left_behind = write_output_files({{mission_file, mission_bytes}, {labels_file, labels_bytes}},
                                                            output_lock_wait, context.leftovers);
  if (context.after_writing) context.after_writing();
  if (context.written_files != nullptr) {
    context.written_files->add(mission_file);
    context.written_files->add(labels_file);
  }
  for (const std::string& left : left_behind) run.warnings() << "Warning: " << left << '\n';
  AfterGeneration after = context.after_generation;
  after.played = choices.played;  // the pictures are those of the sides played
  AfterGenerationResult checked = after_generation(mission_file, mission_bytes, labels_file, labels_bytes, after,
                                                   {run.console, run.warnings()}, context.written_files);
  stop_when_strict(context.after_generation, checked.check, mission_file);
  return {.choices = std::move(choices),
          .summary = checked.check.summary,
          .check_line = checked.check.summary_line(utf8_text(mission_file.filename())),
          .unwritten_check = std::nullopt,
          .mission_file = std::move(mission_file),
          .labels_file = std::move(labels_file),
          .mission_bytes = mission_bytes.size(),
          .labels_bytes = labels_bytes.size(),
          .unwritten = std::move(checked.unwritten),
          .left_behind = std::move(left_behind),
          .picture_files = std::move(checked.pictures_written)};
}

void run_post_steps(const RunEnvironment& run, const RunSettings& settings, const std::filesystem::path& mission_file) {
  PostSteps steps;
  steps.converter_folder = std::filesystem::absolute(resolve(run.context, settings.il2_path + "\\bin\\resaver"));
  steps.data_folder = std::filesystem::absolute(resolve(run.context, settings.il2_path + "\\data"));
  steps.mission_file = std::filesystem::absolute(mission_file);
  steps.run_converter = settings.msbin;
  steps.remove_mission_file = settings.no_mission;
  run_post_steps_of(steps, {run.console, run.warnings()}, run.context.written_files);
}

// One run, its steps in their order: the start settings, the banner, the date, the
// template files, the composition, the files written and checked, the post-steps.
RunResult run_mission(const RunEnvironment& run, const Settings& settings, std::string_view date_given) {
  const MissionSection keys(settings);
  const PlaneIndex plane_index;  // display name -> plane id, built once before the banner
  const StageServices services{keys, run.random, run.console, run.warnings_stream, plane_index};
  StartSettings start = read_start_settings(settings);
  start.run.mission_name += run.context.mission_name_suffix;
  if (run.context.write_output && !run.context.output_folder) check_mission_folder(run.context, start.run);
  print_banner(run.console, start.run);
  MissionDate date = mission_date(run, settings, start.run, date_given);
  TemplateFiles files = template_files(run, start.run);
  TemplateTexts own_texts = std::move(files.own);  // the join takes this run's own texts apart
  ComposedMission composed;
  try {
    composed = compose_mission(run, services, settings, std::move(start), std::move(date), files, std::move(own_texts));
  } catch (const GenerationError& error) {
    // The stop's own words, with what is wrong in the templates' texts, which only a stop needs.
    throw with_template_faults(error, files);
  }
  if (!run.context.write_output) return unwritten_run(run.context, std::move(composed.text), std::move(composed.choices));
  RunResult result = written_run(run, std::move(composed.text), std::move(composed.choices));
  if (run.context.started_as_program) run_post_steps(run, result.choices.frame.settings, result.mission_file);
  return result;
}

// The settings file, read once (or shared with the other runs of a batch or dry run); its
// digest is that of what it says, before the command line's changes.
Settings settings_of(const RunContext& context, const std::filesystem::path& file) {
  if (context.shared != nullptr) {
    const auto loaded = context.shared->settings(file, !context.settings_file.empty());
    if (context.inputs != nullptr) context.inputs->note_digest(InputFile::settings, loaded->digest);
    return loaded->settings;
  }
  Settings settings = Settings::load(file, !context.settings_file.empty());
  if (context.inputs != nullptr) context.inputs->note_digest(InputFile::settings, settings_digest(settings));
  return settings;
}

}  // namespace

RunResult generate_mission(const RunServices& services, const RunContext& context, std::string_view date) {
  const auto settings_file =
      context.settings_file.empty() ? context.working_folder / "config.ini" : context.settings_file;
  Settings settings = settings_of(context, settings_file);
  if (context.verbosity == Verbosity::verbose) services.console << "Settings file: " << full_path_text(settings_file) << '\n';
  // Slips the file would otherwise pass in silence: warnings, which change nothing.
  services.console.flush();
  if (context.warn_of_settings) print_settings_warnings(settings_warnings(settings), services.warnings);
  for (const SettingOverride& change : context.overrides) settings.replace(change.section, change.key, change.value);
  const RunEnvironment run{context, context.verbosity == Verbosity::quiet ? discarding_stream() : services.console,
                           services.warnings, services.random, services.clock};
  return run_mission(run, settings, date);
}

}  // namespace missiongen
