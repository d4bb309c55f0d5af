/*
 * Serves the settings page over HTTP on the loopback address and turns its /api/ requests into
 * calls on the settings service and the generation jobs. The constructor makes the token and
 * registers the routes; a pre-routing handler runs ahead of them and turns away a wrong Host or a
 * missing token. The /api/ handlers run inside wrappers that parse the body and turn exceptions
 * into JSON errors. bind() has to come before listen(), because it sets the port that the Host
 * check and address() use. The handlers hold references into Parts and to the PageServer itself,
 * so both must outlive the listening.
 */
#include "serve/page_server.h"

#include <httplib.h>

#include <charconv>
#include <random>

#include "base/generation_error.h"
#include "files/text_files.h"
#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "mission_text/text_encoding.h"
#include "platform/platform.h"
#include "platform/platform_files.h"
#include "review/briefing_page.h"
#include "review/map_picture.h"
#include "serve/generation_jobs.h"
#include "serve/settings_service.h"
#include "serve/web_files.h"

namespace missiongen {

using nlohmann::json;

namespace {

constexpr std::string_view loopback = "127.0.0.1";
constexpr const char* json_type = "application/json";

// An extension outside this list is sent as plain bytes, so a new kind of page file needs its own
// line here for a browser to show it.
std::string content_type(std::string_view name) {
  if (name.ends_with(".html")) return "text/html; charset=utf-8";
  if (name.ends_with(".css")) return "text/css; charset=utf-8";
  if (name.ends_with(".js")) return "text/javascript; charset=utf-8";
  if (name.ends_with(".svg")) return "image/svg+xml";
  if (name.ends_with(".png")) return "image/png";
  return "application/octet-stream";
}

// Bytes that are not UTF-8 are replaced, because dump() would otherwise throw on them. That
// matters for refuse(), which is called with exception texts inside the catch blocks of `guarded`,
// where a second exception would escape the wrapper.
void answer(httplib::Response& response, int status, const json& body) {
  response.status = status;
  response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), json_type);
}

void refuse(httplib::Response& response, int status, const std::string& why) { answer(response, status, {{"error", why}}); }

// The JSON body of a request; none when it is not JSON.
std::optional<json> body_of(const httplib::Request& request) {
  // An empty body counts as {}, so a POST without one still reaches its handler. The last argument
  // makes parse() return a discarded value for bad JSON instead of throwing.
  const json body = json::parse(request.body.empty() ? std::string("{}") : request.body, nullptr, false);
  if (body.is_discarded()) return std::nullopt;
  return body;
}

// Compares without stopping at the first difference, so the time says nothing of the token.
bool same_token(std::string_view given, std::string_view token) {
  // The early return tells only that the length is wrong, and the length is fixed at the 32 digits
  // that make_token() writes.
  if (given.size() != token.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < token.size(); ++i) difference |= static_cast<unsigned char>(given[i] ^ token[i]);
  return difference == 0;
}

// The whole text must be one number that fits an int: "12" gives 12, while "12x", an empty text
// and 99999999999 give none. The routes match digits of any length, so overflow is a case that
// does reach this.
std::optional<int> number_in(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The file's bytes, or none when it is not there any more.
std::optional<std::string> bytes_of(const std::filesystem::path& file) {
  // An unread file and a read error give the same result, so callers need a single test for both.
  FileBytes read = read_regular_file(file, template_limit.bytes);
  if (!read.read() || read.error) return std::nullopt;
  return std::move(read.bytes);
}

}  // namespace

std::string make_token() {
  std::random_device device;
  std::string token;
  constexpr std::string_view digits = "0123456789abcdef";
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t word = device();
    // Takes four bits at a time from the top, so a word yields eight digits: 0x1A2B3C4D adds
    // "1a2b3c4d". Leading zeros are kept, which holds the token at 32 digits.
    for (int shift = 28; shift >= 0; shift -= 4) token += digits[(word >> shift) & 0xF];
  }
  return token;
}

struct PageServer::Parts {
  // Without a settings file on the command line this falls back to config.ini, the same path
  // serve_command() reads before it makes the server.
  explicit Parts(const CommandLine& line)
      : settings(line.config ? *line.config : std::filesystem::path("config.ini")), jobs(line) {}
  httplib::Server server;
  SettingsService settings;
  GenerationJobs jobs;
};

