#pragma once
// Drawing through SDL's renderer: the window's (hardware when there is one)
// or SDL's software renderer on an off-screen surface, which needs no video
// driver at all (headless screenshots, benchmarks).

#include <memory>
#include <string>
#include <vector>

#include "platform/render_device.h"
#include "platform/sdl/changed_regions.h"
#include "platform/sdl/software_blit.h"
#include "platform/texture_table.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

class SdlBackend;

class SdlRenderDevice final : public RenderDevice {
public:
    /// Draws into the window of `backend` (not owned; must outlive the device).
    static std::unique_ptr<SdlRenderDevice> ForWindow(SdlBackend& backend);
    /// Draws into a `size` surface of its own with the software renderer.
    static std::unique_ptr<SdlRenderDevice> CreateSoftware(WindowSize size, std::string* error);
    /// Whether `renderer` is OpenGL on Mesa's processor rasterisers (no GPU):
    /// the name of the rasteriser ("llvmpipe (LLVM 15.0.6, 256 bits)"), or
    /// empty for any other renderer.
    static std::string OpenGlOnProcessor(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;
    /// Shows the frame copied last, if any (a window device on OpenGL on the
    /// processor shows each frame when the next one is drawn).
    void ShowPending();
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    const char* Name() const override {
        return surface_ != nullptr && !presented_ ? "sdl-software" : "sdl";
    }
    WindowSize OutputSize() const override;
    TextureId CreateTexture(TextureDesc desc) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame(Rgba8 clear) override;
    void SetClip(const IntRect* clip) override;
    void DrawQuad(const QuadDraw& quad) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    void EndFrame() override;
    bool ReadPixels(Image* out, std::string* error) override;
    bool SaveScreenshot(const std::string& path, std::string* error) override;

    /// Live textures (for tests and statistics).
    int TextureCount() const;

    /// A device with a surface of its own: each frame's drawing is kept
    /// until its end, then only the tiles (ChangedRegions' grid) whose
    /// drawing differs from the frame before are cleared and drawn again;
    /// the others keep their pixels, which that drawing would make anew. The
    /// store, the tabs and the HUD's panels are then drawn only when they
    /// change. Off unless asked for.
    void RetainFrames(bool on);
    /// The tiles drawn again by the last frame (1) or kept (0), in rows of
    /// ChangedRegions' grid; empty unless frames are retained.
    const std::vector<uint8_t>& RedrawnTiles() const { return redrawnTiles_; }

private:
    SdlRenderDevice() = default;
    /// A software device: a new surface of `size` and a renderer for it;
    /// textures keep their texels and make SDL's again when asked.
    bool MakeSurface(WindowSize size, std::string* error);
    /// Side of the squares whose opacity a texture remembers.
    static constexpr int kOpaqueCell = 16;
    struct Texture {
        /// Made when SDL draws the texture: at once unless we draw into the
        /// pixels ourselves, then only for triangles.
        SDL_Texture* texture = nullptr;
        /// The texels, kept when we draw into the pixels ourselves.
        std::vector<uint32_t> texels;
        int width = 0;
        int height = 0;
        /// Squares of kOpaqueCell texels with a pixel that is not opaque,
        /// summed from the top left ((columns + 1) x (rows + 1)), so that a
        /// quad can ask whether all of its texels are opaque.
        std::vector<int> seeThrough;
        int columns = 0;
        /// Never the same for two textures of a device (ids are given again).
        uint64_t serial = 0;
    };
    /// A call of a retained frame, drawn at the frame's end.
    struct Command {
        bool triangles = false;
        QuadDraw quad;
        BlendMode blend = BlendMode::Alpha;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
        bool clipOn = false;
        IntRect clip;
        IntRect reach;  // the pixels it may touch, within its clip
    };
    /// The drawing of a retained frame by tile: mixes `hash` into the tiles
    /// of `reach` and gives back `reach` within the recorded clip and the frame.
    IntRect MarkTiles(IntRect reach, uint64_t hash);
    uint64_t ClipHash(uint64_t hash) const;
    void RecordQuad(const QuadDraw& quad);
    void RecordTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount, BlendMode blend);
    /// Draws the recorded frame into the tiles whose drawing changed.
    void Replay();
    /// The frame's start as drawn: clip off, clear pending, pixels found.
    void StartDrawing(Rgba8 clear);
    void ApplyClip(const IntRect* clip);
    static void MeasureOpacity(Texture& texture, const std::vector<uint32_t>& argb);
    /// Whether every texel of `source` (whole texels) is opaque.
    static bool IsOpaque(const Texture& texture, const IntRect& source);
    /// SDL's texture of `texture`, made from its texels when first asked for.
    SDL_Texture* SdlTexture(Texture& texture);
    void Prepare(SDL_Texture* texture, Rgba8 color, BlendMode blend);
    /// True when this frame draws into the pixels itself; SDL's queued
    /// drawing is done first.
    bool Direct();
    /// The clip, or the whole surface.
    IntRect ClipOrAll() const;
    /// Does the frame's pending clear, unless `cover` (output pixels, drawn
    /// opaque next) hides the whole surface anyway.
    void Clear(const FRect* cover = nullptr);
    void FillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, BlendMode blend);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // software target, owned; null for a window
    SDL_Window* window_ = nullptr;    // the software renderer's window; null off screen
    bool ownsRenderer_ = false;
    /// SDL's software renderer: copies and fills go straight into its
    /// surface (software_blit.h), SDL draws only textured triangles.
    bool software_ = false;
    PixelTarget target_;      // this frame's surface when drawn into directly
    bool sdlQueued_ = false;  // SDL has drawing queued that is not done yet
    /// OpenGL on the processor (Mesa's software rasterisers), where our own
    /// copies are cheaper than its shaders: frames are drawn by a software
    /// device and shown through one texture of the window's size.
    std::unique_ptr<SdlRenderDevice> frameDevice_;
    SDL_Texture* frame_ = nullptr;
    WindowSize frameSize_;
    /// The window's backend when this device shows the frames itself; the
    /// frame's copy is rasterised by Mesa's threads while the next frame is
    /// drawn, and shown when that one is done.
    SdlBackend* backend_ = nullptr;
    bool shownDue_ = false;  // a frame is copied and waits to be shown
    void (*glFlush_)() = nullptr;
    /// Where the window's system can show part of the back buffer
    /// (GLX_MESA_copy_sub_buffer, Mesa on X11): only the parts of a frame
    /// that changed are uploaded, copied and shown, and the buffers are never
    /// swapped, so the back buffer keeps the frame before.
    struct SubBufferCopy {
        void* (*display)() = nullptr;
        unsigned long (*drawable)() = nullptr;
        void (*copy)(void*, unsigned long, int, int, int, int) = nullptr;
    };
    static SubBufferCopy FindSubBufferCopy();
    SubBufferCopy subCopy_;
    ChangedRegions changes_;
    std::vector<IntRect> shownRects_;  // copied into the back buffer, to show
    bool presented_ = false;           // this software device's frames are shown by another
    bool smooth_ = true;               // SDL draws plain triangles itself
    bool nearest_ = false;             // textures sampled nearest
    bool clearDue_ = false;
    Rgba8 clearColor_;
    bool clipOn_ = false;
    IntRect clip_;
    TextureTable<Texture> textures_;
    uint64_t nextSerial_ = 1;
    std::vector<IntRect> spans_;
    // Retained frames (RetainFrames).
    bool retain_ = false;
    bool recording_ = false;   // this frame's calls are kept, not drawn yet
    bool tilesKnown_ = false;  // the surface holds the frame of shownHashes_
    Rgba8 recordedClear_;
    bool recordedClipOn_ = false;
    IntRect recordedClip_;
    int tileColumns_ = 0;
    int tileRows_ = 0;
    std::vector<Command> commands_;
    std::vector<Vertex> recordedVertices_;
    std::vector<int> recordedIndices_;
    std::vector<uint64_t> tileHashes_;   // this frame's drawing, by tile
    std::vector<uint64_t> shownHashes_;  // the drawing of the surface's pixels
    std::vector<uint8_t> redrawnTiles_;
    std::vector<IntRect> redrawRects_;
    std::vector<TextureId> destroyDue_;  // destroyed while a frame was kept
    /// While a kept frame is drawn into one of its rectangles: turned copies
    /// keep their own clip and draw only inside `within_`.
    bool checkFrames_ = false;  // each kept frame compared with it drawn whole
    int checkedFrames_ = 0;
    int differingFrames_ = 0;
    int64_t redrawnCount_ = 0;  // tiles drawn again over the frames checked
    int64_t tileCount_ = 0;
    bool withinOn_ = false;
    IntRect within_;
    IntRect ownClip_;
};

}  // namespace platform
