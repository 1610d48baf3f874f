#pragma once

namespace platform {

/// Whether the machine has a network interface up beyond loopback (it may
/// still not reach the internet).
bool IsNetworkReachable();

}  // namespace platform
