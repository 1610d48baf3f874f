#pragma once
// Base of every component that lives in named states and needs to know how
// long it has been in the current one, on four clocks: game time, real time,
// trusted network time and trusted game time.

#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "game/time/time_manager.h"
#include "game/util/enum_traits.h"

namespace game {

template <DescribedEnum T>
class StateMachine : public engine::Component {
public:
    /// Source of trusted time; may be empty (then trusted entry times are 0).
    TimeManager* TrustedTimeManager = nullptr;
    bool VerboseStateChanges = false;

    virtual T State() const { return _state; }

    /// Changes state: ExitState (only when the value differs), store, restart
    /// the four entry clocks, EnterState (always).
    virtual void SetState(T value) {
        if (VerboseStateChanges)
            engine::Log::Info("StateMachine: Setting State of " + name() + " from " +
                              EnumName(_state) + " to " + EnumName(value));
        if (value != _state) ExitState();
        _state = value;
        stateEnterTime = engine::Time::time();
        stateEnterRealTime = engine::Time::realtimeSinceStartup();
        stateEnterTrustedGameTime =
            TrustedTimeManager ? TrustedTimeManager->TrustedGameTimestamp() : 0;
        stateEnterTrustedNetworkTime =
            TrustedTimeManager ? TrustedTimeManager->TrustedNetworkTimestamp() : 0;
        EnterState();
    }

    /// Restores a saved state without transitions: only the trusted entry
    /// times are set. Needs TrustedTimeManager.
    void ResumeState(T state, double enterTrustedGameTime) {
        _state = state;
        SetStateEnterTrustedGameTime(enterTrustedGameTime);
    }

    double StateEnterTrustedGameTime() const { return stateEnterTrustedGameTime; }
    double StateEnterTrustedNetworkTime() const { return stateEnterTrustedNetworkTime; }
    float StateEnterTime() const { return stateEnterTime; }
    float StateEnterRealTime() const { return stateEnterRealTime; }

    float StateElapsedTime() const { return engine::Time::time() - stateEnterTime; }
    float StateElapsedRealTime() const {
        return engine::Time::realtimeSinceStartup() - stateEnterRealTime;
    }
    float StateElapsedTrustedGameTime() const {
        return static_cast<float>(TrustedTimeManager->TrustedGameTimestamp() -
                                  stateEnterTrustedGameTime);
    }
    float StateElapsedTrustedNetworkTime() const {
        return static_cast<float>(TrustedTimeManager->TrustedNetworkTimestamp() -
                                  stateEnterTrustedNetworkTime);
    }

protected:
    virtual void EnterState() {}
    virtual void ExitState() {}

private:
    void SetStateEnterTrustedGameTime(double t) {
        stateEnterTrustedGameTime = t;
        stateEnterTrustedNetworkTime = t - TrustedTimeManager->SkippedTimeSeconds;
    }

    T _state{};
    float stateEnterTime = 0;
    float stateEnterRealTime = 0;
    double stateEnterTrustedNetworkTime = 0;
    double stateEnterTrustedGameTime = 0;
};

}  // namespace game
