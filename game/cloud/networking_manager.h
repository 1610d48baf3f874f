#pragma once
// The game's plain HTTP client. A request runs on a worker thread of its own
// and its completion comes back on the main thread, in a later frame, through
// the Dispatcher: no frame ever waits on the network. The remote rewards of
// the cloud are not built yet.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/core/base_manager.h"
#include "platform/http_client.h"

namespace game {

class NetworkingManager : public BaseManager {
public:
    /// Every request's bounds: a slow or silent server gives up after these,
    /// and a body above the size limit fails the request.
    static constexpr long kConnectTimeoutMs = 5000;
    static constexpr long kTotalTimeoutMs = 15000;
    static constexpr size_t kMaxBodyBytes = size_t{4} << 20;

    NetworkingManager();
    ~NetworkingManager() override;

    /// The HTTP client; not owned, outlives the scene (the host's). Null: no
    /// network, and every request completes as failed.
    platform::HttpClient* Http = nullptr;

    /// Whether requests can reach the network at all.
    bool HasHttp() const { return Http != nullptr; }

    /// Sends a GET of `uri` and calls `OnRequestComplete` once, on the main
    /// thread, with the body; the body is empty when the request failed (a
    /// body cut short is never handed on).
    void GetRequest(const std::string& uri,
                    std::function<void(const std::string&)> OnRequestComplete);
    /// The same with the whole answer (status, ETag, why it failed) and the
    /// request's own headers; the bounds above are filled in.
    void Get(platform::HttpRequest request,
             std::function<void(const platform::HttpResponse&)> onComplete);
    /// Any request (its method and body as given), answered as Get answers.
    void Send(platform::HttpRequest request,
              std::function<void(const platform::HttpResponse&)> onComplete);

    /// Requests started and not yet handed back.
    int PendingRequests() const { return pending; }

    /// Cancels what is in flight and waits for the workers (each ends within
    /// about a second of the cancel); no callback runs after this.
    void OnDestroy() override;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    // Joins the workers that have finished.
    void Reap();

    std::shared_ptr<std::atomic<bool>> cancel;
    // Read on the main thread only: queued completions check it, so one that
    // arrives after the scene is gone does nothing.
    std::shared_ptr<bool> alive;
    std::vector<Worker> workers;
    int pending = 0;
};

}  // namespace game
