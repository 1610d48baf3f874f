/*
 * Hands out the font service that was set, or a shared estimating one, built on the first call
 * that finds none set.
 */
#include "engine/render/fonts.h"

#include "platform/estimated_font_service.h"

namespace engine {
namespace {

platform::FontService* current = nullptr;

platform::FontService& Estimate() {
    static platform::EstimatedFontService estimate;
    return estimate;
}

}  // namespace

platform::FontService& Fonts::Service() {
    return current != nullptr ? *current : Estimate();
}

void Fonts::Set(platform::FontService* service) {
    current = service;
}

}  // namespace engine
