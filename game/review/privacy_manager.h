#pragma once

namespace game {

/// The tracking-permission and privacy prompts.
class PrivacyManager {
public:
    /// Asks for tracking permission where the platform requires it; the
    /// desktop does not, so nothing is asked.
    static void RequestTrackingPermission() {}
};

}  // namespace game
