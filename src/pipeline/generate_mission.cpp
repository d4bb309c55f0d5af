#include "pipeline/generate_mission.h"

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

#include "base/generation_error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "compose/ai_flights.h"
#include "compose/aircraft_by_date.h"
#include "compose/assembly.h"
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

// The template folder as the file names are joined to it: one written without a final
// separator gets one, so "templates" reads "templates\Stalingrad_template.mission"; one
// that ends in a separator (or names a drive, "C:") is taken as written.
std::string template_folder_text(std::string_view folder) {
  if (folder.empty() || folder.ends_with('/') || folder.ends_with('\\') || folder.ends_with(':')) {
    return std::string(folder);
  }
  return std::string(folder) + "\\";
}

// Everything one run works with: where it is, its settings and its values.
class MissionRun {
 public:
  MissionRun(const RunContext& context, Settings settings)
      : context_(context),
        console_(context.verbosity == Verbosity::quiet ? discarding_stream() : *context.console),
        warnings_(context.warnings != nullptr ? *context.warnings : *context.console),
        random_(*context.random),
        settings_(std::move(settings)),
        mission_keys_(settings_),
        services_{mission_keys_, random_, console_, plane_index_} {}

  RunResult run(std::string_view date) {
    StartSettings start = read_start_settings(settings_);
    frame_.settings = std::move(start.run);
    starts_ = std::move(start.sides);
    frame_.settings.mission_name += context_.mission_name_suffix;
    if (context_.write_output && !context_.output_folder) check_mission_folder();
    print_banner();
    take_date(date);
    load_templates();
    std::string mission;
    try {
      mission = compose();
    } catch (const GenerationError& error) {
      throw with_template_faults(error);
    }
    RunResult result;
    write_output(std::move(mission), result);
    if (context_.started_as_program && context_.write_output) run_post_steps();
    result.choices = RunChoices{std::move(frame_), std::move(options_), played_, order_, std::move(plans_),
                                std::move(lone_fighters_), std::move(pieces_)};
    return result;
  }

 private:
  // The mission text; the labels are filled in pieces_.
  std::string compose() {
    resolve_theatre_and_period();
    keep_aircraft_of_the_date();
    join_templates();
    target_types_ = target_types_named(
        settings_.text_list(frame_.settings.mission_map, "targets_aircraft", "target types", "a target type name"));
    compose_options();
    cut_fixed_groups();
    pieces_.mission_smoke = place_smoke(templates(), random_);
    GroundDefences defences = place_ground_defences(mission_keys_, templates(), random_);
    pieces_.defence_pool = std::move(defences.defence_pool);
    pieces_.placed_defences = std::move(defences.placed);
    const ScenarioChoice scenarios = choose_scenarios(mission_keys_, random_, console_, frame_);
    order_ = scenarios.order;
    played_ = read_played_sides(settings_, frame_.settings.game_type);
    run_side_loop(scenarios);
    warn_of_cut_flights();
    if (frame_.settings.game_type == GameType::single) pieces_.mission_options = with_player_seat(pieces_.mission_options);
    lone_fighters_ = make_lone_fighters(random_, frame_, templates(), options_.season, plans_);
    std::string mission = nationalised(assembled());
    pieces_.labels =
        fill_labels(pieces_.labels, frame_.settings.mission_name,
                    briefing_text(frame_, options_, played_, plans_, context_.clock->creation_time()));
    return mission;
  }

  // A run that owns its joined templates builds the mission in their text, where the
  // scenery already lies; runs that share them build it anew.
  std::string assembled() {
    const std::string_view front_line = templates().lines();
    if (!own_joined_) return assemble_mission(scenery_, front_line, pieces_, plans_, lone_fighters_);
    OwnedScenery scenery;
    scenery.at = static_cast<std::size_t>(scenery_.data() - templates().joined().data());
    scenery.size = scenery_.size();
    scenery_ = {};
    scenery.text = std::move(own_joined_->templates).take_joined();
    return assemble_mission(std::move(scenery), front_line, pieces_, plans_, lone_fighters_);
  }

