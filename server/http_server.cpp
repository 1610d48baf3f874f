#include "server/http_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <mutex>

namespace server {
namespace {

// Nothing a client sends is larger than a request line and a few headers.
constexpr size_t kMaxRequestBody = 64 * 1024;

}  // namespace

HttpServer::HttpServer(ConfigService& config, Store& store, HttpServerOptions options,
                       std::function<void(const std::string&)> log)
    : config_(config), store_(store), options_(std::move(options)), log_(std::move(log)) {}

HttpServer::~HttpServer() = default;

bool HttpServer::Bind(std::string* error) {
    const bool tls = !options_.certFile.empty() || !options_.keyFile.empty();
    if (tls) {
        if (options_.certFile.empty() || options_.keyFile.empty()) {
            if (error) *error = "TLS needs both --cert and --key";
            return false;
        }
        auto secure = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(),
                                                           options_.keyFile.c_str());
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
    http_->set_payload_max_length(kMaxRequestBody);
    // The library's default shares the port with any later listener
    // (SO_REUSEPORT): a second server would take half the requests unseen.
    http_->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    Route();

    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host);
    } else {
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
        return [this, channel](const httplib::Request& req, httplib::Response& res) {
            std::string error;
            std::optional<ConfigRecord> record = config_.Current(channel, &error);
            if (!record) {
                log_("store failed reading the " + channel + " config: " + error);
                res.status = 503;
                res.set_content("store unavailable\n", "text/plain");
                return;
            }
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

    http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        log_(req.remote_addr + " " + req.method + " " + req.path + " " +
             std::to_string(res.status) + " " + std::to_string(res.body.size()) + " bytes");
    });
    http_->set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            log_("request " + req.method + " " + req.path + " failed inside the server");
            res.status = 500;
        });
}

bool HttpServer::Run() {
    if (!http_) return false;
    return http_->listen_after_bind();
}

void HttpServer::Stop() {
    if (http_) http_->stop();
}

}  // namespace server