PageServer::PageServer(const CommandLine& line) : parts_(std::make_unique<Parts>(line)), token_(make_token()) {
  httplib::Server& server = parts_->server;

  // Every request: the Host must be this address and port (no rebinding of a name onto
  // it), and the interface needs the token.
  server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    // port_ is read through `this` at request time, because bind() sets it after the handler was
    // registered. The comparison is exact: with port 8080, a Host of "localhost:8080" is refused.
    if (request.get_header_value("Host") != std::string(loopback) + ":" + std::to_string(port_)) {
      refuse(response, 403, "this server answers only requests for " + std::string(loopback) + ":" + std::to_string(port_));
      return httplib::Server::HandlerResponse::Handled;
    }
    if (request.path.starts_with("/api/")) {
      // The header wins when it is present, so a wrong header is not rescued by a right ?token=.
      const std::string given = request.has_header("X-Missiongen-Token") ? request.get_header_value("X-Missiongen-Token")
                                                                           : request.get_param_value("token");
      // Links carry the token only for reading; what changes a file must send the header.
      const bool reading = request.method == "GET" || request.method == "HEAD";
      // A POST with the right ?token= but no header still gets 403. With neither, `given` is empty
      // and fails on its length.
      if (!same_token(given, token_) || (!reading && !request.has_header("X-Missiongen-Token"))) {
        refuse(response, 403, "the request lacks the page's token");
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    // Unhandled passes the request on to the routes. The page's own files get here without a
    // token, since their paths lie outside /api/.
    return httplib::Server::HandlerResponse::Unhandled;
  });

  server.Get("/", [](const httplib::Request&, httplib::Response& response) {
    for (const WebFile& file : web_files()) {
      if (file.name == "index.html") response.set_content(std::string(file.bytes), content_type(file.name));
    }
  });
  // The pattern takes lower-case letters and underscores around one dot, so a page file with a
  // digit, a hyphen or a second dot in its name would not be reached. "/" has no name to match and
  // needs the route above.
  server.Get(R"(/([a-z_]+\.[a-z]+))", [](const httplib::Request& request, httplib::Response& response) {
    for (const WebFile& file : web_files()) {
      if (file.name == request.matches[1].str()) {
        response.set_content(std::string(file.bytes), content_type(file.name));
        return;
      }
    }
    refuse(response, 404, "no such page file");
  });

  // The handler is captured by value, since the returned wrapper is called long after the
  // constructor has ended. The two statuses let the page tell a refusal by the generator's own
  // rules (422) from other failures (500).
  const auto guarded = [](auto handler) {
    return [handler](const httplib::Request& request, httplib::Response& response) {
      try {
        handler(request, response);
      } catch (const GenerationError& error) {
        refuse(response, 422, error.what());
      } catch (const std::exception& error) {
        refuse(response, 500, error.what());
      }
    };
  };
  // Parsing happens inside `guarded` too. JSON that is not an object, such as [] or 5, is refused
  // here, so handlers can look up keys without checking the type first.
  const auto with_body = [guarded](auto handler) {
    return guarded([handler](const httplib::Request& request, httplib::Response& response) {
      const auto body = body_of(request);
      if (!body || !body->is_object()) return refuse(response, 400, "the request body is not a JSON object");
      handler(*body, response);
    });
  };

  SettingsService& settings = parts_->settings;
  GenerationJobs& jobs = parts_->jobs;
  server.Get("/api/settings", guarded([&settings](const httplib::Request&, httplib::Response& response) {
               const PageReply reply = settings.read();
               answer(response, reply.status, reply.body);
             }));
  server.Post("/api/check", with_body([&settings](const json& body, httplib::Response& response) {
                const PageReply reply = settings.check(body);
                answer(response, reply.status, reply.body);
              }));
  server.Post("/api/save", with_body([&settings](const json& body, httplib::Response& response) {
                const PageReply reply = settings.save(body);
                answer(response, reply.status, reply.body);
              }));
  // Makes the handler for one kind of run. `kind` is captured by value because the handler
  // outlives this call. The reply carries just the job number; the page then fetches the lines
  // from /api/jobs/.
  const auto start = [&jobs, with_body](GenerationJobs::Kind kind) {
    return with_body([&jobs, kind](const json& body, httplib::Response& response) {
      const GenerationJobs::Started started = jobs.start(kind, body);
      if (started.status != 200) return refuse(response, started.status, started.refusal);
      answer(response, 200, {{"job", started.job}});
    });
  };
  server.Post("/api/generate", start(GenerationJobs::Kind::generate));
  server.Post("/api/batch", start(GenerationJobs::Kind::batch));
  server.Post("/api/dry-run", start(GenerationJobs::Kind::dry_run));
  server.Get(R"(/api/jobs/(\d+))", guarded([&jobs](const httplib::Request& request, httplib::Response& response) {
               const auto id = number_in(request.matches[1].str());
               // Without ?from= the lines start at 0; a `from` that is not a number gives none and
               // ends in 400. Negative values must be refused before the cast below, which would
               // turn -1 into a huge index.
               const auto from = request.has_param("from") ? number_in(request.get_param_value("from")) : 0;
               if (!id || !from || *from < 0) return refuse(response, 400, "not a job number and line");
               const json job = jobs.job(*id, static_cast<std::size_t>(*from));
               if (job.is_null()) return refuse(response, 404, "no such job");
               answer(response, 200, job);
             }));
  server.Get("/api/missions", guarded([&jobs](const httplib::Request&, httplib::Response& response) {
               answer(response, 200, jobs.missions());
             }));
  // A made mission's files, by its number and the file's kind only.
  server.Get(R"(/api/missions/(\d+)/(mission|eng|briefing-allied|briefing-axis))",
             guarded([&jobs](const httplib::Request& request, httplib::Response& response) {
               // A number too large for an int gives no id and ends in the same 404 as an unknown
               // mission.
               const auto id = number_in(request.matches[1].str());
               const auto mission = id ? jobs.mission(*id) : std::nullopt;
               if (!mission) return refuse(response, 404, "no such mission");
               const std::string kind = request.matches[2].str();
               const auto mission_bytes = bytes_of(mission->mission_file);
               if (kind == "eng" || kind == "mission") {
                 const auto& file = kind == "eng" ? mission->labels_file : mission->mission_file;
                 const auto bytes = kind == "eng" ? bytes_of(file) : mission_bytes;
                 if (!bytes) return refuse(response, 404, utf8_text(file.filename()) + " is no longer there");
                 response.set_header("Content-Disposition",
                                     "attachment; filename=\"" + utf8_text(file.filename()) + "\"");
                 response.set_content(*bytes, "application/octet-stream");
                 return;
               }
               if (!mission_bytes) {
                 return refuse(response, 404, utf8_text(mission->mission_file.filename()) + " is no longer there");
               }
               // The labels are optional here: without their file the briefing is drawn with a
               // null table, while a missing mission file has already ended in 404.
               const auto labels_bytes = bytes_of(mission->labels_file);
               const std::string name = utf8_text(mission->mission_file.stem());
               const MissionTree tree = read_mission_in_place(*mission_bytes, utf8_text(mission->mission_file.filename()));
               std::optional<LabelTable> labels;
               if (labels_bytes) labels = read_label_table(decode_labels(*labels_bytes, name + ".eng"), name + ".eng");
               PictureOptions options;
               // The route admits four kinds and two have returned above, so what is not the axis
               // briefing is the allied one.
               options.side = kind == "briefing-axis" ? PictureSide::axis : PictureSide::allied;
               options.mission_name = name;
               const MapPicture picture = draw_map_picture(tree, labels ? &*labels : nullptr, options);
               response.set_content(briefing_page_html(tree, labels ? &*labels : nullptr, {picture}, name),
                                    "text/html; charset=utf-8");
             }));
}