  // The assembled text with the sides' countries. The joined templates and the scenery
  // are in it now and nothing later reads them: they are the largest texts of a run, so
  // they go before the nationality pass, which may need a second buffer.
  std::string nationalised(std::string assembled) {
    scenery_ = {};
    joined_.reset();  // a batch's or dry run's shared templates stay with the others
    own_joined_.reset();
    return apply_nationality(std::move(assembled), plans_[0].country, plans_[1].country, frame_.first_war());
  }

  // A group, block or point that is not found, or a group cut short, may come from a brace
  // an author dropped or added, or from a template saved as UTF-16; the message says which
  // and where. Only a stop needs this, so the texts are checked then: the texts shared
  // with other runs, or else the files read again, since this run's own location text
  // has been cropped and joined by now.
  GenerationError with_template_faults(const GenerationError& error) const {
    std::string message = error.what();
    const auto faults = shared_texts_ ? template_text_faults(template_paths_, shared_texts_->location,
                                                             shared_texts_->generic)
                                      : template_text_faults_of_files(template_paths_);
    for (const std::string& fault : faults) message += "; " + fault;
    return GenerationError(message);
  }

  // A path built from settings texts, relative ones taken from the working folder.
  std::filesystem::path resolve(std::string_view built_path) const {
    // The system would cut the name at a NUL byte and write somewhere else.
    if (built_path.find('\0') != std::string_view::npos) {
      throw GenerationError("path " + quoted(replace_all(built_path, std::string_view("\0", 1), "\\0")) +
                            " holds a NUL byte");
    }
    return context_.working_folder / native_path(built_path);
  }

  // A wrong il2_path shows before the run, not as a file that cannot be written after it.
  void check_mission_folder() const {
    const RunSettings& run = frame_.settings;
    const std::string fault = mission_folder_fault(std::filesystem::absolute(resolve(run.il2_path)),
                                                   native_path(mission_folder_of(run.game_type)));
    if (!fault.empty()) throw GenerationError("setting \"il2_path\" in section [DEFAULT] " + fault);
  }

  void print_banner() {
    console_ << "\n*** Generating new mission ***\n\n";
    console_ << "Map: " << frame_.settings.mission_map << " (template: " << frame_.settings.template_name << ")\n";
  }

  // The date handed over or set (in the map's section, where it sets one, else in MISSION);
  // "random" draws a day inside one of the map's periods (the configured period's, where
  // a letter is set). A set day outside every period is warned of.
  void take_date(std::string_view date) {
    const MapRecord& map = map_record(frame_.settings.mission_map);
    std::string text = date.empty() ? mission_key_text(settings_, "date") : std::string(date);
    if (text == "random") {
      frame_.date = read_mission_date(random_date(map), "the drawn date");
    } else {
      frame_.date = read_mission_date(std::move(text), date.empty() ? "setting \"date\" in section [" +
                                                                          section_of_mission_key(settings_, "date") + "]"
                                                                    : std::string("the date given"));
      if (!inside_a_period(map, frame_.date.day_number())) {
        console_ << "Warning: the date " << frame_.date.text << " lies outside " << map.battle << ", every period of "
                 << map.name << " (" << period_ranges_text(map) << ")\n";
      }
    }
  }

  std::string random_date(const MapRecord& map) {
    const auto configured = period_of(map, settings_.text(mission_section, "period"));
    const PeriodRange period = configured ? *configured : random_.choice(map.periods, "periods of the map");
    const int days = static_cast<int>(days_between(period.first, period.last));
    std::string drawn = date_text(day_after(period.first, random_.between(0, days)));
    console_ << "Date: " << drawn << " (drawn in period " << period.letter << ", " << period.label << ")\n";
    return drawn;
  }

  // With "aircraft_by_date" on, each side's lists keep the types its country flew on the
  // map that day.
  void keep_aircraft_of_the_date() {
    if (!settings_.writes(mission_section, "aircraft_by_date") && !settings_.writes(default_section, "aircraft_by_date")) {
      return;
    }
    if (!settings_.loose_flag(mission_section, "aircraft_by_date")) return;
    const std::int32_t day = frame_.date.day_number();
    const std::string& map = frame_.settings.mission_map;
    for (SideStart& start : starts_) {
      const std::string key = "country_" + name_of(start.side);
      const Country country =
          country_named(name_of(start.side), frame_.theatre_name, mission_keys_.text(key), "setting " + quoted(key));
      start.map_lists = lists_in_service(start.map_lists, map, start.side, map, country, day, console_);
      // The custom lists serve only a dogfight without history.
      if (frame_.dogfight() && !frame_.settings.historical) {
        start.custom_lists =
            lists_in_service(start.custom_lists, custom_section, start.side, map, country, day, console_);
      }
    }
  }

