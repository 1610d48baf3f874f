/*
 * Plays a parsed Script against a hosted game. Run hands the commands in order to Execute, which
 * queues pointer and lifecycle events or calls the game's managers, and runs frames for them to
 * take effect. UI elements are found by name path and pressed at their centre through the engine's
 * event queue. `expect` and `until` read state through AdValue first and StateQuery otherwise;
 * adCallbacks_ is the record that Ad starts and AdValue reads. Run stops at the first command that
 * returns false or once the game has quit, then keeps the script clock's time.
 */
#include "apps/script/script_runner.h"

#include <cmath>

#include "apps/host/game_host.h"
#include "apps/script/script_clock.h"
#include "apps/script/state_query.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_manager.h"
#include "game/ads/simulated_video_ad_agent.h"
#include "game/core/game.h"
#include "game/economy/power_list_item.h"
#include "game/economy/power_manager.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/review/review_prompts.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"

namespace script {

using Type = platform::PlatformEvent::Type;

namespace {

// How long `until` waits for its condition: ten minutes of frames.
constexpr long long kUntilFrames = 60LL * 600;

// Whether `object`'s name, and its parents' names before it, end with the
// names of `path` ("Store/Item0/BuyButton" or just "BuyButton").
bool PathMatches(const engine::GameObject& object, const std::vector<std::string>& path) {
    // Walks upward from the object while going backward through the path. `t` becomes null when
    // the path is longer than the chain of parents, which is a mismatch.
    const engine::Transform* t = &object.transform();
    for (size_t i = path.size(); i-- > 0;) {
        if (t == nullptr || t->gameObject().name != path[i]) return false;
        t = t->parent();
    }
    return true;
}

// Depth first, a parent before its children, and the first match wins, so a name used twice needs
// a longer path. An inactive or dying object hides everything below it from the search.
engine::GameObject* FindActive(engine::GameObject& object, const std::vector<std::string>& path) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return nullptr;
    if (PathMatches(object, path)) return &object;
    for (engine::Transform* child : object.transform().children())
        if (engine::GameObject* found = FindActive(child->gameObject(), path)) return found;
    return nullptr;
}

}  // namespace

engine::GameObject* ScriptRunner::FindElement(const std::string& name) const {
    std::vector<std::string> path;
    size_t start = 0;
    while (true) {
        size_t slash = name.find('/', start);
        // For the last part `slash` is npos, and npos - start is still more than what remains, so
        // substr takes the rest of the name.
        path.push_back(name.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    for (engine::GameObject* root : host_.Engine().scene().Roots())
        if (engine::GameObject* found = FindActive(*root, path)) return found;
    return nullptr;
}

// A UI element is pressed at the middle of its rectangle; an object without one falls back to its
// position.
engine::Vec2 ScriptRunner::ElementCentre(engine::GameObject& element) const {
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&element.transform()))
        return rect->WorldBounds().Center();
    return element.transform().position();
}

// An id below 0 means the end was given as a point: `point` is left alone and the result is true.
// The drag can thus fill in the coordinates first and call this for both sorts of end.
bool ScriptRunner::ObjectPoint(const Command::ObjectRef& ref, engine::Vec2* point,
                               std::string* error) const {
    if (ref.id < 0) return true;
    game::Game& game = *host_.Game();
    std::vector<game::MergeableObject*> objects =
        game.MergeableObjectManager->GetMergeableObjectsInUniverse(ref.id);
    // Indexes start at 0, so with 2 objects index 2 is refused. `point` keeps its old value then,
    // and `error` may be null, which the drag relies on while it follows a target that may vanish.
    if (ref.index >= static_cast<int>(objects.size())) {
        if (error)
            *error = "there is no object(" + std::to_string(ref.id) + "," +
                     std::to_string(ref.index) + "): " + std::to_string(objects.size()) +
                     " of that kind in the universe";
        return false;
    }
    *point = objects[static_cast<size_t>(ref.index)]->transform().position();
    return true;
}

// Takes canvas units and queues the event in screen pixels. Callers run a frame after a press and
// after a release, so that the two are not handed over together.
void ScriptRunner::Pointer(Type type, engine::Vec2 canvas) {
    engine::Vec2 pixels = engine::Screen::CanvasToScreen(canvas);
    platform::PlatformEvent e{type};
    e.x = pixels.x;
    e.y = pixels.y;
    host_.Engine().QueueEvent(e);
}

