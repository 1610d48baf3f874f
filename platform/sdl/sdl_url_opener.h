#pragma once
// Opens links through SDL, which asks the desktop (xdg-open) without a shell.

#include "platform/url_opener.h"

namespace platform {

class SdlUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url, std::string* error) override;
};

}  // namespace platform
