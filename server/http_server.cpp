/*
 * Sets up the HTTP or TLS listener and maps its routes onto the config service, the store and the
 * document service. The constructor only stores settings; Bind creates the library server, applies
 * its limits, registers the routes and takes the port, and Run then blocks answering requests
 * until Stop. Config and health routes answer directly, while players' routes pass through rate
 * limiters, and all but sign-in also through a token check, before a DocumentService call whose
 * ApiAnswer becomes the response. Handlers run on worker threads and share the services, the
 * limiters and the log callback through the HttpServer object.
 */
#include "server/http_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>

namespace server {
namespace {

// The largest thing a client sends is a whole saved game.
constexpr size_t kMaxRequestBody = size_t{2} << 20;

// Milliseconds on a clock that never goes back, so setting the system time cannot stretch or cut a
// rate limit's wait. The value means something only next to another one from the same run.
int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Answer(httplib::Response& res, const ApiAnswer& answer) {
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
}

}  // namespace

// The later members read options_, not the parameter, which has been moved from by then. This
// relies on options_ being declared before documents_ and the limiters in the class, since members
// are initialised in declaration order.
HttpServer::HttpServer(ConfigService& config, Store& store, HttpServerOptions options,
                       std::function<void(const std::string&)> log)
    : config_(config),
      store_(store),
      options_(std::move(options)),
      log_(std::move(log)),
      documents_(store, options_.tokenLifetimeSeconds,
                 [] { return static_cast<int64_t>(std::time(nullptr)); }),
      perUser_(options_.requestsPerMinutePerUser),
      perAddress_(options_.requestsPerMinutePerAddress) {}

// Defined here because the header only forward-declares httplib::Server, and destroying the
// unique_ptr needs the complete type.
HttpServer::~HttpServer() = default;

bool HttpServer::Bind(std::string* error) {
    // Either file alone already counts as asking for TLS, so a forgotten --key ends in an error
    // instead of a server that quietly speaks plain HTTP.
    const bool tls = !options_.certFile.empty() || !options_.keyFile.empty();
    if (tls) {
        if (options_.certFile.empty() || options_.keyFile.empty()) {
            if (error) *error = "TLS needs both --cert and --key";
            return false;
        }
        auto secure = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(),
                                                           options_.keyFile.c_str());
        // The library's constructor reports a bad certificate or key through is_valid(), so this
        // has to be asked before the server is kept.
        if (!secure->is_valid()) {
            if (error)
                *error = "cannot load the certificate " + options_.certFile + " or the key " +
                         options_.keyFile;
            return false;
        }
        http_ = std::move(secure);
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    // A client that opens a connection and says nothing holds a worker for
    // no longer than this.
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    http_->set_keep_alive_timeout(5);
    // Games ask once per start; a proxy in front keeps its connections for
    // many requests (the library's default closes after 5).
    http_->set_keep_alive_max_count(100);
    // The headers and the body go out in two writes; without this the body
    // waits for the client's delayed acknowledgement (40 ms on Linux).
    http_->set_tcp_nodelay(true);
    // Zero or a negative setting becomes one worker; cast directly to size_t, -1 would turn into
    // an enormous count.
    const size_t threads = static_cast<size_t>(std::max(1, options_.threads));
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_payload_max_length(kMaxRequestBody);
    // The library's default shares the port with any later listener
    // (SO_REUSEPORT): a second server would take half the requests unseen.
    http_->set_socket_options([](int sock) {
        int yes = 1;
        // Lets a restarted server take its port again while connections of the previous run still
        // linger in TIME_WAIT.
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Routes are registered before the port is taken, so the first request already finds its
    // handler.
    Route();

    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host);
    } else {
        // Both branches leave a positive port on success and -1 on failure, so one check below
        // serves for either.
        port_ = http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        if (error)
            *error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
                     " (in use, or not an address of this machine)";
        return false;
    }
    return true;
}

void HttpServer::Route() {
    auto serveChannel = [this](const std::string& channel) {
        // The channel is captured by copy: the handler lives as long as the server, the reference
        // parameter only for this call.
        return [this, channel](const httplib::Request& req, httplib::Response& res) {
            std::string error;
            std::optional<ConfigRecord> record = config_.Current(channel, &error);
            if (!record) {
                log_("store failed reading the " + channel + " config: " + error);
                res.status = 503;
                res.set_content("store unavailable\n", "text/plain");
                return;
            }
            // Set ahead of the 304 branch, so a client whose copy is still current gets the
            // validator and the caching rule too.
            res.set_header("ETag", record->etag);
            // Caches may keep it but must ask again before using it.
            res.set_header("Cache-Control", "no-cache");
            if (req.has_header("If-None-Match") &&
                IfNoneMatchHits(req.get_header_value("If-None-Match"), record->etag)) {
                res.status = 304;
                return;
            }
            res.set_content(record->text, "text/tab-separated-values; charset=utf-8");
        };
    };
    http_->Get(options_.configPath, serveChannel(kProductionChannel));
    http_->Get(options_.developerConfigPath, serveChannel(kDeveloperChannel));

    http_->Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
        std::string error;
        if (store_.Ping(&error)) {
            res.set_content(
                std::string("{\"status\":\"ok\",\"store\":\"") + store_.Kind() + "\"}\n",
                "application/json");
        } else {
            log_("health check: the store does not answer: " + error);
            res.status = 503;
            res.set_content("{\"status\":\"store unavailable\"}\n", "application/json");
        }
    });

    RoutePlayers();

    // A 304 shows up here as 0 bytes, because its handler returns before setting a body.
    http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        log_(req.remote_addr + " " + req.method + " " + req.path + " " +
             std::to_string(res.status) + " " + std::to_string(res.body.size()) + " bytes");
    });
    http_->set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            // Only the method and path are logged; the exception's own text goes neither to the
            // log nor to the client.
            log_("request " + req.method + " " + req.path + " failed inside the server");
            res.status = 500;
        });
}

