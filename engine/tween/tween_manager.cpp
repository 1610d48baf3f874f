/*
 * Owns the animation records and moves them through time; handles carry just a manager pointer and
 * an id that is looked up on each call. Step advances the records without a parent, and a sequence
 * passes its own position down to its children, recursively, until ApplyAt hands an eased value to
 * the apply function. User callbacks can run at almost any point of this, so killing only marks a
 * record. Collect erases marked records later, once no step or kill is in progress, which keeps
 * the raw pointers between records valid.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <string>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

// One entry of a sequence's timeline, placed at `start` seconds. The record is owned by the
// manager's map, not by this entry.
struct TweenManager::Child {
    float start = 0;
    Record* tween = nullptr;  // null for a callback
    std::function<void()> callback;
    // Used by callback entries: set when the callback runs, cleared by ResetFired for the next
    // loop.
    bool fired = false;
};

// The whole state of one animation or sequence. A record with a parent gets its time from
// SetChildTime, so its delayElapsed and position stay unused.
struct TweenManager::Record {
    uint64_t id = 0;
    TweenTarget target;
    bool isSequence = false;
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = true;
    bool playing = true;
    // A killed record stays in memory until Collect, so code that runs callbacks checks this flag
    // afterwards.
    bool killed = false;
    bool started = false;
    // Keeps OnComplete from running twice, for example when a callback completes an animation that
    // is already finishing.
    bool completedFired = false;
    Record* parent = nullptr;
    float delayElapsed = 0;
    float position = 0;
    // Also the index of the loop now playing, which decides the direction of a Yoyo loop.
    int completedLoops = 0;
    std::function<void()> readStart;
    std::function<void(float)> apply;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // Sequences.
    std::vector<Child> children;
    // Where Join places its animation; moved by AddChild, not by callbacks or intervals.
    float lastItemStart = 0;
    // The position of the last SequenceGoTo; the next call compares against it to find its
    // direction and the span it crosses.
    float timelinePosition = 0;

    /// Seconds this takes inside a sequence (an endless one plays once).
    float Length() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
};

namespace {

TweenManager& Idle() {
    static TweenManager idle(0, 0);
    return idle;
}

TweenManager* g_current = nullptr;

// Runs a callback from a copy: the callback may replace or clear the original.
void Call(const std::function<void()>& fn) {
    if (!fn) return;
    std::function<void()> copy = fn;
    copy();
}

}  // namespace

TweenManager::TweenManager(int tweenCapacity, int sequenceCapacity)
    : tweenCapacity_(tweenCapacity), sequenceCapacity_(sequenceCapacity) {
    // A negative sum would turn into a huge size_t, hence the clamp to 0.
    records_.reserve(static_cast<size_t>(std::max(0, tweenCapacity + sequenceCapacity)));
    running_.reserve(static_cast<size_t>(std::max(0, tweenCapacity)));
}

TweenManager::~TweenManager() {
    // Without this, Current would return a destroyed manager instead of the idle one.
    if (g_current == this) g_current = nullptr;
}

TweenManager& TweenManager::Current() {
    return g_current != nullptr ? *g_current : Idle();
}

TweenManager* TweenManager::SetCurrent(TweenManager* manager) {
    return std::exchange(g_current, manager);
}

void TweenManager::LateTick() {
    Step(Time::unscaledDeltaTime(), Time::deltaTime());
}

TweenManager::Record* TweenManager::Find(uint64_t id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second.get();
}

TweenManager::Record& TweenManager::NewRecord(TweenTarget target, bool isSequence) {
    auto record = std::make_unique<Record>();
    Record& r = *record;
    // Ids start at 1 and are not reused, so an empty handle (id 0) or one to an erased record
    // finds nothing.
    r.id = nextId_++;
    r.target = std::move(target);
    r.isSequence = isSequence;
    if (isSequence) {
        r.ease = Ease::Linear;
        // Balanced by the decrement in Forget; CheckCapacity subtracts this count from the map's
        // size to get the plain tweens.
        ++sequences_;
    }
    // The map owns the record and the lists hold raw pointers. While stepping, the pointer goes to
    // started_, so the loop in Step does not reach a record created by a callback in the same
    // step.
    records_.emplace(r.id, std::move(record));
    (stepping_ ? started_ : running_).push_back(&r);
    CheckCapacity();
    return r;
}

void TweenManager::CheckCapacity() {
    if (warnedCapacity_ || !Application::isDebugBuild()) return;
    int tweens = static_cast<int>(records_.size()) - sequences_;
    if (tweens <= tweenCapacity_ && sequences_ <= sequenceCapacity_) return;
    warnedCapacity_ = true;
    Log::Warning("Tween capacity exceeded: " + std::to_string(tweens) + " tweens and " +
                 std::to_string(sequences_) + " sequences (planned for " +
                 std::to_string(tweenCapacity_) + " and " + std::to_string(sequenceCapacity_) +
                 ")");
}

Tween TweenManager::Create(TweenTarget target, float duration, std::function<void()> readStart,
                           std::function<void(float)> apply) {
    Record& r = NewRecord(std::move(target), false);
    r.duration = std::max(0.0f, duration);
    r.readStart = std::move(readStart);
    r.apply = std::move(apply);
    return Tween(this, r.id);
}

Sequence TweenManager::CreateSequence(TweenTarget target) {
    Record& r = NewRecord(std::move(target), true);
    return Sequence(this, r.id);
}

// Neither running_ nor its records can go away during the loop: new records go to started_, and
// Collect returns at once while stepping_ or depth_ is set. Both are reset before the final
// Collect, which would otherwise do nothing. The started_ records join first, so those already
// killed or adopted by a sequence are swept too.
void TweenManager::Step(float unscaledSeconds, float scaledSeconds) {
    stepping_ = true;
    ++depth_;
    for (size_t i = 0; i < running_.size(); ++i) {
        Record* r = running_[i];
        if (r->parent == nullptr && !r->killed)
            Advance(*r, r->ignoreTimeScale ? unscaledSeconds : scaledSeconds);
    }
    --depth_;
    stepping_ = false;
    running_.insert(running_.end(), started_.begin(), started_.end());
    started_.clear();
    Collect();
}

void TweenManager::Begin(Record& r) {
    // Set before the callbacks run, so that a callback can't add children or cause a second Begin
    // by completing this animation.
    r.started = true;
    // Children may have been given delays or loops after they joined.
    for (const Child& c : r.children)
        if (c.tween != nullptr) r.duration = std::max(r.duration, c.start + c.tween->Length());
    Call(r.readStart);
    Call(r.onStart);
}

// Moves a record without a parent by `dt`: uses up the delay, begins it on the first step past the
// delay, then plays as many loops as the time covers. OnUpdate runs once per step, however many
// loops were crossed.
void TweenManager::Advance(Record& r, float dt) {
    if (!r.playing) return;
    if (!r.target.IsAlive()) {
        KillRecord(r, false);
        return;
    }
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        // Time beyond the delay is not lost: with a delay of 0.5, 0.4 already waited and a dt of
        // 0.2, the animation starts 0.1 seconds in.
        dt = r.delayElapsed - r.delay;
    }
    if (!r.started) {
        Begin(r);
        if (r.killed) return;
    }
    r.position += dt;
    // With a duration of 1, three loops and a first dt of 2.5, two loops end here and the third is
    // left at 0.5.
    while (r.position >= r.duration) {
        if (r.loops >= 0 && r.completedLoops + 1 >= r.loops) {
            Finish(r);
            return;
        }
        // Each loop is taken to its end before the next begins, so a sequence reaches the children
        // and callbacks that a long step would jump over.
        ApplyAt(r, r.completedLoops, 1);
        if (r.killed) return;
        ++r.completedLoops;
        if (r.isSequence && r.loopType == LoopType::Restart) RewindSequence(r);
        // Subtracting a duration of 0 would never end the loop.
        if (r.duration <= 0) {  // an endless loop of nothing: one loop a step
            r.position = 0;
            break;
        }
        r.position -= r.duration;
    }
    ApplyAt(r, r.completedLoops, r.duration > 0 ? r.position / r.duration : 1);
    if (!r.killed) Call(r.onUpdate);
}

void TweenManager::Finish(Record& r) {
    // Set first, so that a callback that kills this animation with `complete` does not run
    // OnComplete a second time.
    r.completedFired = true;
    // Uses the index of the last loop: two Yoyo loops end on index 1, which runs backwards, and so
    // finish at the start value.
    ApplyAt(r, r.loops < 0 ? r.completedLoops : r.loops - 1, 1);
    Call(r.onUpdate);
    Call(r.onComplete);
    KillRecord(r, false);
}

void TweenManager::ApplyAt(Record& r, int loopIndex, float local) {
    // The flip comes before the easing, so the way back retraces the same curve. A local of 0.25
    // in loop 1 becomes 0.75, which OutQuad turns into 0.9375.
    if (r.loopType == LoopType::Yoyo && loopIndex % 2 == 1) local = 1 - local;
    float eased = EaseValue(r.ease, local);
    if (r.isSequence) {
        SequenceGoTo(r, eased * r.duration);
    } else if (r.apply) {
        r.apply(eased);
    }
}

void TweenManager::RewindSequence(Record& seq) {
    // Moving backwards puts started children back at their start values without running timeline
    // callbacks.
    SequenceGoTo(seq, 0);
    ResetFired(seq);
}

void TweenManager::ResetFired(Record& seq) {
    for (Child& c : seq.children) {
        c.fired = false;
        if (c.tween == nullptr) continue;
        // Lets the child's OnComplete run again in the next loop; `started` stays set, so its
        // start value is not read again.
        c.tween->completedFired = false;
        if (c.tween->isSequence) ResetFired(*c.tween);
    }
}

// Moves the timeline to `position` and updates each child whose slot touches the span crossed. A
// step from 0.4 to 0.8 still visits a child that ends at 0.5, which lands it on its end value. The
// list can't change during the walk, since a started sequence accepts no children.
void TweenManager::SequenceGoTo(Record& seq, float position) {
    // An overshooting ease can ask for a time outside the timeline; it is held at the ends.
    position = std::clamp(position, 0.0f, seq.duration);
    const float previous = seq.timelinePosition;
    const bool forward = position >= previous;
    const float lo = std::min(previous, position);
    const float hi = std::max(previous, position);
    seq.timelinePosition = position;
    auto visit = [&](Child& c) {
        float length = c.tween != nullptr ? c.tween->Length() : 0;
        if (c.start > hi || c.start + length < lo) return;
        SetChildTime(c, position - c.start, forward);
    };
    // Forward, earlier children first; backward, later ones first, so that
    // the earliest child of a value has the last word in both directions.
    const size_t n = seq.children.size();
    for (size_t i = 0; i < n; ++i) visit(seq.children[forward ? i : n - 1 - i]);
}

// Places one child at `t` seconds from its slot's start. The state is worked out from the time
// rather than added up, so it serves both directions.
void TweenManager::SetChildTime(Child& c, float t, bool forward) {
    if (c.tween == nullptr) {
        if (forward && !c.fired && t >= 0) {
            c.fired = true;
            Call(c.callback);
        }
        return;
    }
    Record& r = *c.tween;
    if (r.killed || !r.target.IsAlive()) return;
    float inner = t - r.delay;
    if (!r.started) {
        // A child not yet reached keeps its value untouched. Its start value is read when the
        // timeline gets there, so it can pick up where an earlier child left off.
        if (!forward || inner < 0) return;
        Begin(r);
    }
    // Going back past the start or into the delay holds the child at its start value.
    inner = std::max(inner, 0.0f);
    // An endless child counts as one loop, matching Length().
    const int loops = r.loops < 0 ? 1 : r.loops;
    if (inner >= r.duration * static_cast<float>(loops)) {
        ApplyAt(r, loops - 1, 1);
        Call(r.onUpdate);
        if (forward && !r.completedFired) {
            r.completedFired = true;
            Call(r.onComplete);
        }
        return;
    }
    // With a duration of 0.5 and three loops, an inner time of 1.2 gives loop 2 and a local of
    // 0.4.
    int loopIndex = r.duration > 0 ? static_cast<int>(inner / r.duration) : 0;
    float local =
        r.duration > 0 ? (inner - static_cast<float>(loopIndex) * r.duration) / r.duration : 1;
    if (r.isSequence && loopIndex != r.completedLoops && r.loopType == LoopType::Restart) {
        // A nested sequence wrapped round: finish its loop, then start it again.
        SequenceGoTo(r, forward ? r.duration : 0);
        SequenceGoTo(r, forward ? 0 : r.duration);
        ResetFired(r);
    }
    r.completedLoops = loopIndex;
    ApplyAt(r, loopIndex, local);
    Call(r.onUpdate);
}

// Marks the record and its children as killed, with `complete` jumping to the end first. The
// raised depth_ keeps nested kills from erasing `r` while its callbacks run. The closing Collect
// may erase it, so callers must not use `r` afterwards.
void TweenManager::KillRecord(Record& r, bool complete) {
    if (r.killed) return;
    ++depth_;
    if (complete && !r.completedFired && r.target.IsAlive()) {
        // An animation killed before its first step still reads its start value before the jump to
        // the end.
        if (!r.started) Begin(r);
        r.completedFired = true;
        if (r.isSequence) {
            SequenceGoTo(r, r.duration);
        } else {
            ApplyAt(r, r.loops < 0 ? r.completedLoops : r.loops - 1, 1);
        }
        Call(r.onComplete);
    }
    MarkKilled(r);
    --depth_;
    Collect();
}

void TweenManager::MarkKilled(Record& r) {
    r.killed = true;
    for (Child& c : r.children)
        if (c.tween != nullptr) MarkKilled(*c.tween);
}

// Erases children before their parent, because the list naming them dies with it. Children are no
// longer in running_, so this is their way out of the map. `r` is gone on return.
void TweenManager::Forget(Record& r) {
    for (Child& c : r.children)
        if (c.tween != nullptr) Forget(*c.tween);
    if (r.isSequence) --sequences_;
    records_.erase(r.id);
}

// Drops killed and adopted records from running_, then erases the killed ones. Erasing waits until
// the sweep is over because the sweep still reads records that may be children of a dead sequence.
void TweenManager::Collect() {
    if (depth_ > 0 || stepping_) return;
    std::vector<Record*> dead;
    auto keep = [&](Record* r) {
        if (r->parent != nullptr) return false;  // now driven by its sequence
        if (r->killed) {
            dead.push_back(r);
            return false;
        }
        return true;
    };
    running_.erase(
        std::remove_if(running_.begin(), running_.end(), [&](Record* r) { return !keep(r); }),
        running_.end());
    for (Record* r : dead) Forget(*r);
}

// Matches are gathered before the first kill, since callbacks may create animations and grow the
// lists being read. The raised depth_ keeps the gathered pointers valid, and a match killed
// meanwhile by a callback is skipped by KillRecord.
int TweenManager::KillWhere(const std::function<bool(const Record&)>& match, bool complete) {
    ++depth_;
    std::vector<Record*> matches;
    for (const std::vector<Record*>* list : {&running_, &started_})
        for (Record* r : *list)
            if (r->parent == nullptr && !r->killed && match(*r)) matches.push_back(r);
    for (Record* r : matches) KillRecord(*r, complete);
    --depth_;
    Collect();
    return static_cast<int>(matches.size());
}

int TweenManager::Kill(const void* targetKey, bool complete) {
    // Animations without a target have a null key, so a null argument would match all of them.
    if (targetKey == nullptr) return 0;
    return KillWhere([targetKey](const Record& r) { return r.target.Key() == targetKey; },
                     complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Record&) { return true; }, complete);
}

// Runs no callbacks, so it can walk the map directly. The count includes animations already in the
// requested state.
int TweenManager::SetPlaying(const void* targetKey, bool playing) {
    if (targetKey == nullptr) return 0;
    int n = 0;
    for (auto& [id, r] : records_)
        if (r->parent == nullptr && !r->killed && r->target.Key() == targetKey) {
            r->playing = playing;
            ++n;
        }
    return n;
}

// A paused animation does not count, nor does one inside a sequence.
bool TweenManager::IsTweening(const void* targetKey) const {
    if (targetKey == nullptr) return false;
    for (const auto& [id, r] : records_)
        if (r->parent == nullptr && !r->killed && r->playing && r->target.Key() == targetKey)
            return true;
    return false;
}

// Ids are unique only within one manager, so the manager is compared as well: the same number
// elsewhere may mean another animation.
void TweenManager::AddChild(Record& seq, float at, Tween tween) {
    Record* child = Find(tween.id_);
    if (tween.manager_ != this || child == nullptr || child->killed || child->started ||
        child->parent != nullptr || child == &seq || seq.started || seq.killed) {
        Log::Error(
            "A tween can join a sequence only before either has started, and only one sequence");
        return;
    }
    // The child may stay in running_ until the next Collect; the parent pointer makes Step and
    // KillWhere pass over it at once.
    child->parent = &seq;
    seq.children.push_back({std::max(0.0f, at), child, {}, false});
    seq.lastItemStart = std::max(0.0f, at);
    // Appending 0.5 seconds to an empty sequence and joining 0.8 gives a duration of 0.8, where
    // the next Append starts.
    seq.duration = std::max(seq.duration, seq.lastItemStart + child->Length());
}

void TweenManager::AddCallback(Record& seq, float at, std::function<void()> callback) {
    if (seq.started || seq.killed) {
        Log::Error("A sequence takes no more children once it has started");
        return;
    }
    at = std::max(0.0f, at);
    seq.children.push_back({at, nullptr, std::move(callback), false});
    // A callback placed past the end lengthens the timeline so that it is reached.
    seq.duration = std::max(seq.duration, at);
}

// The handles.

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr) {
        // Any negative count means endless, and 0 becomes one loop.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr) r->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr) r->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr) r->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    auto* r = manager_ ? manager_->Find(id_) : nullptr;
    if (r == nullptr || r->parent != nullptr) return;  // a sequence's child lives and dies with it
    manager_->KillRecord(*r, complete);
}

void Tween::Pause() {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr) r->playing = false;
}

void Tween::Play() {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr) r->playing = true;
}

bool Tween::IsActive() const {
    auto* r = manager_ ? manager_->Find(id_) : nullptr;
    // The record may outlive its killing until the next Collect, so finding it is not enough.
    return r != nullptr && !r->killed;
}

bool Tween::IsPlaying() const {
    auto* r = manager_ ? manager_->Find(id_) : nullptr;
    return r != nullptr && !r->killed && r->playing;
}

// Leaves out delay and loops; 0 once the record is gone. For a sequence it grows as items are
// added.
float Tween::Duration() const {
    auto* r = manager_ ? manager_->Find(id_) : nullptr;
    return r != nullptr ? r->duration : 0;
}

Sequence& Sequence::Append(Tween tween) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr)
        manager_->AddChild(*r, r->duration, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr)
        manager_->AddChild(*r, r->lastItemStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr)
        manager_->AddChild(*r, atSeconds, tween);
    return *this;
}

// A pause is no child, just a longer duration: the next Append starts later, and a pause at the
// end delays completion. Ignored without a log entry once the sequence has started.
Sequence& Sequence::AppendInterval(float seconds) {
    auto* r = manager_ ? manager_->Find(id_) : nullptr;
    if (r != nullptr && !r->started) r->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr)
        manager_->AddCallback(*r, r->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* r = manager_ ? manager_->Find(id_) : nullptr)
        manager_->AddCallback(*r, atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
