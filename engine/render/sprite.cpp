#include "engine/render/sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::string name, int width, int height, SpriteGenerator generator, Vec2 pivot, float pixelsPerUnit)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      generator_(std::move(generator)),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f) {}

const Image& Sprite::Pixels() const {
    if (!generated_) {
        generated_ = std::make_unique<Image>(generator_ ? generator_(width_, height_) : Image(width_, height_));
        if (generated_->width != width_ || generated_->height != height_ ||
            generated_->pixels.size() != static_cast<size_t>(width_) * height_ * 4)
            *generated_ = Image(width_, height_);  // a generator that drew the wrong size draws nothing
    }
    return *generated_;
}

SpriteRegistry& SpriteRegistry::Global() {
    static SpriteRegistry registry;
    return registry;
}

Sprite& SpriteRegistry::Register(const std::string& name, int width, int height, SpriteGenerator generator,
                                 Vec2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_unique<Sprite>(name, width, height, std::move(generator), pivot, pixelsPerUnit);
    Sprite& ref = *sprite;
    auto it = sprites_.find(name);
    if (it != sprites_.end()) {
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

std::vector<Sprite*> SpriteRegistry::All() const { return order_; }

void SpriteRegistry::Clear() {
    sprites_.clear();
    order_.clear();
}

}  // namespace engine