  // Reads the four template files, or takes them from the texts the runs of a batch or a
  // dry run share.
  void load_templates() {
    const RunSettings& run = frame_.settings;
    const std::string folder = template_folder_text(run.template_path);
    const std::string location = folder + run.template_name;
    const std::string generic = folder + std::string(template_generic);
    template_paths_ = {resolve(location + ".mission"), resolve(location + ".eng"), resolve(generic + ".group"),
                       resolve(generic + ".eng")};
    check_template_folder(folder);
    try {
      if (context_.shared != nullptr) {
        shared_texts_ = context_.shared->template_texts(template_paths_, context_.inputs);
      } else {
        own_texts_ = read_template_texts(template_paths_, context_.inputs);
      }
    } catch (const GenerationError& error) {
      throw GenerationError(std::string(error.what()) + missing_template_hint());
    }
    if (context_.verbosity == Verbosity::verbose) {
      for (const auto* file : {&template_paths_.location, &template_paths_.location_labels, &template_paths_.generic,
                               &template_paths_.generic_labels}) {
        console_ << "Template file: " << full_path_text(*file) << '\n';
      }
    }
  }

  // A missing template folder is named by its setting, as a wrong il2_path is.
  void check_template_folder(std::string_view folder) const {
    // "templates\" is checked as "templates", so that a file of that name is said to be one;
    // a root ("/") stays as it is.
    std::string_view named = without_trailing_separators(folder);
    if (named.empty()) named = folder.empty() ? std::string_view(".") : folder;
    const std::filesystem::path path = std::filesystem::absolute(resolve(named));
    const std::string fault = mission_folder_fault(path, {});
    if (!fault.empty()) throw GenerationError("setting \"template_path\" in section [DEFAULT] " + fault);
  }

  // For a template file that is not there: the settings that name it.
  std::string missing_template_hint() const {
    std::error_code ignored;
    const auto absent = [&](const std::filesystem::path& file) { return !std::filesystem::exists(file, ignored); };
    const RunSettings& run = frame_.settings;
    if (absent(template_paths_.location) || absent(template_paths_.location_labels)) {
      return "; the folder of setting \"template_path\" in section [DEFAULT] holds no such file: setting "
             "\"template\" in section [" + run.mission_map + "] names " + quoted(run.template_name);
    }
    if (absent(template_paths_.generic) || absent(template_paths_.generic_labels)) {
      return "; the folder of setting \"template_path\" in section [DEFAULT] holds no such file";
    }
    return {};
  }

  void resolve_theatre_and_period() {
    const std::string& map_name = frame_.settings.mission_map;
    frame_.theatre_name = settings_.text(map_name, "theatre");
    frame_.theatre = theatre_named(frame_.theatre_name);
    const auto frontlines = settings_.text_table(map_name, "lines");
    // A period with days of its own is taken; "X", or a letter the map lacks, follows the date.
    if (const auto configured = period_of(map_record(map_name), settings_.text(mission_section, "period"))) {
      frame_.period = std::string(configured->letter);
    } else {
      const auto letter = frontlines.find(frame_.date.month_text());
      if (letter == frontlines.end()) {
        throw GenerationError("setting \"lines\" in section [" + map_name + "] has no period letter for month " +
                              quoted(frame_.date.month_text()) + " of the date " + quoted(frame_.date.text));
      }
      frame_.period = letter->second;
    }
    console_ << "Theatre: " << frame_.theatre_name << '\n';
    console_ << "Period: " << frame_.period << '\n';
    console_ << "Game type: " << name_of(frame_.settings.game_type) << '\n';
  }

