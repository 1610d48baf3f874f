#pragma once
// The font service of the running engine, for text layout and drawing. The
// engine sets it from its configuration; without one, text is laid out with
// estimated metrics and draws nothing.

#include "platform/font_service.h"

namespace engine {

class Fonts {
public:
    /// The current service; never null.
    static platform::FontService& Service();
    /// Not owned; null goes back to the estimate. Main thread only.
    static void Set(platform::FontService* service);
};

}  // namespace engine
