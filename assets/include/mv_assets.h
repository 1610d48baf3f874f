#pragma once

#include <string_view>

namespace mv_assets {

/// The configuration text shipped with the game (assets/config.tsv).
std::string_view DefaultConfigText();

}  // namespace mv_assets
