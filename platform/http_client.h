#pragma once
// One HTTP request: GETs for the game's downloads (the remote configuration),
// and requests with JSON bodies for the game's server. The call blocks until the answer is in, the
// time is up or the caller cancels: the game runs it on a worker thread, never on the frame's.

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string url;
    /// "GET", "POST", "PUT" or "DELETE".
    std::string method = "GET";
    /// Sent as is (with a Content-Type header among `headers`); empty: none.
    std::string body;
    /// Extra request headers ("If-None-Match", ...).
    std::vector<std::pair<std::string, std::string>> headers;
    /// Until the connection stands (the name lookup included).
    long connectTimeoutMs = 5000;
    /// The whole request: a server that accepts and never answers ends here.
    long totalTimeoutMs = 15000;
    /// A longer body fails the request instead of filling the memory.
    size_t maxBodyBytes = size_t{4} << 20;
};

struct HttpResponse {
    /// A whole answer arrived: a status line, the headers and every byte of
    /// the body that the answer announced. False for every transport failure
    /// (refused, reset, timed out, cut short, too long, cancelled).
    bool completed = false;
    /// The HTTP status (200, 304, 404, ...); 0 when none arrived.
    int status = 0;
    std::string body;
    /// The answer's ETag header, as sent (quotes included); empty when none.
    std::string etag;
    /// Why the request did not complete; empty when it did.
    std::string error;
    /// The answer's Retry-After in seconds (a 429 or 503); 0 when none.
    int retryAfterSeconds = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// Sends the GET and waits for its end. Safe to call from several threads
    /// at once. `cancel` (may be null) is polled while waiting; once it reads
    /// true the request ends soon as not completed.
    virtual HttpResponse Get(const HttpRequest& request, const std::atomic<bool>* cancel) = 0;
    /// Sends the request with its method and body, as Get does. A client
    /// that only downloads refuses every other method as not completed.
    virtual HttpResponse Send(const HttpRequest& request, const std::atomic<bool>* cancel) {
        if (request.method == "GET") return Get(request, cancel);
        HttpResponse refused;
        refused.error = "this HTTP client sends GET only";
        return refused;
    }
};

}  // namespace platform
