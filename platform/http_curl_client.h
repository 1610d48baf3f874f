#pragma once
// HttpClient on libcurl: http and https only, a few redirects at most, the
// system's certificate store for https.

#include "platform/http_client.h"

namespace platform {

class HttpCurlClient final : public HttpClient {
public:
    HttpCurlClient();
    HttpResponse Get(const HttpRequest& request, const std::atomic<bool>* cancel) override;
    HttpResponse Send(const HttpRequest& request, const std::atomic<bool>* cancel) override;
};

}  // namespace platform
