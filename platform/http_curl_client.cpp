/*
 * Runs each request as one blocking transfer on its own libcurl easy handle, so calls share
 * nothing but the one-time library set-up made in the constructor. Get reduces its request to a
 * bodiless GET and hands it to Send, which sets the options, runs the transfer and turns curl's
 * result into an HttpResponse. During curl_easy_perform, curl calls OnHeader, OnBody and
 * OnProgress, which reach the response, the size limit and the cancel flag through one Transfer on
 * Send's stack.
 */
#include "platform/http_curl_client.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

// Holds borrowed pointers, valid because Send blocks until the transfer ends. Send fills the
// fields by position, so their order matters.
struct Transfer {
    HttpResponse* response = nullptr;
    size_t maxBody = 0;
    bool tooLong = false;
    const std::atomic<bool>* cancel = nullptr;
};

// The body may arrive in several pieces. With a limit of 10 and 8 bytes held, 2 more are kept,
// while 3 would make 11 and stop the transfer. tooLong lets Send tell this write error from
// others.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->response->body.size() + bytes > t->maxBody) {
        t->tooLong = true;
        return 0;  // curl ends the transfer with a write error
    }
    t->response->body.append(data, bytes);
    return bytes;
}

// curl passes one header line at a time, not zero-terminated, so the string is built from the
// length. Each path returns the full byte count, since any other value makes curl abort.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    // A redirect's headers come first; only the last answer's count.
    if (line.starts_with("HTTP/")) {
        t->response->etag.clear();
        t->response->retryAfterSeconds = 0;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return bytes;
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name != "etag" && name != "retry-after") return bytes;
    size_t begin = colon + 1;
    size_t end = line.size();
    while (begin < end && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
    while (end > begin && (line[end - 1] == '\r' || line[end - 1] == '\n' || line[end - 1] == ' ' ||
                           line[end - 1] == '\t'))
        --end;
    const std::string value = line.substr(begin, end - begin);
    if (name == "etag") {
        t->response->etag = value;
    } else {
        // Seconds only; the date form counts as none.
        char* stop = nullptr;
        const long seconds = std::strtol(value.c_str(), &stop, 10);
        // Accepts 1 to 86399: "120" is stored, while "120s" stops at the s and "86400" is out of
        // range, so neither changes the field.
        if (stop != value.c_str() && *stop == 0 && seconds > 0 && seconds < 86400)
            t->response->retryAfterSeconds = static_cast<int>(seconds);
    }
    return bytes;
}

// A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Send reports as
// cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->cancel != nullptr && t->cancel->load() ? 1 : 0;
}

}  // namespace

HttpCurlClient::HttpCurlClient() {
    // Not thread-safe itself; once per process, before any transfer.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse HttpCurlClient::Get(const HttpRequest& request, const std::atomic<bool>* cancel) {
    if (request.method == "GET") return Send(request, cancel);
    HttpRequest get = request;
    get.method = "GET";
    get.body.clear();
    return Send(get, cancel);
}

HttpResponse HttpCurlClient::Send(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResponse response;
    if (request.method != "GET" && request.method != "POST" && request.method != "PUT" &&
        request.method != "DELETE") {
        response.error = "unsupported HTTP method " + request.method;
        return response;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.error = "the HTTP library could not start a request";
        return response;
    }
    Transfer transfer{&response, request.maxBodyBytes, false, cancel};
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // A downloaded text names the next address: nothing but the web.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Signals belong to the game's own handlers; time-outs work without them.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    // Refuses an answer by its announced length; OnBody's count covers those that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (request.method == "POST" || request.method == "PUT") {
        // curl keeps this pointer without copying, so the body must stay unchanged until the
        // transfer ends. The explicit size lets it contain zero bytes. POSTFIELDS implies POST,
        // and the custom method below renames that for PUT. A DELETE is sent without its body.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        // curl would otherwise wait for "100 Continue" before a large body.
        headers = curl_slist_append(headers, "Expect:");
    }
    if (request.method != "GET" && request.method != "POST")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // A redirect must not turn a write into a GET or resend it elsewhere.
    if (request.method != "GET") curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // curl calls OnProgress only when NOPROGRESS is 0; otherwise a cancel would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode rc = curl_easy_perform(curl);
    // Read after a failure too, so an answer cut off midway can show 200 with completed false. A
    // 404 does count as completed, as curl is not told to fail on HTTP errors.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (rc == CURLE_OK) {
        response.completed = true;
    } else if (transfer.tooLong || rc == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "the answer is longer than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        response.error = "cancelled";
    } else {
        response.error = curl_easy_strerror(rc);
    }
    // Half an answer is no answer: callers must not read a cut-off body.
    if (!response.completed) response.body.clear();
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace platform
