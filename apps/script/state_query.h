#pragma once
// Reads the running game's state by path for scripted play:
//
//   PlayerData.Energy, PlayerData.Stats.ObjectsMerged   the player's record
//   objects.count, objects.count(ID)                    objects in the universe
//   store(ID).State, store(ID).PurchaseCount            the store entry of an object id
//   config.MaxTimeAway                                  a configuration setting
//   gizmos.count, gizmos.count(Bumper)                  placed gizmos
//   gizmo(0).State, gizmo(0).Orientation, gizmo(0).X    a placed gizmo, in creation order
//   collection(Bumper).Level, collection(Bumper).IsUnlocked  a kind's collection record
//   time.trusted, time.network, time.scale, time.frame  clocks
//   energy.total, energy.source(powers)                 this run's Energy by source
//   tutorial.State, tutorial.Dialog, tutorial.Action    the tutorial's state and texts
//   tutorial.Typing, tutorial.Arrow                     its typewriter; what the arrow points at
//
// Fields are the record's property names; enumerations answer with their
// number and their name.

#include <string>

namespace game {
class Game;
}

namespace script {

struct Value {
    enum class Kind { Number, Bool, Text, Missing };
    Kind kind = Kind::Missing;
    double number = 0;
    bool flag = false;
    std::string text;  ///< a text, or the name of an enumeration value

    std::string Show() const;
};

class StateQuery {
public:
    explicit StateQuery(game::Game& game) : game_(game) {}

    /// The value at `path`; Missing with `error` set for a path that names nothing.
    Value Get(const std::string& path, std::string* error) const;
    /// The whole game state, as the save would write it now, on one line.
    std::string DumpJson() const;

private:
    game::Game& game_;
};

/// Compares `actual` with the written value by `op` (== != < <= > >=).
/// Numbers compare as numbers; enumerations also by name; texts and bools
/// only with == and !=. False with `error` set when they cannot be compared.
bool Compare(const Value& actual, const std::string& op, const std::string& expected,
             std::string* error);

}  // namespace script
