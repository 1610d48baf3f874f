#pragma once
// Hands a link (a web page, a "mailto:" message) to the desktop, which opens
// it in the program the user chose for it.

#include <string>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Returns false when the desktop could not be asked; `error` says why.
    virtual bool Open(const std::string& url, std::string* error) = 0;
};

}  // namespace platform