void ScriptRunner::RealSeconds(double seconds, const std::function<void(double)>& eachFrame) {
    // Real time, as a finger holds: frames of the back-end's own clock.
    platform::Backend& backend = host_.Backend();
    double start = backend.RealTimeSeconds();
    while (!host_.Engine().HasQuit()) {
        // The share of the time gone by: 1.5 s into a hold of 3 s gives 0.5. `seconds` must be
        // above 0, which Parse ensures for hold and drag.
        double t = (backend.RealTimeSeconds() - start) / seconds;
        // eachFrame does not see 1.0, so a caller that needs the exact end must add that step
        // itself, as the drag does. How many frames run depends on how fast they go by.
        if (t >= 1.0) break;
        eachFrame(t);
        host_.Engine().RunFrame();
    }
}

ScriptRunner::ScriptRunner(host::GameHost& host, ScriptClock& clock, std::FILE* out, std::FILE* err)
    : host_(host), clock_(clock), out_(out), err_(err) {}

// Returns 0 when the commands ran through or the game quit on the way, 1 when a command returned
// false.
int ScriptRunner::Run(const Script& script, bool quitAtEnd) {
    int status = 0;
    for (const Command& c : script.commands) {
        if (!Execute(c)) {
            status = 1;
            break;
        }
        if (host_.Engine().HasQuit()) break;
    }
    // Also reached after a failed command, so the game still gets its quit event. A game that has
    // already quit is not sent a second one.
    if (quitAtEnd && !host_.Engine().HasQuit()) {
        host_.Engine().QueueEvent({Type::Quit});
        host_.Engine().RunFrame();
    }
    std::string error;
    // Kept after a failed run too, so the next one goes on from where this one stopped. A write
    // error is printed but leaves the status as it is.
    if (!clock_.Keep(&error))
        std::fprintf(err_, "mergeverse: cannot keep the script clock: %s\n", error.c_str());
    return status;
}

// Stops at the first frame that reports the end and returns false. With n at 0 no frame runs and
// the result is true.
bool ScriptRunner::Frames(long long n) {
    for (long long i = 0; i < n; ++i)
        if (!host_.Engine().RunFrame()) return false;
    return true;
}

void ScriptRunner::FirstLayout() {
    // Until the first frame's late pass the screen has not been laid out: an
    // element has no place yet, and a press would land on nothing.
    if (host_.Engine().FramesRun() == 0) Frames(1);
}

// Returns false so that a command can report and give up in one statement.
bool ScriptRunner::Fail(const Command& c, const std::string& why) {
    std::fprintf(err_, "line %d: %s\n  %s\n", c.line, c.source.c_str(), why.c_str());
    return false;
}

// False means that no active element matched; nothing is printed, so the caller can word the
// error. Besides `tap`, Ad uses this to press the advert's close button.
bool ScriptRunner::TapElement(const std::string& name) {
    FirstLayout();
    engine::GameObject* element = FindElement(name);
    if (element == nullptr) return false;
    // Taken once, before the press. The release goes to the same point even if the press moves or
    // destroys the element, which is not touched again.
    engine::Vec2 at = ElementCentre(*element);
    Pointer(Type::PointerDown, at);
    Frames(1);
    Pointer(Type::PointerUp, at);
    Frames(1);
    return true;
}

// The result says whether the path belongs to adverts, not whether it could be read. An unknown
// "ad." field returns true with `error` set and a Missing value, so callers must look at `error`
// before comparing. False leaves the path to StateQuery.
bool ScriptRunner::AdValue(const std::string& path, Value* value, std::string* error) const {
    if (path.rfind("ad.", 0) != 0) return false;
    game::AdManager* ads = host_.Game()->AdManager;
    game::SimulatedVideoAdAgent* agent = ads != nullptr ? ads->SimulatedVideoAdAgent : nullptr;
    const std::string field = path.substr(3);
    auto text = [&](const std::string& t) {
        value->kind = Value::Kind::Text;
        value->text = t;
        return true;
    };
    auto flag = [&](bool b) {
        value->kind = Value::Kind::Bool;
        value->flag = b;
        return true;
    };
    // These two come from the callback record and not from the agent, so they are answered before
    // the test for a missing agent.
    if (field == "rewarded") return text(adCallbacks_->rewarded);
    if (field == "closed") return text(adCallbacks_->closed);
    if (agent == nullptr) {
        if (error) *error = "this game has no simulated advert";
        value->kind = Value::Kind::Missing;
        return true;
    }
    if (field == "available") return flag(agent->IsAdAvailable());
    if (field == "showing") return flag(agent->IsShowing());
    if (field == "loading") return flag(agent->IsLoading());
    if (field == "fill") return text(game::EnumName(agent->Fill()));
    if (error) *error = "unknown path " + path;
    value->kind = Value::Kind::Missing;
    return true;
}

