#pragma once
// Sprites are made by code: each is a named generator of pixels. A renderer
// turns a sprite into textures the first time it draws it; headless runs
// never generate pixels unless a screenshot asks for them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "platform/image.h"

namespace engine {

using Image = platform::Image;

/// Draws a sprite's pixels at the size asked for. Generators draw in
/// proportions, not pixels, so that a sprite can be made at any size.
using SpriteGenerator = std::function<Image(int width, int height)>;

/// Edges of a sliced sprite (panels, buttons), in pixels of its registered
/// size: those bands keep their size when the sprite is stretched.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

/// The generator and its cached pixels, shared by the sprite and by any
/// texture that may still need pixels after the sprite was replaced.
class SpriteSource {
public:
    SpriteSource(int width, int height, SpriteGenerator generator)
        : width_(width), height_(height), generator_(std::move(generator)) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// The pixels at the registered size, generated on the first call and kept.
    const Image& Pixels() const;
    bool IsGenerated() const { return generated_ != nullptr; }
    /// Whether it can be drawn afresh at any size (else only resampled).
    bool HasGenerator() const { return static_cast<bool>(generator_); }
    /// The pixels drawn afresh at another size (not kept). A generator that
    /// draws the wrong size gives an empty (transparent) image.
    Image PixelsAt(int width, int height) const;

private:
    int width_;
    int height_;
    SpriteGenerator generator_;
    mutable std::unique_ptr<Image> generated_;
};

class Sprite {
public:
    /// `pivot` is the point (0..1 from the lower left) that sits at the
    /// object's position; `pixelsPerUnit` maps pixels to world units.
    Sprite(std::string name, int width, int height, SpriteGenerator generator,
           Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 1.0f);

    const std::string& Name() const { return name_; }
    int Width() const { return source_->Width(); }
    int Height() const { return source_->Height(); }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units at scale 1.
    Vec2 WorldSize() const { return {Width() / pixelsPerUnit_, Height() / pixelsPerUnit_}; }

    /// The pixels, generated on the first call and kept.
    const Image& Pixels() const { return source_->Pixels(); }
    bool IsGenerated() const { return source_->IsGenerated(); }
    const std::shared_ptr<const SpriteSource>& Source() const { return source_; }

    const SpriteBorder& Border() const { return border_; }
    void SetBorder(SpriteBorder border) { border_ = border; }

    /// Unique over the process, never reused: renderers key their textures by it.
    uint64_t Serial() const { return serial_; }

private:
    std::string name_;
    std::shared_ptr<const SpriteSource> source_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
    uint64_t serial_;
};

/// Every sprite of the process by name.
class SpriteRegistry {
public:
    static SpriteRegistry& Global();

    /// Registers (or replaces) a sprite under `name` and returns it. The
    /// returned reference stays valid until the name is registered again or
    /// Clear().
    Sprite& Register(const std::string& name, int width, int height, SpriteGenerator generator,
                     Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 1.0f);
    /// The sprite registered under `name`, or nullptr.
    Sprite* Find(const std::string& name) const;
    /// Every sprite in the order of first registration.
    std::vector<Sprite*> All() const;
    void Clear();

private:
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::vector<Sprite*> order_;
};

}  // namespace engine