  // The joined templates of the period. Runs that share their inputs share these too: they
  // are made once for each location and period, and no run changes them.
  void join_templates() {
    if (context_.shared == nullptr) {
      own_joined_ = std::make_shared<JoinedTemplates>(joined_from(std::move(own_texts_.location), own_texts_, console_));
      pieces_.labels = std::move(own_joined_->labels);
      joined_ = own_joined_;
      // The separate templates are not needed past this point; they can be large.
      release(own_texts_.location_labels);
      release(own_texts_.generic);
      release(own_texts_.generic_labels);
      return;
    }
    const std::string key =
        template_paths_.location.string() + '\0' + template_paths_.generic.string() + '\0' + frame_.period;
    joined_ = context_.shared->joined(key, [&] {
      std::ostringstream progress;
      try {
        JoinedTemplates joined = joined_from(shared_texts_->location, *shared_texts_, progress);
        joined.progress = std::move(progress).str();
        return joined;
      } catch (const GenerationError&) {
        console_ << progress.str();
        throw;
      }
    });
    console_ << joined_->progress;
    pieces_.labels = joined_->labels;
  }

  // Cuts the period's front-line, helper and transport groups from the location template,
  // then crops it and joins the generic template to it.
  JoinedTemplates joined_from(std::string location, const TemplateTexts& texts, std::ostream& progress) const {
    const std::string where = "the location template " + quoted(frame_.settings.template_name);
    std::string lines = require_group(location, "Lines_" + frame_.period, where);
    std::string helpers = require_group(location, "Helpers_" + frame_.period, where);
    std::string transports = require_group(location, "Transports_" + frame_.period, where);
    auto merged = merge_templates(std::move(location), texts.location_labels, texts.generic, texts.generic_labels,
                                  lines, progress, give_back_unused_pages);
    return {Templates(std::move(merged.mission), std::move(helpers), std::move(lines), std::move(transports)),
            std::move(merged.labels), {}};
  }

  const Templates& templates() const { return joined_->templates; }

  void compose_options() {
    std::optional<ConfiguredWeather> configured;
    if (settings_.text(mission_section, "weather") != "0") {
      configured.emplace();
      configured->mission_time = mission_time_names()[settings_.choice(mission_section, "mission_time",
                                                                       mission_time_names())];
      configured->wind_speed =
          MISSION_WIND[settings_.choice(mission_section, "mission_wind", choice_names(MISSION_WIND))].value;
      configured->cloud_type =
          MISSION_CLOUD[settings_.choice(mission_section, "mission_cloud", choice_names(MISSION_CLOUD))].type;
      configured->rain = configured->cloud_type == CloudType::overcast && settings_.loose_flag(mission_section, "mission_rain");
    }
    if (!configured) print_random_weather_line();
    options_ = missiongen::compose_options(templates().joined(), frame_.date, frame_.settings.mission_map,
                                           frame_.settings.game_type, configured, random_);
    pieces_.mission_options = options_.mission_options;
  }

  // The keys of the configured weather are not read with weather 0: said, so that a
  // "mission_time = dawn" beside it is no surprise.
  void print_random_weather_line() {
    std::string configured_time;
    try {
      configured_time = " (" + quoted(settings_.text(mission_section, "mission_time")) + ")";
    } catch (const GenerationError&) {
      // Absent or unreadable: never read with random weather.
    }
    console_ << "Weather: drawn at random, as weather = 0 asks; any other value takes mission_time"
             << configured_time << ", mission_wind, mission_cloud and mission_rain\n";
  }

  // The Options block naming the plane the player flies, which a single mission needs.
  std::string with_player_seat(std::string_view options) const {
    const std::array<std::string_view, 4> flights{plans_[0].started.flights.lead, plans_[0].started.flights.escort,
                                                  plans_[1].started.flights.lead, plans_[1].started.flights.escort};
    return with_player_config(options, player_plane_script(flights));
  }

  // Each side's pass, the first side's before the second's; the second aims at the
  // first one's main location.
  void run_side_loop(const ScenarioChoice& scenarios) {
    const SidePassInputs inputs{frame_, templates(), options_, played_};
    std::optional<Position> first_main_location;
    for (const Side side : {order_.first, order_.second}) {
      const SideSettings settings{starts_[index_of(side)], scenarios.sides[index_of(side)]};
      plans_[index_of(side)] =
          run_side_pass(services_, inputs, target_types_, settings, first_main_location, pieces_);
      first_main_location = plans_[index_of(side)].main_location();
    }
  }

