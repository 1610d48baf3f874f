#pragma once
// The composition of the game scene: every object of the game, created once,
// in this file's order, which is also the order in which they update. The
// lifecycle driver comes last; its creation runs the first resume.

#include <string>

namespace engine {
class Scene;
}
namespace platform {
class Haptics;
class NtpClient;
class AnalyticsSink;
class HttpClient;
class ReminderScheduler;
class UrlOpener;
}  // namespace platform

namespace game {

class Game;

struct GameSceneOptions {
    /// Switches on every manager's diagnostic lines.
    bool verbose = false;
    /// The time client (none: trusted time falls back to the device clock).
    platform::NtpClient* ntp = nullptr;
    /// The HTTP client (none: no downloads; the game plays the same).
    platform::HttpClient* http = nullptr;
    /// The configuration text shipped with the game.
    std::string defaultConfigText;
    /// Services (not owned, they outlive the scene; null: none): what plays
    /// vibrations, where analytics records go, what keeps and shows
    /// reminders, what opens links.
    platform::Haptics* haptics = nullptr;
    platform::AnalyticsSink* analytics = nullptr;
    platform::ReminderScheduler* reminders = nullptr;
    platform::UrlOpener* urlOpener = nullptr;
    /// False: a new game starts with the tutorials done.
    bool tutorial = true;
};

class GameScene {
public:
    /// Builds the whole scene into `scene` and finishes loading it, which
    /// runs the first resume. Returns the game root.
    static Game& Build(engine::Scene& scene, const GameSceneOptions& options);
};

}  // namespace game
