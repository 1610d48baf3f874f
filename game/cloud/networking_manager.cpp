/*
 * Gives each HTTP request a worker thread and returns its answer through the Dispatcher. The other
 * request methods end in Send, which starts the worker and wraps the callback so that it runs on
 * the main thread. One shared cancel flag stops the workers, while the alive flag silences
 * completions still queued after OnDestroy.
 */
#include "game/cloud/networking_manager.h"

#include "game/core/dispatcher.h"

namespace game {

NetworkingManager::NetworkingManager()
    : cancel(std::make_shared<std::atomic<bool>>(false)), alive(std::make_shared<bool>(true)) {}

NetworkingManager::~NetworkingManager() {
    // A manager destroyed without its scene's OnDestroy (a bare test) still
    // must not leave threads running.
    cancel->store(true);
    for (Worker& w : workers)
        if (w.thread.joinable()) w.thread.join();
}

void NetworkingManager::GetRequest(const std::string& uri,
                                   std::function<void(const std::string&)> OnRequestComplete) {
    platform::HttpRequest request;
    request.url = uri;
    Get(std::move(request),
        [done = std::move(OnRequestComplete)](const platform::HttpResponse& response) {
            // An incomplete answer becomes an empty string, so the caller can't tell it from an
            // empty body; Get passes on the whole response.
            if (done) done(response.completed ? response.body : std::string());
        });
}

void NetworkingManager::Get(platform::HttpRequest request,
                            std::function<void(const platform::HttpResponse&)> onComplete) {
    request.method = "GET";
    request.body.clear();
    Send(std::move(request), std::move(onComplete));
}

void NetworkingManager::Send(platform::HttpRequest request,
                             std::function<void(const platform::HttpResponse&)> onComplete) {
    // Finished threads are collected here, at the next request, so the list doesn't grow with
    // every call.
    Reap();
    request.connectTimeoutMs = kConnectTimeoutMs;
    request.totalTimeoutMs = kTotalTimeoutMs;
    request.maxBodyBytes = kMaxBodyBytes;
    ++pending;
    auto finish = [this, living = alive,
                   done = std::move(onComplete)](const platform::HttpResponse& response) {
        // Tested before any member is touched: after OnDestroy the manager may be gone, but the
        // closure keeps the flag itself alive.
        if (!*living) return;
        --pending;
        if (done) done(response);
    };

    if (Http == nullptr || !*alive) {
        platform::HttpResponse none;
        none.error = "no network client";
        // Still a later frame, as with a real request.
        Dispatcher::RunOnMainThread([finish, none] { finish(none); });
        return;
    }

    Worker worker;
    worker.done = std::make_shared<std::atomic<bool>>(false);
    // The worker owns its request and shares the flags; it only carries the completion, which
    // touches the manager on the main thread.
    worker.thread = std::thread([client = Http, request = std::move(request), stop = cancel,
                                 done = worker.done, finish = std::move(finish)]() mutable {
        platform::HttpResponse response = client->Send(request, stop.get());
        Dispatcher::RunOnMainThread(
            [finish = std::move(finish), response = std::move(response)] { finish(response); });
        // Set last, so that the join in Reap has almost nothing left to wait for.
        done->store(true);
    });
    workers.push_back(std::move(worker));
}

void NetworkingManager::Reap() {
    for (size_t i = 0; i < workers.size();) {
        if (workers[i].done->load()) {
            workers[i].thread.join();
            // The index stays, because the next worker moves into this place.
            workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void NetworkingManager::OnDestroy() {
    *alive = false;
    // Must come before the joins, or each could last until its request times out.
    cancel->store(true);
    for (Worker& w : workers)
        if (w.thread.joinable()) w.thread.join();
    workers.clear();
}

}  // namespace game
