#include "serve/page_server.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <fstream>
#include <mutex>
#include <random>

#include "base/generation_error.h"
#include "files/text_files.h"
#include "mission_model/label_table.h"
#include "mission_model/mission_tree.h"
#include "mission_text/text_encoding.h"
#include "platform/platform.h"
#include "pipeline/after_generation.h"
#include "platform/platform_files.h"
#include "review/map_picture.h"
#include "serve/front_preview.h"
#include "serve/generation_jobs.h"
#include "serve/guarded_http_server.h"
#include "serve/request_json.h"
#include "serve/settings_service.h"
#include "serve/web_files.h"

namespace missiongen {

using nlohmann::json;

namespace {

constexpr std::string_view loopback = "127.0.0.1";
constexpr const char* json_type = "application/json";
// A download's size cap, far above any mission the program makes.
constexpr std::uintmax_t download_limit = std::uintmax_t{16} << 30;
// How long the address opened in the browser works, once.
constexpr auto opening_time = std::chrono::minutes(2);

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

// A made file for download, sent from the disk a part at a time, so that a large mission
// costs the server one part's memory. False when it is not a regular file any more.
bool send_file(const std::filesystem::path& file, httplib::Response& response) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > download_limit) return false;
  auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
  if (!*stream) return false;
  response.set_header("Content-Disposition", "attachment; filename=\"" + utf8_text(file.filename()) + "\"");
  response.set_content_provider(
      static_cast<std::size_t>(size), "application/octet-stream",
      [stream](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        std::array<char, 64 * 1024> part;
        stream->seekg(static_cast<std::streamoff>(offset));
        stream->read(part.data(), static_cast<std::streamsize>(std::min(length, part.size())));
        const auto got = static_cast<std::size_t>(stream->gcount());
        // A file cut short while it is sent ends the answer rather than padding it.
        if (got == 0) return false;
        sink.write(part.data(), got);
        return true;
      });
  return true;
}

// A made mission's file: the copy the server kept, or the file on disk while it is as its
// run left it. False when it is neither (or the file went while being opened).
bool send_made_file(const MadeFileAnswer& file, httplib::Response& response) {
  if (file.bytes) {
    response.set_header("Content-Disposition", "attachment; filename=\"" + file.file_name + "\"");
    // The kept copy stays alive while it is sent.
    const std::shared_ptr<const std::string> bytes = file.bytes;
    response.set_content_provider(bytes->size(), "application/octet-stream",
                                  [bytes](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                    sink.write(bytes->data() + offset, std::min(length, bytes->size() - offset));
                                    return true;
                                  });
    return true;
  }
  return file.state == MadeFileState::on_disk && send_file(file.path, response);
}

// Why a made file cannot be had: 410 when another mission, or something else, wrote over it.
void refuse_made_file(const MadeFileAnswer& file, httplib::Response& response) {
  const bool written_over = file.state == MadeFileState::replaced || file.state == MadeFileState::changed;
  refuse(response, written_over ? 410 : 404,
         file.refusal.empty() ? file.file_name + " is no longer there" : file.refusal);
}

// The made file's bytes for a briefing page: the kept copy itself, or the file read.
std::shared_ptr<const std::string> bytes_of_made_file(const MadeFileAnswer& file) {
  if (file.bytes) return file.bytes;
  if (file.state != MadeFileState::on_disk) return nullptr;
  std::optional<std::string> read = bytes_of(file.path);
  return read ? std::make_shared<const std::string>(std::move(*read)) : nullptr;
}

// The text of an answer the library makes itself, which has no body.
std::string refusal_for(int status) {
  switch (status) {
    case 400: return "the request is malformed";
    case 404: return "no such page or request";
    case 413: return "the request body is larger than " + std::to_string(ConnectionLimits{}.body_bytes >> 20) + " MiB";
    default: return "the request cannot be answered (" + std::to_string(status) + ")";
  }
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
  explicit Parts(const GenerateCommand& line)
      : settings(line.config ? *line.config : std::filesystem::path("config.ini")), jobs(line) {}
  GuardedHttpServer server;
  SettingsService settings;
  GenerationJobs jobs;
  // The address opened in the browser: it works once, soon, and leads to the page's
  // address with the token, which thus never appears on a command line.
  std::mutex opening_mutex;
  std::string opening_code = make_token();
  std::chrono::steady_clock::time_point opening_made = std::chrono::steady_clock::now();
  bool opening_used = false;
};