  // A configured flight size the template's flight cannot hold is cut to the planes it
  // has; one below 0 removes every plane, yet keeps the flight's group. Both are said, and
  // the run goes on.
  void warn_of_cut_flights() {
    for (const SidePlan& plan : plans_) {
      if (plan.settings.random_config()) continue;  // the sizes were drawn
      const StartedFlights& started = plan.started;
      const Scenario scenario = plan.settings.scenario();
      const std::string lead_key = (scenario == Scenario::patrol             ? "escort_count_"
                                    : scenario == Scenario::dogfight_bombing ? "ai_bomber_count_"
                                                                             : "bomber_count_") +
                                   plan.name();
      warn_of_cut_flight(lead_key, started.sizes.lead, started.flights.lead, "Blue ");
      // A dogfight has no escort flight: the setting makes nothing there.
      if (!frame_.dogfight()) warn_of_cut_flight("fighter_count_" + plan.name(), started.sizes.escort,
                                                 started.flights.escort, "Red ");
    }
  }

  void warn_of_cut_flight(const std::string& key, int configured, std::string_view flight, std::string_view prefix) {
    const std::string setting = "setting " + quoted(key) + " in section [MISSION]: " + std::to_string(configured);
    if (configured < 0) {
      warnings() << "Warning: " << setting << " is below 0; the flight keeps none of its planes (the setting takes "
                 << "a number from 0)\n";
      return;
    }
    const auto kept = static_cast<int>(count_occurrences(flight, prefix));
    if (kept >= configured) return;
    warnings() << "Warning: " << setting << " is more than the " << kept << " planes the template's flight holds; "
               << "the mission has " << kept << " (the setting takes 0 to " << kept << ")\n";
  }

  void cut_fixed_groups() {
    // The scenery is the bulk of the joined templates: the assembly takes it from there
    // uncopied.
    scenery_ = templates().group_inside("Static");
    pieces_.mission_logic = templates().group("Logic");
    if (!frame_.dogfight()) pieces_.mission_airfields = templates().group("Airfields");
  }

  std::filesystem::path output_file(std::string_view extension) const {
    const std::string name = frame_.settings.mission_name + std::string(extension);
    if (context_.output_folder) return *context_.output_folder / native_path(name);
    return resolve(frame_.settings.mission_path + name);
  }

  // Takes the mission text, which is encoded in its own buffer: on a large template it is
  // the largest text of the run.
  void write_output(std::string mission, RunResult& result) {
    result.mission_file = output_file(".mission");
    result.labels_file = output_file(".eng");
    const std::string labels_bytes = encode_labels(pieces_.labels);
    result.labels_bytes = labels_bytes.size();
    if (!context_.write_output) {
      // Nothing goes to disk: the size is counted, and the check reads either line end,
      // so the text is not encoded.
      result.mission_bytes = mission.size() + static_cast<std::size_t>(std::count(mission.begin(), mission.end(), '\n'));
      if (context_.check_unwritten) {
        result.unwritten_check = check_mission(mission, utf8_text(result.mission_file.filename()), labels_bytes,
                                               utf8_text(result.labels_file.filename()), context_.after_generation.thresholds);
      }
      return;
    }
    const std::string mission_bytes = encode_mission_in_place(std::move(mission));
    result.mission_bytes = mission_bytes.size();
    if (context_.before_writing) context_.before_writing();
    result.left_behind =
        write_output_files({{result.mission_file, mission_bytes}, {result.labels_file, labels_bytes}},
                           output_lock_wait, context_.leftovers);
    if (context_.after_writing) context_.after_writing();
    if (context_.written_files != nullptr) {
      context_.written_files->add(result.mission_file);
      context_.written_files->add(result.labels_file);
    }
    for (const std::string& left : result.left_behind) warnings() << "Warning: " << left << '\n';
    AfterGeneration after = context_.after_generation;
    after.played = played_;  // the pictures are those of the sides played
    CheckReport check;
    try {
      AfterGenerationResult checked =
          after_generation(result.mission_file, mission_bytes, result.labels_file, labels_bytes, after,
                           {console_, warnings()}, context_.written_files);
      check = std::move(checked.check);
      result.picture_files = std::move(checked.pictures_written);
    } catch (const GenerationError& error) {
      // Only the picture or its page is not written: the mission is in place, and the
      // check, printed before the picture, is taken again for the result.
      result.unwritten.push_back(error.what());
      check = check_mission(mission_bytes, utf8_text(result.mission_file.filename()), labels_bytes,
                            utf8_text(result.labels_file.filename()), context_.after_generation.thresholds);
    }
    result.summary = check.summary;
    const std::size_t problems = check.problems.size();
    const std::size_t map_warnings = context_.after_generation.strict_map ? check.map_warnings : 0;
    if (problems + map_warnings > 0 && context_.after_generation.strict) {
      throw GenerationError("the check found " + std::to_string(problems) + " problem" + (problems == 1 ? "" : "s") +
                            (map_warnings > 0 ? " and " + std::to_string(map_warnings) + " map warning" +
                                                    (map_warnings == 1 ? "" : "s")
                                              : std::string()) +
                            " in the mission written to " + quoted(utf8_text(result.mission_file)));
    }
  }

