#pragma once
// The world camera: orthographic, looking at its object's position. With
// the default size the world shows 1080 x 1920 units, one world unit per
// canvas unit, so the universe and the UI canvas line up.

#include "engine/math.h"
#include "engine/object.h"

#include <vector>

namespace engine {

/// Maps a plane of units onto the letterboxed screen (output pixels, y down).
struct ViewTransform {
    Vec2 center;  ///< units at the middle of the screen
    float pixelsPerUnit = 1;
    Vec2 screenCenter;  ///< output pixels of the middle of the screen

    Vec2 ToScreen(Vec2 p) const {
        return {screenCenter.x + (p.x - center.x) * pixelsPerUnit,
                screenCenter.y - (p.y - center.y) * pixelsPerUnit};
    }
    Vec2 FromScreen(Vec2 s) const {
        return {center.x + (s.x - screenCenter.x) / pixelsPerUnit,
                center.y - (s.y - screenCenter.y) / pixelsPerUnit};
    }
    /// The canvas: reference units, origin at the centre of the screen.
    static ViewTransform Canvas();
};

class Camera : public Component {
public:
    /// Half the height of the view in world units.
    float orthographicSize = 960;
    static constexpr Color kDefaultBackground = Color::FromBytes(6, 7, 18);
    /// What the screen shows where nothing is drawn.
    Color backgroundColor = kDefaultBackground;

    /// The first enabled camera, or null (the renderer then uses the default view).
    static Camera* main();
    /// The view of `camera`, or the default view for null.
    static ViewTransform ViewOf(const Camera* camera);

    /// Output pixels to world units and back, through this camera.
    Vec2 ScreenToWorldPoint(Vec2 pixels) const { return ViewOf(this).FromScreen(pixels); }
    Vec2 WorldToScreenPoint(Vec2 world) const { return ViewOf(this).ToScreen(world); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera*> enabled_;
};

}  // namespace engine