bool ScriptRunner::Power(const Command& c) {
    FirstLayout();
    game::PowerManager* powers = host_.Game()->PowerManager;
    // Parse stores the slot number in `frames`.
    const size_t index = static_cast<size_t>(c.frames);
    if (powers == nullptr || index >= powers->PowerListItems.size())
        return Fail(c, "there is no power slot " + std::to_string(c.frames));
    game::PowerListItem& slot = *powers->PowerListItems[index];
    // Firing and paying with gems both go through OnClick below, so the state is checked first:
    // otherwise `power skip 0 gems` on a ready slot would click a card that has nothing to skip.
    const game::PowerState want =
        c.name == "fire" ? game::PowerState::Ready : game::PowerState::Cooling;
    if (slot.State() != want)
        return Fail(c, "power slot " + std::to_string(c.frames) + " is " +
                           game::EnumName(slot.State()) + ", not " + game::EnumName(want));
    // What the card's buttons do.
    if (c.value == "video")
        slot.OnVideoClick();
    else
        slot.OnClick();
    // A slot still cooling after the click means that the gems were not enough. A video skip is
    // not tested here.
    if (c.value == "gems" && slot.State() == game::PowerState::Cooling)
        return Fail(c, "the skip costs " + std::to_string(slot.GetOfferGemCost()) +
                           " gems, the player has " + std::to_string(host_.Game()->Gems()));
    return Frames(1);
}

bool ScriptRunner::Ad(const Command& c) {
    game::AdManager* ads = host_.Game()->AdManager;
    game::SimulatedVideoAdAgent* agent = ads != nullptr ? ads->SimulatedVideoAdAgent : nullptr;
    if (agent == nullptr) return Fail(c, "this game has no simulated advert");
    // Parse lets through one known action in `name`, so at most one of the blocks below applies.
    if (c.name == "fill") agent->SetFill(game::SimulatedAdFill::Fill);
    if (c.name == "nofill") agent->SetFill(game::SimulatedAdFill::NoFill);
    if (c.name == "loadfail") agent->SetFill(game::SimulatedAdFill::LoadFail);
    if (c.name == "fail") agent->FailNextShow();
    if (c.name == "closeearly") agent->CloseNextEarly();
    if (c.name == "show") {
        // Parse has already checked this name, which is why the result is used below without a
        // test.
        auto placement = game::DescribeEnum<game::AdPlacement>().Parse(c.value);
        // A fresh record each time: a later advert's callbacks must not
        // land in an earlier one's (the agent drops replaced callbacks).
        adCallbacks_ = std::make_shared<AdCallbacks>();
        adCallbacks_->placement = c.value;
        // The callbacks hold their own share of the record, so it stays alive for them even after
        // the next `ad show` has replaced adCallbacks_.
        std::shared_ptr<AdCallbacks> record = adCallbacks_;
        ads->VideoAgent()->ShowAd(
            static_cast<game::AdPlacement>(*placement),
            [record](bool ok) { record->rewarded = ok ? "true" : "false"; },
            [record](bool ok) { record->closed = ok ? "true" : "false"; });
        Frames(1);  // the agent's answers come through the dispatcher
    }
    if (c.name == "watch") {
        if (!agent->IsShowing()) return Fail(c, "no advert is showing");
        // 3600 frames, a minute at 60 frames a second, so that an advert that does not pay cannot
        // hang the script.
        long long guard = 60LL * 60;
        while (agent->IsShowing() && !agent->HasRewarded()) {
            if (--guard < 0) return Fail(c, "the advert did not pay within a minute");
            // A game that quits in mid-advert ends the command without an error; Run then sees the
            // quit.
            if (!host_.Engine().RunFrame()) return true;
        }
        if (!agent->IsShowing()) return true;  // closed early
        Frames(1);
        // The reward has been given by now, so the advert is closed through its own button, as a
        // tap command would do it.
        if (!TapElement("AdCloseButton")) return Fail(c, "the advert has no close button");
        Frames(1);
    }
    if (c.name == "skip") {
        if (!agent->IsShowing()) return Fail(c, "no advert is showing");
        agent->CloseEarly();
        Frames(1);
    }
    return true;
}

