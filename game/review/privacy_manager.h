#pragma once

namespace game {

class AttributionManager;

/// Tracking permission. The desktop has no system tracking prompt, so the
/// permission is never asked for and counts as given; what the player agrees
/// to is the privacy dialog's terms (PlayerPropertiesData::AgreedToPolicies).
class PrivacyManager {
public:
    /// Settings key of the last tracking-authorisation status reported.
    static constexpr const char* kPermissionStatusKey = "iOSATTPermissionAuthStatus";

    /// Asks where the platform requires it: nowhere here.
    static void PromptForTrackingPermissionIfRequired() {}
    static void RequestTrackingPermission() { PromptForTrackingPermissionIfRequired(); }
    static bool DeviceRequiresPermission() { return false; }
    static bool HasPermission() { return true; }
    /// The stored status (0 when none was ever reported).
    static int PermissionStatus();
    /// Stores a status reported by the attribution service.
    static void StorePermissionStatus(int status);
    /// Asks the attribution service for tracking authorisation and stores
    /// its answer. No flow asks for it on this platform.
    static void PromptForTrackingPermission(AttributionManager& attribution);
};

}  // namespace game
