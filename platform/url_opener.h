#pragma once
// Hands a link (a web page, a "mailto:" message) to the desktop, which opens
// it in the program the user chose for it.

#include <string>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Hands `url` to the desktop; false with `error` when it could not be.
    virtual bool Open(const std::string& url, std::string* error) = 0;
};

/// Runs `xdg-open URL` as a child process (no shell: the link is one
/// argument, whatever it holds), without waiting for it.
class XdgUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url, std::string* error) override;
};

}  // namespace platform
