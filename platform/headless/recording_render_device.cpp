/*
 * Records a frame's draw calls as data and rasterises them only when pixels are asked for.
 * BeginFrame empties the lists, the draw methods append to them, and ReadPixels and SaveScreenshot
 * run Replay, which feeds the list in order to a rasteriser made on first need. Textures outlast
 * frames, each pairing its description with the id the rasteriser gave it.
 */
#include "platform/headless/recording_render_device.h"

namespace platform {

RecordingRenderDevice::RecordingRenderDevice(WindowSize size, RasterizerFactory rasterizer)
    : size_(size), factory_(std::move(rasterizer)) {}

RecordingRenderDevice::RecordingRenderDevice(std::function<WindowSize()> size,
                                             RasterizerFactory rasterizer)
    : sizeSource_(std::move(size)), factory_(std::move(rasterizer)) {}

RecordingRenderDevice::~RecordingRenderDevice() = default;

TextureId RecordingRenderDevice::CreateTexture(TextureDesc desc) {
    // Accepted textures start without a rasteriser id; Replay fills it in on first use.
    if (desc.width <= 0 || desc.height <= 0 || !desc.pixels) return kNoTexture;
    return textures_.Add({std::move(desc), kNoTexture});
}

void RecordingRenderDevice::DestroyTexture(TextureId id) {
    Texture* t = textures_.Find(id);
    // The rasteriser's copy must go first, since its id is lost once the entry is removed.
    if (t != nullptr && rasterizer_ && t->rasterId != kNoTexture)
        rasterizer_->DestroyTexture(t->rasterId);
    textures_.Remove(id);
}

const std::string& RecordingRenderDevice::TextureName(TextureId id) const {
    // Being static, this gives an unknown id a string that outlives the call, as a returned
    // reference needs.
    static const std::string kNone;
    const Texture* t = textures_.Find(id);
    return t != nullptr ? t->desc.name : kNone;
}

void RecordingRenderDevice::BeginFrame(Rgba8 clear) {
    draws_.clear();
    vertices_.clear();
    indices_.clear();
    clear_ = clear;
    frameComplete_ = false;
    ++frames_;
}

void RecordingRenderDevice::SetClip(const IntRect* clip) {
    RecordedDraw d;
    d.kind = RecordedDraw::Kind::Clip;
    // A null clip is recorded too, because replay must switch clipping off at the same point in
    // the order.
    d.clipOn = clip != nullptr;
    if (clip != nullptr) d.clip = *clip;
    draws_.push_back(d);
}

void RecordingRenderDevice::DrawQuad(const QuadDraw& quad) {
    RecordedDraw d;
    d.kind = RecordedDraw::Kind::Quad;
    d.texture = quad.texture;
    d.quad = quad;
    d.blend = quad.blend;
    draws_.push_back(d);
}

void RecordingRenderDevice::DrawTriangles(TextureId texture, const Vertex* vertices,
                                          int vertexCount, const int* indices, int indexCount,
                                          BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    RecordedDraw d;
    d.kind = RecordedDraw::Kind::Triangles;
    d.texture = texture;
    d.blend = blend;
    // Offsets are stored rather than pointers, because the shared vectors may reallocate as they
    // grow. After a first call with 4 vertices and 6 indices, the next starts at vertex 4 and
    // index 6. The indices are copied unchanged, as replay passes each draw its own first vertex
    // as the base.
    d.firstVertex = static_cast<int>(vertices_.size());
    d.vertexCount = vertexCount;
    d.firstIndex = static_cast<int>(indices_.size());
    d.indexCount = indexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    draws_.push_back(d);
}

bool RecordingRenderDevice::Replay(std::string* error) {
    if (!factory_) {
        if (error) *error = "this headless device has no rasteriser";
        return false;
    }
    const WindowSize size = OutputSize();
    // A new output size needs a new rasteriser. The ids held by the textures belong to the old
    // one, so they are cleared first and each texture is created again when next used.
    if (rasterizer_ && (rasterizer_->OutputSize().width != size.width ||
                        rasterizer_->OutputSize().height != size.height)) {
        textures_.ForEach([](Texture& t) { t.rasterId = kNoTexture; });
        rasterizer_.reset();
    }
    if (!rasterizer_) {
        rasterizer_ = factory_(size, error);
        if (!rasterizer_) return false;
    }
    // Only the textures this frame uses make their pixels.
    auto raster = [&](TextureId id) -> TextureId {
        Texture* t = textures_.Find(id);
        if (t == nullptr) return kNoTexture;
        // The id is kept, so later draws and replays reuse the texture; a failed creation is tried
        // again at the next use.
        if (t->rasterId == kNoTexture) t->rasterId = rasterizer_->CreateTexture(t->desc);
        return t->rasterId;
    };
    rasterizer_->BeginFrame(clear_);
    for (const RecordedDraw& d : draws_) {
        switch (d.kind) {
            case RecordedDraw::Kind::Clip:
                rasterizer_->SetClip(d.clipOn ? &d.clip : nullptr);
                break;
            case RecordedDraw::Kind::Quad: {
                QuadDraw q = d.quad;
                q.texture = raster(d.texture);
                // A quad recorded without a texture is still drawn, but one whose texture is gone
                // or could not be created is skipped rather than drawn untextured. Triangles
                // follow the same rule.
                if (d.texture != kNoTexture && q.texture == kNoTexture) break;
                rasterizer_->DrawQuad(q);
                break;
            }
            case RecordedDraw::Kind::Triangles: {
                TextureId t = raster(d.texture);
                if (d.texture != kNoTexture && t == kNoTexture) break;
                rasterizer_->DrawTriangles(
                    t, &vertices_[static_cast<size_t>(d.firstVertex)], d.vertexCount,
                    &indices_[static_cast<size_t>(d.firstIndex)], d.indexCount, d.blend);
                break;
            }
        }
    }
    rasterizer_->EndFrame();
    return true;
}

bool RecordingRenderDevice::ReadPixels(Image* out, std::string* error) {
    // Each call replays the whole frame. If Replay fails, the && stops before rasterizer_, which
    // may be null, is used.
    return Replay(error) && rasterizer_->ReadPixels(out, error);
}

bool RecordingRenderDevice::SaveScreenshot(const std::string& path, std::string* error) {
    return Replay(error) && rasterizer_->SaveScreenshot(path, error);
}

}  // namespace platform
