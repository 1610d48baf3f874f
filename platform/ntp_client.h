#pragma once
// Asks one time server for the time (SNTP over UDP).

#include <optional>
#include <string>

namespace platform {

class NtpClient {
public:
    virtual ~NtpClient() = default;
    /// The server's transmit time as Unix seconds, or nullopt with `error`
    /// set when the name does not resolve, the server is silent or refuses.
    virtual std::optional<double> RequestUnixTime(const std::string& host, std::string* error) = 0;
};

}  // namespace platform
