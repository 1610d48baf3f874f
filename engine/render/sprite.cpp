/*
 * Builds sprites around generator functions and keeps them in a registry by name. Pixels belong to
 * a shared source and are drawn when first needed, while the sprite adds the pivot, scale and a
 * serial of its own. Registering a name again makes a new sprite with a new serial, so textures
 * keyed by the old serial are not taken for the new picture.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

std::atomic<uint64_t> nextSerial{1};

}  // namespace

const Image& SpriteSource::Pixels() const {
    if (!generated_) generated_ = std::make_unique<Image>(PixelsAt(width_, height_));
    return *generated_;
}

Image SpriteSource::PixelsAt(int width, int height) const {
    if (width <= 0 || height <= 0) return {};
    // A source without a generator yields an image of the right size with nothing drawn in it.
    Image image = generator_ ? generator_(width, height) : Image(width, height);
    if (image.width != width || image.height != height ||
        image.pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return Image(width, height);  // a generator that drew the wrong size draws nothing
    return image;
}

Sprite::Sprite(std::string name, int width, int height, SpriteGenerator generator, Vec2 pivot,
               float pixelsPerUnit)
    : name_(std::move(name)),
      source_(std::make_shared<SpriteSource>(width, height, std::move(generator))),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f),
      serial_(nextSerial.fetch_add(1)) {}

SpriteRegistry& SpriteRegistry::Global() {
    static SpriteRegistry registry;
    return registry;
}

Sprite& SpriteRegistry::Register(const std::string& name, int width, int height,
                                 SpriteGenerator generator, Vec2 pivot, float pixelsPerUnit) {
    auto sprite =
        std::make_unique<Sprite>(name, width, height, std::move(generator), pivot, pixelsPerUnit);
    Sprite& ref = *sprite;
    auto it = sprites_.find(name);
    if (it != sprites_.end()) {
        // The list is pointed at the new sprite while the old one still exists, as the assignment
        // below destroys it. The name keeps its place in the order.
        std::replace(order_.begin(), order_.end(), it->second.get(), &ref);
        it->second = std::move(sprite);
    } else {
        order_.push_back(&ref);
        sprites_.emplace(name, std::move(sprite));
    }
    return ref;
}

Sprite* SpriteRegistry::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

std::vector<Sprite*> SpriteRegistry::All() const {
    return order_;
}

void SpriteRegistry::Clear() {
    sprites_.clear();
    order_.clear();
}

}  // namespace engine
