#pragma once

#include <string>

namespace game {

/// A new random (version 4) UUID: 36 lower-case hexadecimal characters with hyphens.
std::string GenerateUuid();

}  // namespace game