// The server stops before the wait, so that new connections cannot start another run meanwhile. A
// run still going holds up the destructor until it ends, because it uses the jobs object in Parts.
PageServer::~PageServer() {
  stop();
  parts_->jobs.wait();
}

bool PageServer::bind(int port) {
  if (port == 0) {
    // The system picks the port; a failed bind gives a negative number, which the test below turns
    // into false.
    port_ = parts_->server.bind_to_any_port(std::string(loopback));
    return port_ > 0;
  }
  // The library lets several servers share a port on some systems; one that answers there
  // already, whatever it is, keeps it.
  httplib::Client probe(std::string(loopback), port);
  // These limits keep a program that holds the port but stays silent from stalling the start for
  // long.
  probe.set_connection_timeout(2, 0);
  probe.set_read_timeout(2, 0);
  // Only a failed connection lets the bind go ahead. An HTTP answer of any status, or a read that
  // times out, means that something already holds the port.
  if (probe.Get("/").error() != httplib::Error::Connection) return false;
  port_ = port;
  return parts_->server.bind_to_port(std::string(loopback), port);
}

// Blocks the calling thread, so stop() has to come from another thread or from a handler.
void PageServer::listen() { parts_->server.listen_after_bind(); }

// Does nothing unless the server is listening, which lets the destructor call it even when bind()
// failed.
void PageServer::stop() {
  if (parts_->server.is_running()) parts_->server.stop();
}

// port_ is 0 until bind() has run, so the address is of use only after that.
std::string PageServer::address() const {
  return "http://" + std::string(loopback) + ":" + std::to_string(port_) + "/?token=" + token_;
}

}  // namespace missiongen
