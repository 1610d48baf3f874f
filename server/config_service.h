#pragma once
// The configuration texts the server hands out, one per channel: the
// production text (the game's ConfigUrl) and the developer text (ConfigUrlDev).
// A channel nobody published to serves the text built into the server, which
// is the one shipped with the game, so a fresh server answers at once.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/store.h"

namespace server {

inline constexpr const char* kProductionChannel = "production";
inline constexpr const char* kDeveloperChannel = "developer";

/// A strong validator for `text`: the quoted start of its SHA-256 in hex.
std::string ConfigEtag(const std::string& text);

/// The first run of decimal digits in `text`, which the game reads as the
/// text's version before it reads the rest; 0 when there is none or it is too big.
int32_t FirstNumber(const std::string& text);

/// Whether an If-None-Match value names `etag`: "*", or a list of tags
/// (weak ones too, as the header allows) one of which is the same.
bool IfNoneMatchHits(const std::string& ifNoneMatch, const std::string& etag);

class ConfigService {
public:
    /// `store` is not owned and outlives the service.
    ConfigService(Store& store, std::string builtInText);

    /// The channel's text: the published one, else the built-in one.
    /// nullopt (with `error`) only when the store fails. Every call asks the
    /// store for the validator, so a text published by another process (or
    /// another server on the same database) is served from its next request;
    /// the text itself is read again only when the validator has changed.
    std::optional<ConfigRecord> Current(const std::string& channel, std::string* error) const;

    /// Publishes `text` (already checked by the caller) on the channel.
    bool Publish(const std::string& channel, const std::string& text, int32_t version,
                 std::string* error);

private:
    Store& store_;
    ConfigRecord builtIn_;
    mutable std::mutex cacheLock_;
    mutable std::map<std::string, ConfigRecord> cache_;
};

}  // namespace server
