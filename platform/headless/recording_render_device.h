#pragma once
// The headless drawing device: keeps the draw calls of the last frame so
// that tests can read what was drawn where, and makes no pixels at all until
// someone asks for them. Then it replays the frame on a rasteriser (SDL's
// software renderer, handed in by whoever builds the back-ends).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render_device.h"
#include "platform/texture_table.h"

namespace platform {

/// One recorded call. Triangles keep their vertices and indices in the
/// device's frame pools (see RecordingRenderDevice::Vertices).
struct RecordedDraw {
    enum class Kind { Quad, Triangles, Clip };
    Kind kind = Kind::Quad;
    TextureId texture = kNoTexture;
    QuadDraw quad;  ///< Quad
    BlendMode blend = BlendMode::Alpha;
    int firstVertex = 0;  ///< Triangles
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    bool clipOn = false;  ///< Clip
    IntRect clip;
};

class RecordingRenderDevice final : public RenderDevice {
public:
    /// Makes the device that rasterises a replayed frame of the given size.
    using RasterizerFactory =
        std::function<std::unique_ptr<RenderDevice>(WindowSize size, std::string* error)>;

    /// A device of a fixed size.
    explicit RecordingRenderDevice(WindowSize size, RasterizerFactory rasterizer = {});
    /// A device whose size follows `size` (the headless window's, say).
    explicit RecordingRenderDevice(std::function<WindowSize()> size,
                                   RasterizerFactory rasterizer = {});
    ~RecordingRenderDevice() override;

    const char* Name() const override { return "recording"; }
    WindowSize OutputSize() const override { return sizeSource_ ? sizeSource_() : size_; }
    /// Fixes the size (a size source given at construction is dropped).
    void SetOutputSize(WindowSize size) {
        size_ = size;
        sizeSource_ = nullptr;
    }

    TextureId CreateTexture(TextureDesc desc) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame(Rgba8 clear) override;
    void SetClip(const IntRect* clip) override;
    void DrawQuad(const QuadDraw& quad) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    void EndFrame() override { frameComplete_ = true; }
    /// Whether every frame is drawn and kept (the default), or only those a
    /// screenshot asks for: the headless game records nothing by default,
    /// so its frames cost no drawing.
    void SetRecordEveryFrame(bool value) { recordEveryFrame_ = value; }
    bool WantsEveryFrame() const override { return recordEveryFrame_; }

    /// Replays the last frame on the rasteriser. Fails without one.
    bool ReadPixels(Image* out, std::string* error) override;
    bool SaveScreenshot(const std::string& path, std::string* error) override;

    // What the last frame drew (the frame being drawn, before EndFrame).
    const std::vector<RecordedDraw>& Draws() const { return draws_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    Rgba8 ClearColor() const { return clear_; }
    /// The name the texture was made with; empty for none or an unknown id.
    const std::string& TextureName(TextureId texture) const;
    /// Live textures; none of them has made pixels unless a frame was rasterised.
    int TextureCount() const { return textures_.LiveCount(); }
    int FramesBegun() const { return frames_; }

private:
    struct Texture {
        TextureDesc desc;
        TextureId rasterId = kNoTexture;  // in the rasteriser, once replayed
    };
    bool Replay(std::string* error);

    WindowSize size_;
    std::function<WindowSize()> sizeSource_;
    RasterizerFactory factory_;
    std::unique_ptr<RenderDevice> rasterizer_;
    TextureTable<Texture> textures_;
    std::vector<RecordedDraw> draws_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    Rgba8 clear_{0, 0, 0, 255};
    int frames_ = 0;
    bool frameComplete_ = false;
    bool recordEveryFrame_ = true;
};

}  // namespace platform