// `buy` places a new gizmo and `move` picks one by its index in AllGizmos; both then share the
// same steps for turn, point and bounds.
bool ScriptRunner::Gizmo(const Command& c) {
    game::GizmoManager& gizmos = *host_.Game()->GizmoManager;
    game::Gizmo* gizmo = nullptr;
    if (c.name == "buy") {
        const auto kind = game::EnumParse<game::GizmoType>(c.value);
        std::string refusal;
        // Null covers both an unknown kind and a refused purchase; in the first case `refusal`
        // stays empty.
        gizmo = kind ? gizmos.PurchaseGizmo(*kind, &refusal) : nullptr;
        if (gizmo == nullptr) return Fail(c, "cannot buy a " + c.value + ": " + refusal);
    } else {
        // With 2 gizmos placed, 0 and 1 are valid and 2 is refused.
        if (c.index < 0 || static_cast<size_t>(c.index) >= gizmos.AllGizmos.size())
            return Fail(c, "there is no gizmo " + std::to_string(c.index) + " (" +
                               std::to_string(gizmos.AllGizmos.size()) + " placed)");
        gizmo = gizmos.AllGizmos[static_cast<size_t>(c.index)];
    }
    // Put down as a finger would put it: turned first, then kept inside the frame.
    if (c.hasTurn) gizmo->SetOrientation(c.turn);
    if (c.hasPoint) gizmo->SetRelativePosition({c.fromX, c.fromY});
    // Done even when neither turn nor point was given, so that a gizmo just bought is fitted into
    // the frame as well.
    gizmo->CalculateDragBounds();
    gizmo->ConstrainToBounds();
    return true;
}

