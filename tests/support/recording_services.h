#pragma once
// Stand-ins for the desktop's vibration and link opening: they write down
// what the game asked for.

#include <string>
#include <vector>

#include "platform/haptics.h"
#include "platform/url_opener.h"

namespace testsupport {

class RecordingHaptics final : public platform::Haptics {
public:
    void Play(platform::HapticImpact impact) override { played.push_back(impact); }
    std::vector<platform::HapticImpact> played;
};

class RecordingUrlOpener final : public platform::UrlOpener {
public:
    bool Open(const std::string& url, std::string* error) override {
        opened.push_back(url);
        if (!succeed && error != nullptr) *error = "no desktop";
        return succeed;
    }
    std::vector<std::string> opened;
    bool succeed = true;
};

}  // namespace testsupport
