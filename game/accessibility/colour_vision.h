#pragma once
// Applies the player's colour-vision choice: the configuration's object
// colours become the palette of the chosen mode (so everything made from
// them later is drawn in it), and what is on screen now is recoloured: the
// objects, the store's object icons and every tinted gizmo picture. Runs at
// start from the saved choice, again whenever the player changes an
// accessibility choice and whenever a new configuration is adopted.

#include <vector>

#include "engine/math.h"
#include "game/accessibility/accessibility_options.h"
#include "game/core/base_manager.h"

namespace game {

struct Config;

class ColourVision : public BaseManager {
public:
    /// The mode applied last (Normal until the first Apply).
    ColourVisionMode AppliedMode() const { return applied; }

    /// Applies the saved choice now.
    void Apply();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Per configuration holder, per row: its own colour and the one written over it.
    struct Seen {
        struct Row {
            engine::Color configured;
            engine::Color written;
            bool known = false;
        };
        const Config* config = nullptr;
        std::vector<Row> rows;
    };
    Seen& SeenFor(const Config& config);
    void Recolour(ColourVisionMode mode);

    std::vector<Seen> seen;
    ColourVisionMode applied = ColourVisionMode::Normal;
    bool subscribed = false;
};

}  // namespace game
