/*
 * Provides the single shared do-nothing effects object, created on first use.
 */
#include "game/universe/universe_effects.h"

namespace game {

UniverseEffects& UniverseEffects::None() {
    static UniverseEffects none;
    return none;
}

}  // namespace game
