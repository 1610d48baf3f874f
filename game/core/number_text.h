#pragma once
// Plain number texts for logs and saves: the shortest text that reads back
// to the same value of the number's own width.

#include <string>

namespace game {

std::string FormatGeneral(double value);
std::string FormatGeneral(float value);

}  // namespace game
