#pragma once
// Marks drawn over an object's skin so that kinds are told apart without
// colour. Pips: a kind's place among the kinds drawn with the same sprite
// (one dot for the first nucleus, two for the second...), on an arc near the
// top of the object, turning with it. With the player's ShowKindNumbers on,
// the kind's number (its id + 1) instead, upright at the object's centre,
// never smaller than kMinNumberPixels so that the smallest objects have one.

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "game/core/game_layer.h"

namespace engine {
class Sprite;
}

namespace game {

class MergeableObject;
struct Config;

class KindMarks : public engine::Renderer {
public:
    /// Objects narrower than this on screen (pixels) show no pips.
    static constexpr float kMinPipObjectPixels = 22;
    /// The number's height in pixels: a share of the object's, within bounds.
    static constexpr float kNumberShare = 0.42f;
    static constexpr int kMinNumberPixels = 13;
    static constexpr int kMaxNumberPixels = 44;

    /// The object marked; set by the template, outlives this renderer.
    const MergeableObject* object = nullptr;

    /// The kind's place (1-based) among the kinds of `config` with the same
    /// sprite, counting up the chain; 0 for a kind the configuration lacks.
    static int FamilyRank(const Config& config, int kindId);
    /// The number shown for a kind.
    static std::string NumberText(int kindId) { return std::to_string(kindId + 1); }

    void Draw(engine::RenderContext& context) override;

    KindMarks();

private:
    void DrawPips(engine::RenderContext& context, float diameterPixels);
    void DrawNumber(engine::RenderContext& context, float diameterPixels);

    SpriteSortingLayer shownLayer_ = SpriteSortingLayer::ObjectSprites;
    const engine::Sprite* pip_ = nullptr;
    int rankOf_ = -1;  ///< the kind the cached rank is for
    int rank_ = 0;
};

}  // namespace game