PageServer::PageServer(const GenerateCommand& line) : parts_(std::make_unique<Parts>(line)), token_(make_token()) {
  httplib::Server& server = parts_->server;
  // The page's largest request, a save of every field, is a few kilobytes.
  server.set_payload_max_length(parts_->server.limits().body_bytes);
  // Answers the library makes itself (413 for a large body, 404) say why, as the others do.
  server.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        if (response.status == 413) {
          // The body is left unread, or read only in part.
          response.set_header("Connection", "close");
          GuardedHttpServer::close_after_answer();
        }
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        refuse(response, response.status, refusal_for(response.status));
        return httplib::Server::HandlerResponse::Handled;
      }));

  // Every request: the Host must be this address and port (no rebinding of a name onto
  // it), and the interface needs the token.
  server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    // The library holds the size of a body sent in chunks to no limit; the page never
    // sends one so.
    if (request.has_header("Transfer-Encoding")) {
      refuse(response, 411, "a request body must be sent with its length (Content-Length), not in chunks");
      response.set_header("Connection", "close");
      GuardedHttpServer::close_after_answer();
      return httplib::Server::HandlerResponse::Handled;
    }
    if (request.get_header_value("Host") != std::string(loopback) + ":" + std::to_string(port_)) {
      refuse(response, 403, "this server answers only requests for " + std::string(loopback) + ":" + std::to_string(port_));
      return httplib::Server::HandlerResponse::Handled;
    }
    if (request.path.starts_with("/api/")) {
      const std::string given = request.has_header("X-Missiongen-Token") ? request.get_header_value("X-Missiongen-Token")
                                                                           : request.get_param_value("token");
      // Links carry the token only for reading; what changes a file must send the header.
      const bool reading = request.method == "GET" || request.method == "HEAD";
      if (!same_token(given, token_) || (!reading && !request.has_header("X-Missiongen-Token"))) {
        // Said so that a player knows what to do: the page was opened without its
        // address, or from a server that has stopped since.
        refuse(response, 403,
               given.empty() ? "the request lacks the page's token: open the page from the address that "
                               "\"missiongen serve\" printed (it ends in ?token=...)"
                             : "the page's token is not this server's (the server was started again since the "
                               "page was opened): open the page again from the address that \"missiongen "
                               "serve\" printed, or start \"missiongen serve\" again");
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  // The address the browser is started with: once, within a short time, it leads to the
  // page with the token. A second use is refused with a warning: the first may have been
  // someone else's, who read the address on the browser's command line.
  server.Get("/open/([0-9a-f]{32})", [this](const httplib::Request& request, httplib::Response& response) {
    Parts& parts = *parts_;
    std::lock_guard lock(parts.opening_mutex);
    if (!same_token(request.matches[1].str(), parts.opening_code)) {
      return refuse(response, 403, "this is no address of the page: open the address the console shows");
    }
    if (parts.opening_used) {
      return refuse(response, 403,
                    "this address has opened the page already, and works once; if that was not in your browser, "
                    "someone else has the page: stop the server and start it again");
    }
    if (std::chrono::steady_clock::now() - parts.opening_made >= opening_time) {
      return refuse(response, 403,
                    "this address opens the page only in the first two minutes: open the address the console shows");
    }
    parts.opening_used = true;
    response.set_header("Cache-Control", "no-store");
    response.set_header("Referrer-Policy", "no-referrer");
    response.set_redirect("/?token=" + token_, 303);
  });
  server.Get("/", [](const httplib::Request&, httplib::Response& response) {
    for (const WebFile& file : web_files()) {
      if (file.name == "index.html") response.set_content(std::string(file.bytes), content_type(file.name));
    }
  });
  server.Get(R"(/([a-z_]+\.[a-z]+))", [](const httplib::Request& request, httplib::Response& response) {
    for (const WebFile& file : web_files()) {
      if (file.name == request.matches[1].str()) {
        response.set_content(std::string(file.bytes), content_type(file.name));
        return;
      }
    }
    refuse(response, 404, "no such page file");
  });

  const auto guarded = [](auto handler) {
    return [handler](const httplib::Request& request, httplib::Response& response) {
      try {
        handler(request, response);
      } catch (const GenerationError& error) {  // a request's top: a stop in its handler (a save) is its answer
        refuse(response, 422, error.what());
      } catch (const nlohmann::json::exception&) {
        // Every value is checked where it is read; this is the net under those checks.
        refuse(response, 400, "a value of the request has the wrong type");
      } catch (const std::exception& error) {
        refuse(response, 500, error.what());
      }
    };
  };
  const auto with_body = [guarded](auto handler) {
    return guarded([handler](const httplib::Request& request, httplib::Response& response) {
      const RequestJson body = read_request_json(request.body);
      if (!body.value) return refuse(response, 400, body.refusal);
      if (!body.value->is_object()) return refuse(response, 400, "the request body is not a JSON object");
      handler(*body.value, response);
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
               const auto from = request.has_param("from") ? number_in(request.get_param_value("from")) : 0;
               if (!from || *from < 0) return refuse(response, 400, "\"from\" is not a line number");
               const json job = id ? jobs.job(*id, static_cast<std::size_t>(*from)) : json();
               if (job.is_null()) return refuse(response, 404, "no such job");
               answer(response, 200, job);
             }));
  server.Post(R"(/api/jobs/(\d+)/cancel)",
              guarded([&jobs](const httplib::Request& request, httplib::Response& response) {
                const auto id = number_in(request.matches[1].str());
                const GenerationJobs::Cancelled cancelled = id ? jobs.cancel(*id) : GenerationJobs::Cancelled::unknown;
                if (cancelled == GenerationJobs::Cancelled::unknown) return refuse(response, 404, "no such job");
                if (cancelled == GenerationJobs::Cancelled::ended) {
                  return refuse(response, 409, "the run has ended already");
                }
                answer(response, 200, {{"job", *id}, {"cancelling", true}});
              }));
  // The map and front line the fields choose, drawn small for the page's preview.
  server.Get("/api/front-preview", guarded([](const httplib::Request& request, httplib::Response& response) {
               const auto picture = front_preview_svg(request.get_param_value("map"), request.get_param_value("period"),
                                                      request.get_param_value("date"));
               if (!picture) return refuse(response, 404, "no map facts for that map");
               response.set_content(*picture, "image/svg+xml");
             }));
  // A batch's rotation list and statistics, by the job's number.
  server.Get(R"(/api/jobs/(\d+)/(rotation|statistics))",
             guarded([&jobs](const httplib::Request& request, httplib::Response& response) {
               const auto id = number_in(request.matches[1].str());
               const auto file = id ? jobs.batch_file(*id, request.matches[2].str()) : std::nullopt;
               if (!file) return refuse(response, 404, "the job wrote no such file");
               if (!send_file(*file, response)) refuse(response, 404, utf8_text(file->filename()) + " is no longer there");
             }));
  server.Get("/api/missions", guarded([&jobs](const httplib::Request&, httplib::Response& response) {
               answer(response, 200, jobs.missions());
             }));
  // A made mission's files, by its number and the file's kind only.
  server.Get(R"(/api/missions/(\d+)/(mission|eng|briefing-allied|briefing-axis))",
             guarded([&jobs](const httplib::Request& request, httplib::Response& response) {
               const auto id = number_in(request.matches[1].str());
               const auto mission_file = id ? jobs.made_file(*id, GenerationJobs::FileKind::mission) : std::nullopt;
               if (!mission_file) return refuse(response, 404, "no such mission");
               const std::string kind = request.matches[2].str();
               if (kind == "eng" || kind == "mission") {
                 const MadeFileAnswer file =
                     kind == "eng" ? *jobs.made_file(*id, GenerationJobs::FileKind::labels) : *mission_file;
                 if (!send_made_file(file, response)) refuse_made_file(file, response);
                 return;
               }
               const auto mission_bytes = bytes_of_made_file(*mission_file);
               if (!mission_bytes) return refuse_made_file(*mission_file, response);
               const auto labels_bytes = bytes_of_made_file(*jobs.made_file(*id, GenerationJobs::FileKind::labels));
               const std::string name = utf8_text(std::filesystem::path(native_path(mission_file->file_name)).stem());
               const MissionTree tree = read_mission_in_place(*mission_bytes, mission_file->file_name);
               std::optional<LabelTable> labels;
               if (labels_bytes) labels = read_label_table(decode_labels(*labels_bytes, name + ".eng"), name + ".eng");
               PictureOptions options;
               options.mission_name = name;
               const PictureSide side = kind == "briefing-axis" ? PictureSide::axis : PictureSide::allied;
               response.set_content(make_briefing(tree, labels ? &*labels : nullptr, {side}, options).page,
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

std::string PageServer::opening_address() const {
  return "http://" + std::string(loopback) + ":" + std::to_string(port_) + "/open/" + parts_->opening_code;
}

}  // namespace missiongen
