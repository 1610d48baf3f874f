/*
 * Serves one configuration text per channel and recognises a client that already holds it. Current
 * asks the store for the channel's validator first, returns the cached record while that validator
 * still matches, and otherwise reads the text and caches it. Publish writes to the store alone:
 * the changed validator is what makes the next Current drop the old copy.
 */
#include "server/config_service.h"

#include <chrono>
#include <cstdint>

#include "platform/crypto/crypto.h"

namespace server {

std::string ConfigEtag(const std::string& text) {
    static const char* kHex = "0123456789abcdef";
    const std::array<uint8_t, 32> digest = platform::crypto::Sha256(text);
    std::string tag = "\"";
    // 128 bits tell any two texts apart and keep the header short.
    for (size_t i = 0; i < 16; ++i) {
        // Two digits a byte, high half first: 16 bytes give 32 digits, 34 characters with the
        // quotes.
        tag += kHex[digest[i] >> 4];
        tag += kHex[digest[i] & 15];
    }
    return tag + "\"";
}

bool IfNoneMatchHits(const std::string& ifNoneMatch, const std::string& etag) {
    size_t i = 0;
    while (i < ifNoneMatch.size()) {
        while (i < ifNoneMatch.size() &&
               (ifNoneMatch[i] == ' ' || ifNoneMatch[i] == ',' || ifNoneMatch[i] == '\t'))
            ++i;
        // The end is the next comma or the end of the value. For W/"a", "b" the first round
        // compares "a"; the next one skips the comma and the space and compares "b".
        size_t end = ifNoneMatch.find(',', i);
        if (end == std::string::npos) end = ifNoneMatch.size();
        std::string tag = ifNoneMatch.substr(i, end - i);
        while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.pop_back();
        if (tag == "*") return true;
        // If-None-Match compares weakly: W/"x" matches "x".
        if (tag.starts_with("W/")) tag = tag.substr(2);
        if (!tag.empty() && tag == etag) return true;
        i = end;
    }
    return false;
}

int32_t FirstNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] < '0' || text[i] > '9')) ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so `value` stays far below the int64_t limit: "v12.3" gives 12,
        // 2147483647 is kept and 2147483648 gives 0.
        if (value > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(value);
}

ConfigService::ConfigService(Store& store, std::string builtInText) : store_(store) {
    // Version and validator are taken before the text is moved away.
    builtIn_.version = FirstNumber(builtInText);
    builtIn_.etag = ConfigEtag(builtInText);
    builtIn_.text = std::move(builtInText);
}

std::optional<ConfigRecord> ConfigService::Current(const std::string& channel,
                                                   std::string* error) const {
    std::string why;
    std::optional<std::string> etag = store_.GetConfigEtag(channel, &why);
    if (!etag) {
        // An empty `why` means that nobody published here; a filled one means that the store
        // failed.
        if (!why.empty()) {
            if (error) *error = why;
            return std::nullopt;
        }
        return builtIn_;
    }
    {
        // The lock covers only the map, so a slow store read holds up no other channel.
        std::lock_guard<std::mutex> lock(cacheLock_);
        auto it = cache_.find(channel);
        if (it != cache_.end() && it->second.etag == *etag) return it->second;
    }
    std::optional<ConfigRecord> record = store_.GetConfig(channel, &why);
    if (!record) {
        if (!why.empty()) {
            if (error) *error = why;
            return std::nullopt;
        }
        return builtIn_;  // withdrawn between the two questions
    }
    std::lock_guard<std::mutex> lock(cacheLock_);
    cache_[channel] = *record;
    return record;
}

bool ConfigService::Publish(const std::string& channel, const std::string& text, int32_t version,
                            std::string* error) {
    ConfigRecord record;
    record.text = text;
    record.etag = ConfigEtag(text);
    record.version = version;
    record.publishedAt = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    return store_.PutConfig(channel, record, error);
}

}  // namespace server
