#pragma once
// Opens a link in the desktop's browser (or the program the desktop picks
// for its scheme).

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