bool ScriptRunner::Execute(const Command& c) {
    engine::Engine& engine = host_.Engine();
    switch (c.kind) {
        case Command::Kind::Frames:
            // The result is dropped on purpose: a quit during the wait is no failure, and Run
            // checks HasQuit after the command.
            Frames(c.frames);
            return true;
        case Command::Kind::Seconds: {
            // Game time at the current time scale; a stopped clock would never
            // get there, so the wait is bounded by an hour of frames.
            double until = engine::Time::timeAsDouble() + c.seconds;
            long long guard = 60LL * 3600;
            // Summed frame steps can end a hair below the target through rounding; without the
            // small tolerance the wait would run one frame too many.
            while (engine::Time::timeAsDouble() < until - 1e-9) {
                if (--guard < 0)
                    return Fail(c, "game time did not advance (time scale " +
                                       std::to_string(engine::Time::timeScale()) + ")");
                if (!engine.RunFrame()) return true;
            }
            return true;
        }
        case Command::Kind::Suspend:
            engine.QueueEvent({Type::Pause});
            // The event is just queued until a frame runs, so this frame delivers it before the
            // next command starts.
            Frames(1);
            return true;
        case Command::Kind::Resume:
            engine.QueueEvent({Type::Unpause});
            Frames(1);
            return true;
        case Command::Kind::Quit:
            engine.QueueEvent({Type::Quit});
            engine.RunFrame();
            return true;
        case Command::Kind::Clock:
            // No frame runs here, so the game meets the jump in the frame of a later command, such
            // as the `resume` after a `suspend`. FakeTimeServer reads the same clock and jumps
            // with it.
            clock_.Advance(c.seconds);
            return true;
        case Command::Kind::Ad:
            return Ad(c);
        case Command::Kind::Gizmo:
            return Gizmo(c);
        case Command::Kind::Power:
            return Power(c);
        case Command::Kind::Dialog: {
            game::ReviewPrompts* prompts = nullptr;
            for (engine::GameObject* root : engine.scene().Roots())
                if (!prompts) prompts = root->GetComponentInChildren<game::ReviewPrompts>(true);
            if (prompts == nullptr) return Fail(c, "this game has no privacy and review dialogs");
            if (c.name == "privacy")
                prompts->ShowPrivacyDialog();
            else
                prompts->ShowReviewDialog();
            Frames(1);
            return true;
        }
        case Command::Kind::Expect: {
            std::string error;
            StateQuery query(*host_.Game());
            Value actual;
            // AdValue gets the first look; StateQuery is asked when the path is not an advert's.
            if (!AdValue(c.path, &actual, &error)) actual = query.Get(c.path, &error);
            if (!error.empty()) return Fail(c, error);
            // False with an empty `error` is a plain mismatch and prints both values; a filled one
            // means that the two could not be compared.
            if (!Compare(actual, c.op, c.value, &error))
                return Fail(c, error.empty() ? "expected " + c.path + " " + c.op + " " + c.value +
                                                   ", actual " + actual.Show()
                                             : error);
            return true;
        }
        case Command::Kind::Until: {
            // Checked before every frame; ten minutes of frames at most.
            for (long long frames = 0;; ++frames) {
                std::string error;
                StateQuery query(*host_.Game());
                Value actual;
                if (!AdValue(c.path, &actual, &error)) actual = query.Get(c.path, &error);
                // A bad path or comparison fails at once instead of using up the ten minutes. A
                // condition that already holds returns before a frame is run.
                if (!error.empty()) return Fail(c, error);
                if (Compare(actual, c.op, c.value, &error)) return true;
                if (!error.empty()) return Fail(c, error);
                // 36000 frames, shown in the message as 36000 / 60 = 600 s.
                if (frames >= kUntilFrames)
                    return Fail(c, "still " + c.path + " " + actual.Show() + " after " +
                                       std::to_string(kUntilFrames / 60) + " s");
                if (!engine.RunFrame()) return true;
            }
        }
        case Command::Kind::Dump:
            std::fprintf(out_, "%s\n", StateQuery(*host_.Game()).DumpJson().c_str());
            // Flushed right away, so the text is out even if the run is cut short later.
            std::fflush(out_);
            return true;
        case Command::Kind::Echo:
            std::fprintf(out_, "%s\n", c.name.c_str());
            std::fflush(out_);
            return true;
        case Command::Kind::Tap:
            if (!TapElement(c.name)) return Fail(c, "no active element named " + c.name);
            return true;
        case Command::Kind::Hold: {
            // Must come before the centre is read, since an element has no place until the first
            // layout.
            FirstLayout();
            engine::GameObject* element = FindElement(c.name);
            if (element == nullptr) return Fail(c, "no active element named " + c.name);
            // Fixed for the whole hold: the moves repeat this point frame by frame and do not
            // follow an element that slides away.
            engine::Vec2 at = ElementCentre(*element);
            Pointer(Type::PointerDown, at);
            Frames(1);
            if (c.kind == Command::Kind::Hold)
                RealSeconds(c.seconds, [&](double) { Pointer(Type::PointerMove, at); });
            Pointer(Type::PointerUp, at);
            Frames(1);
            return true;
        }
        case Command::Kind::Drag: {
            // For an object end these start as the default 0, 0 and ObjectPoint overwrites them;
            // for a point they already hold the script's numbers.
            engine::Vec2 from{c.fromX, c.fromY};
            engine::Vec2 to{c.toX, c.toY};
            std::string why;
            FirstLayout();
            if (!ObjectPoint(c.fromObject, &from, &why) || !ObjectPoint(c.toObject, &to, &why))
                return Fail(c, why);
            Pointer(Type::PointerDown, from);
            Frames(1);
            // The start stays fixed while the target may move. With a still target, "drag 0 0 TO
            // 100 0 OVER 2" has t at 0.25 after half a second and the pointer at x 25.
            RealSeconds(c.seconds, [&](double t) {
                // An object target moves: aim at where it is now.
                ObjectPoint(c.toObject, &to, nullptr);
                Pointer(Type::PointerMove,
                        engine::Vec2::LerpUnclamped(from, to, static_cast<float>(t)));
            });
            // The last step of the loop has t below 1, short of the target. This extra move and
            // its frame bring the pointer there before the release; without them the object would
            // be dropped early.
            ObjectPoint(c.toObject, &to, nullptr);
            Pointer(Type::PointerMove, to);
            Frames(1);
            Pointer(Type::PointerUp, to);
            Frames(1);
            return true;
        }
        case Command::Kind::Screenshot: {
            engine::RenderSystem& render = host_.Engine().renderSystem();
            // The request is carried out by the frame that follows, so success is judged by
            // whether the count of written files has changed.
            int before = render.ScreenshotsWritten();
            render.RequestScreenshot(c.name);
            Frames(1);
            if (render.ScreenshotsWritten() == before)
                return Fail(c, "the screenshot was not written: " + render.LastScreenshotError());
            return true;
        }
    }
    return true;
}

}  // namespace script
