#pragma once
// The server's HTTP side on cpp-httplib: the configuration texts with their
// validators, and a health answer. Requests run on the library's worker
// threads; the handlers keep nothing between requests, so several servers
// can answer behind one load balancer when they share a PostgreSQL store.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/config_service.h"
#include "server/document_service.h"
#include "server/rate_limiter.h"

namespace httplib {
class Server;
}

namespace server {

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    /// 0: any free port (Port() tells which).
    int port = 8080;
    /// Both set: TLS with this certificate chain and private key (PEM files).
    std::string certFile;
    std::string keyFile;
    /// Where the game's ConfigUrl and ConfigUrlDev point.
    std::string configPath = "/mergeverse/config.tsv";
    std::string developerConfigPath = "/mergeverse/config-dev.tsv";
    /// How long a signed-in token lasts; every sign-in with it renews it.
    int64_t tokenLifetimeSeconds = int64_t{90} * 24 * 3600;
    /// Requests per minute to the players' routes, per user and per address
    /// (0: no limit). An address stands for many players behind one router.
    int requestsPerMinutePerUser = 120;
    int requestsPerMinutePerAddress = 600;
    /// Worker threads. Each connection holds one while it is open, also
    /// while it idles between kept-alive requests (up to 5 s), so this is
    /// the number of connections answered at once.
    int threads = 64;
};

class HttpServer {
public:
    /// `config` is not owned and outlives the server; `log` gets one line per
    /// request and per event (from worker threads, one call at a time).
    HttpServer(ConfigService& config, Store& store, HttpServerOptions options,
               std::function<void(const std::string&)> log);
    ~HttpServer();

    /// Binds the address. False with `error` set when it is taken, not
    /// allowed, or the certificate does not load.
    bool Bind(std::string* error);
    /// The bound port.
    int Port() const { return port_; }
    /// Answers requests until Stop(); returns once every request that had
    /// begun has been answered.
    bool Run();
    /// Stops taking connections (safe from any thread, also before Run).
    void Stop();

private:
    void Route();
    void RoutePlayers();

    ConfigService& config_;
    Store& store_;
    HttpServerOptions options_;
    std::function<void(const std::string&)> log_;
    DocumentService documents_;
    RateLimiter perUser_;
    RateLimiter perAddress_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
};

}  // namespace server