  void run_post_steps() {
    PostSteps steps;
    steps.converter_folder = std::filesystem::absolute(resolve(frame_.settings.il2_path + "\\bin\\resaver"));
    steps.data_folder = std::filesystem::absolute(resolve(frame_.settings.il2_path + "\\data"));
    steps.mission_file = std::filesystem::absolute(output_file(".mission"));
    steps.run_converter = frame_.settings.msbin;
    steps.remove_mission_file = frame_.settings.no_mission;
    run_post_steps_of(steps, {console_, warnings()}, context_.written_files);
  }

  // A warning or note goes out after every progress line before it, wherever each is shown.
  std::ostream& warnings() const {
    console_.flush();
    return warnings_;
  }

  const RunContext& context_;
  std::ostream& console_;
  std::ostream& warnings_;
  RandomSource& random_;
  Settings settings_;
  MissionSection mission_keys_;
  const PlaneIndex plane_index_;  // display name -> plane id, built once before the banner
  StageServices services_;
  // The run's values, each made by one step.
  MissionFrame frame_;
  TemplatePaths template_paths_;
  TemplateTexts own_texts_;                            // as read by this run, when it shares none
  std::shared_ptr<const TemplateTexts> shared_texts_;  // those of the runs it shares its inputs with
  std::shared_ptr<const JoinedTemplates> joined_;
  std::shared_ptr<JoinedTemplates> own_joined_;  // joined_ when this run made them alone
  std::string_view scenery_;  // the "Static" group inside joined_; valid while it lives
  std::vector<TargetType> target_types_;  // the map's, shortened by configured targets
  OptionsResult options_{};
  MissionPieces pieces_;
  PlayedSides played_ = PlayedSides::both;
  SideOrder order_;
  std::array<SideStart, 2> starts_;          // allied, axis
  std::array<SidePlan, 2> plans_;            // allied, axis
  std::array<std::string, 2> lone_fighters_;  // allied, axis
};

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

RunResult generate_mission(const RunContext& context, std::string_view date) {
  if (context.random == nullptr || context.console == nullptr || context.clock == nullptr) {
    throw GenerationError("a run needs a random source, a clock and a console");
  }
  const auto settings_file =
      context.settings_file.empty() ? context.working_folder / "config.ini" : context.settings_file;
  Settings settings = settings_of(context, settings_file);
  if (context.verbosity == Verbosity::verbose) {
    *context.console << "Settings file: " << full_path_text(settings_file) << '\n';
  }
  // Slips the file would otherwise pass in silence: warnings, which change nothing.
  std::ostream& warnings = context.warnings != nullptr ? *context.warnings : *context.console;
  context.console->flush();
  if (context.warn_of_settings) print_settings_warnings(settings_warnings(settings), warnings);
  for (const SettingOverride& change : context.overrides) settings.replace(change.section, change.key, change.value);
  return MissionRun(context, std::move(settings)).run(date);
}

void generate_embedded_mission(std::string_view date) {
  RandomSource random = RandomSource::from_platform();
  RunContext context;
  context.random = &random;
  (void)generate_mission(context, date);
}

}  // namespace missiongen