void HttpServer::RoutePlayers() {
    // Every players' route: first the address's limit, then (once the token
    // names a player) the player's, then the route itself.
    using Handler = std::function<ApiAnswer(const UserRecord&, const httplib::Request&)>;
    auto limited = [this](const httplib::Request& req, httplib::Response& res, RateLimiter& limiter,
                          const std::string& caller) {
        // Take gives 0 when the request may pass, otherwise the seconds to wait: 7 yields
        // "Retry-After: 7" and a 429 whose message says the same.
        const int wait = limiter.Take(caller, SteadyMs());
        if (wait == 0) return true;
        res.set_header("Retry-After", std::to_string(wait));
        Answer(res, {429, ErrorJson("too many requests; retry in " + std::to_string(wait) + " s")});
        (void)req;
        return false;
    };
    // Wraps a route's handler in the shared checks. The wrapper holds copies of `limited` and
    // `handler`, since it runs long after RoutePlayers has returned.
    auto signedIn = [this, limited](Handler handler) {
        return [this, limited, handler](const httplib::Request& req, httplib::Response& res) {
            // Comes before Authenticate so that an address over its limit costs no token lookup.
            // With the default limits, five players behind one router at 120 requests a minute
            // each use up the address's 600.
            if (!limited(req, res, perAddress_, req.remote_addr)) return;
            ApiAnswer refusal;
            std::optional<UserRecord> user =
                documents_.Authenticate(req.get_header_value("Authorization"), &refusal);
            if (!user) {
                Answer(res, refusal);
                return;
            }
            if (!limited(req, res, perUser_, user->id)) return;
            Answer(res, handler(*user, req));
        };
    };

    // Cannot use signedIn, as a new player has no token yet; only the address limit applies. A
    // missing header reaches SignIn as an empty string.
    http_->Post("/v1/auth/anonymous",
                [this, limited](const httplib::Request& req, httplib::Response& res) {
                    if (!limited(req, res, perAddress_, req.remote_addr)) return;
                    Answer(res, documents_.SignIn(req.get_header_value("Authorization")));
                });
    // Each group takes one path segment: /v1/documents/saves/slot1 gives matches[1] "saves" and
    // matches[2] "slot1". A further slash or an empty segment does not match the route.
    const std::string document = R"(/v1/documents/([^/]+)/([^/]+))";
    http_->Get(document, signedIn([this](const UserRecord& user, const httplib::Request& req) {
                   return documents_.Get(user, req.matches[1], req.matches[2]);
               }));
    http_->Put(document, signedIn([this](const UserRecord& user, const httplib::Request& req) {
                   return documents_.Put(user, req.matches[1], req.matches[2], req.body);
               }));
    http_->Delete(document, signedIn([this](const UserRecord& user, const httplib::Request& req) {
                      std::optional<int64_t> version;
                      // Without the parameter, `version` stays nullopt, which Delete receives as
                      // no version given.
                      if (req.has_param("version")) {
                          const std::string text = req.get_param_value("version");
                          char* end = nullptr;
                          const long long v = std::strtoll(text.c_str(), &end, 10);
                          // strtoll stops at the first character it cannot use, so `end` must have
                          // reached the terminator: "12" passes, while "12x", "" and "-1" get a
                          // 400.
                          if (text.empty() || *end != 0 || v < 0)
                              return ApiAnswer{400, ErrorJson("version is a whole number")};
                          version = v;
                      }
                      return documents_.Delete(user, req.matches[1], req.matches[2], version);
                  }));
    http_->Post("/v1/query", signedIn([this](const UserRecord& user, const httplib::Request& req) {
                    return documents_.Query(user, req.body);
                }));
    http_->Put("/v1/profile", signedIn([this](const UserRecord& user, const httplib::Request& req) {
                   return documents_.SetDisplayName(user, req.body);
               }));
    http_->Post("/v1/batch", signedIn([this](const UserRecord& user, const httplib::Request& req) {
                    return documents_.Batch(user, req.body);
                }));
}

bool HttpServer::Run() {
    // There is no server object until Bind has made one, so Run before Bind returns false at once.
    if (!http_) return false;
    return http_->listen_after_bind();
}

void HttpServer::Stop() {
    // Makes the blocking listen call in Run return; before Bind there is nothing to stop and the
    // call does nothing.
    if (http_) http_->stop();
}

}  // namespace server
