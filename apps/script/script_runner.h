#pragma once
// Runs a parsed script against a started game, frame by frame.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "apps/script/script.h"
#include "engine/math.h"
#include "platform/backend.h"

namespace engine {
class GameObject;
}
namespace host {
class GameHost;
}

namespace script {

class ScriptClock;

class ScriptRunner {
public:
    /// Every command's output goes to `out` (dump, echo) and failures to `err`.
    ScriptRunner(host::GameHost& host, ScriptClock& clock, std::FILE* out = stdout,
                 std::FILE* err = stderr);

    /// Runs every command; the game quits at the end (if the script did not).
    /// Returns 0 when every command succeeded, 1 at the first failure (after
    /// quitting the game normally, so it still saves). Without `quitAtEnd`
    /// the game plays on (a test that plays a script piece by piece).
    int Run(const Script& script, bool quitAtEnd = true);

private:
    bool Execute(const Command& c);
    /// Runs `n` frames; false when the game has quit.
    bool Frames(long long n);
    bool Fail(const Command& c, const std::string& why);
    /// Runs the first frame when none has run yet, so the screen is laid out
    /// before a finger goes down.
    void FirstLayout();
    /// The first active object whose name (and its parents' names) match
    /// `name`, a name or a path "Parent/Child".
    engine::GameObject* FindElement(const std::string& name) const;
    /// Canvas point of an element: its rectangle's centre, or its position.
    engine::Vec2 ElementCentre(engine::GameObject& element) const;
    /// Where an object end of a drag is now (canvas units); true for a point end.
    bool ObjectPoint(const Command::ObjectRef& ref, engine::Vec2* point, std::string* error) const;
    /// Queues a pointer event at a canvas point.
    void Pointer(platform::PlatformEvent::Type type, engine::Vec2 canvas);
    /// Runs frames for `seconds` of real time, calling `eachFrame` with the
    /// fraction done before each.
    void RealSeconds(double seconds, const std::function<void(double)>& eachFrame);

    /// The advert commands; `ad.` paths for expect.
    bool Ad(const Command& c);
    bool AdValue(const std::string& path, struct Value* value, std::string* error) const;
    /// `gizmo buy` (paid as the shop pays) and `gizmo move`.
    bool Gizmo(const Command& c);
    /// The power commands: fire a Ready slot, skip a cooling one.
    bool Power(const Command& c);
    /// Taps the element as `tap` does; false when there is none.
    bool TapElement(const std::string& name);

    /// What the callbacks of the last `ad show` received: "none", "true" or "false".
    struct AdCallbacks {
        std::string rewarded = "none";
        std::string closed = "none";
        std::string placement;
    };
    std::shared_ptr<AdCallbacks> adCallbacks_ = std::make_shared<AdCallbacks>();

    host::GameHost& host_;
    ScriptClock& clock_;
    std::FILE* out_;
    std::FILE* err_;
};

}  // namespace script
