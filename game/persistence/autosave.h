#pragma once
// Saves a running game now and then, between suspends, so that a crash, a
// power cut or a killed process loses at most a few seconds of play instead
// of the whole session.

#include "engine/object.h"

namespace game {

class Game;
class PersistenceManager;

/// Two triggers, both measured on trusted network time (real seconds of
/// play; the time a power adds and skipped time do not count):
/// - every kIntervalSeconds since the last save of this component or resume;
/// - after a purchase, once kPurchaseGapSeconds have passed since that save,
///   so that a held buy button writes once every few seconds, not per buy.
/// A suspended game does not save here (it saved on its way out).
class AutoSave : public engine::Component {
public:
    static constexpr double kIntervalSeconds = 30;
    static constexpr double kPurchaseGapSeconds = 3;

    Game* game = nullptr;
    game::PersistenceManager* PersistenceManager = nullptr;

    void Awake() override;
    void Update() override;

    /// Something worth keeping happened: save soon.
    void MarkDirty() { dirty = true; }
    bool IsDirty() const { return dirty; }
    int SaveCount() const { return saveCount; }

private:
    double Now() const;
    void Save();

    double lastSave = 0;
    int resumesSeen = 0;
    int saveCount = 0;
    bool dirty = false;
};

}  // namespace game
