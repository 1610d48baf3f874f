#pragma once
// Sprites are made by code: each is a named generator of pixels. A renderer
// turns a sprite into a texture the first time it draws it; headless runs
// never generate pixels unless a screenshot asks for them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace engine {

/// RGBA pixels, 8 bits a channel, straight (not premultiplied) alpha, rows
/// from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  ///< width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Draws a sprite's pixels at its size.
using SpriteGenerator = std::function<Image(int width, int height)>;

class Sprite {
public:
    /// `pivot` is the point (0..1 from the lower left) that sits at the
    /// object's position; `pixelsPerUnit` maps pixels to world units.
    Sprite(std::string name, int width, int height, SpriteGenerator generator, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 1.0f);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units at scale 1.
    Vec2 WorldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }

    /// The pixels, generated on the first call and kept.
    const Image& Pixels() const;
    bool IsGenerated() const { return generated_ != nullptr; }

    /// Owned by the renderer that drew this sprite last (its texture); opaque
    /// to everyone else. The renderer clears it when it goes away.
    mutable void* rendererData = nullptr;

private:
    std::string name_;
    int width_;
    int height_;
    SpriteGenerator generator_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    mutable std::unique_ptr<Image> generated_;
};

/// Every sprite of the process by name.
class SpriteRegistry {
public:
    static SpriteRegistry& Global();

    /// Registers (or replaces) a sprite under `name` and returns it. The
    /// returned reference stays valid until Clear().
    Sprite& Register(const std::string& name, int width, int height, SpriteGenerator generator,
                     Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 1.0f);
    /// The sprite registered under `name`, or nullptr.
    Sprite* Find(const std::string& name) const;
    std::vector<Sprite*> All() const;
    void Clear();

private:
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::vector<Sprite*> order_;
};

}  // namespace engine
