/*
 * Draws quads and triangles in one of three ways settled at creation: through SDL on a GPU, by
 * writing pixels straight into a surface, or, when OpenGL runs on the processor, in an inner
 * software device (frameDevice_) whose picture is uploaded as one texture. A device that retains
 * frames records its calls from BeginFrame on, hashes them per tile, and Replay() sends them
 * through the same drawing methods again, only for the tiles whose hash changed. Direct writes and
 * SDL's queued commands share one surface, so Direct() flushes SDL's queue before pixels are
 * touched. The clear is put off until something is drawn or the frame ends, so that an opaque quad
 * over everything can take its place.
 */
#include "platform/sdl/sdl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace platform {
namespace {

// Our vertex is laid out like SDL's, so a list of them goes to SDL as is.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
// Equal sizes would not notice fields in another order, so the offsets are pinned as well.
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));
// FillTriangle hands its list of IntRect spans to SDL_RenderFillRects by a cast, which relies on
// this.
static_assert(sizeof(IntRect) == sizeof(SDL_Rect));

SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// A renderer that cannot be queried counts as not software.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The rasteriser's name when an OpenGL renderer runs on Mesa's software
// rasterisers (no GPU), where a linear texture fetch costs a third of a frame
// at 1080 x 1920; else empty.
std::string SoftwareGlName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // rfind with position 0 matches at the start only, so "opengl" and "opengles2" pass while
    // "software" does not.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string(info.name).rfind("opengl", 0) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return {};
    // Asked of the context that is current now. A null answer gives the empty name, the same
    // result as for a real GPU.
    const unsigned char* name = getString(kGlRenderer);
    if (name == nullptr) return {};
    std::string renderer_name(reinterpret_cast<const char*>(name));
    if (renderer_name.find("llvmpipe") == std::string::npos &&
        renderer_name.find("softpipe") == std::string::npos &&
        renderer_name.find("Software Rasterizer") == std::string::npos)
        return {};
    return renderer_name;
}

// Mixes `value` into `hash` (the order of values matters).
uint64_t Mix(uint64_t hash, uint64_t value) {
    // The shifted copies of hash make the mix lopsided: Mix(1, 2) and Mix(2, 1) differ. Each step
    // can be undone, so for one given hash two different values never give the same result;
    // collisions come only from chains of several values. Unsigned overflow wraps and is part of
    // the mix.
    uint64_t z = hash ^ (value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The bit pattern is hashed, not the number, so 0.0 and -0.0 count as different. That can cost a
// needless redraw but does not hide a change.
uint64_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint64_t MixRect(uint64_t hash, const FRect& r) {
    return Mix(Mix(hash, Bits(r.x) | Bits(r.y) << 32), Bits(r.w) | Bits(r.h) << 32);
}

uint64_t ColorBits(Rgba8 c) {
    return uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24;
}

uint64_t MixVertex(uint64_t hash, const Vertex& v) {
    hash = Mix(hash, Bits(v.x) | Bits(v.y) << 32);
    return Mix(hash, Bits(v.u) | Bits(v.v) << 32 | ColorBits(v.color) << 16);
}

// The whole pixels a float rectangle reaches, with a pixel to spare.
IntRect Reach(float x0, float y0, float x1, float y1) {
    // min and max take care of rectangles with a negative width or height. For x from 10.2 to 19.5
    // this gives left 9 and right 21, a width of 12, which leaves room for the rounding done when
    // the quad is drawn.
    const int left = static_cast<int>(std::floor(std::min(x0, x1))) - 1;
    const int top = static_cast<int>(std::floor(std::min(y0, y1))) - 1;
    const int right = static_cast<int>(std::ceil(std::max(x0, x1))) + 1;
    const int bottom = static_cast<int>(std::ceil(std::max(y0, y1))) + 1;
    return {left, top, right - left, bottom - top};
}

}  // namespace

// Returns an empty SubBufferCopy unless each check passes. A null copy member is what EndFrame and
// ShowPending take as the sign to show whole frames.
SdlRenderDevice::SubBufferCopy SdlRenderDevice::FindSubBufferCopy() {
    // GLX through SDL's loader, so nothing links to libGL; on another window
    // system (or without the extension) frames are swapped whole.
    using GetDisplay = void* (*)();
    using GetContext = void* (*)();
    using QueryContext = int (*)(void*, void*, int, int*);
    using QueryExtensions = const char* (*)(void*, int);
    constexpr int kGlxScreen = 0x800C;
    const auto proc = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    SubBufferCopy found;
    found.display = reinterpret_cast<GetDisplay>(proc("glXGetCurrentDisplay"));
    found.drawable = reinterpret_cast<unsigned long (*)()>(proc("glXGetCurrentDrawable"));
    found.copy = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(
        proc("glXCopySubBufferMESA"));
    auto context = reinterpret_cast<GetContext>(proc("glXGetCurrentContext"));
    auto queryContext = reinterpret_cast<QueryContext>(proc("glXQueryContext"));
    auto extensions = reinterpret_cast<QueryExtensions>(proc("glXQueryExtensionsString"));
    if (found.display == nullptr || found.drawable == nullptr || found.copy == nullptr ||
        context == nullptr || queryContext == nullptr || extensions == nullptr)
        return {};
    void* display = found.display();
    void* current = context();
    int screen = 0;
    // Loaded functions alone prove little: there must also be a current display, context and
    // drawable. glXQueryContext returns 0 for success.
    if (display == nullptr || current == nullptr || found.drawable() == 0 ||
        queryContext(display, current, kGlxScreen, &screen) != 0)
        return {};
    const char* names = extensions(display, screen);
    if (names == nullptr) return {};
    // Whole names only: the list is separated by spaces.
    const std::string list = " " + std::string(names) + " ";
    // The spaces added at both ends let the first and last names match too, while a longer name
    // that merely starts the same does not.
    if (list.find(" GLX_MESA_copy_sub_buffer ") == std::string::npos) return {};
    return found;
}

// The window and renderer are borrowed, and the destructor may call the backend again, so the
// backend has to outlive the device. If the inner device cannot be made, drawing goes on through
// OpenGL with nearest sampling.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SdlBackend& backend) {
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
    device->renderer_ = backend.Renderer();
    device->window_ = backend.Window();
    device->software_ = IsSoftware(device->renderer_);
    // Nearest sampling keeps the software renderer fast; the textures are
    // made at the size they are drawn, so it still looks clean. OpenGL on
    // the processor samples nearest too, but keeps drawing triangles itself.
    device->smooth_ = !IsSoftware(device->renderer_);
    device->nearest_ = !device->smooth_ || !SoftwareGlName(device->renderer_).empty();
    if (!device->software_ && device->nearest_) {
        std::string error;
        WindowSize size = device->OutputSize();
        // CreateSoftware refuses a size of 0, so a window without area starts at 1 x 1. BeginFrame
        // makes the surface anew once the output has a size other than frameSize_.
        device->frameDevice_ =
            CreateSoftware({std::max(1, size.width), std::max(1, size.height)}, &error);
        if (device->frameDevice_) {
            device->frameDevice_->presented_ = true;
            device->frameDevice_->RetainFrames(true);
            // A developer's check: every kept frame is drawn whole as well
            // and compared (slow).
            device->frameDevice_->checkFrames_ = SDL_getenv("MV_CHECK_KEPT_FRAMES") != nullptr;
            device->glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
            // Without glFlush backend_ stays null: EndFrame then only copies the picture to the
            // renderer, and presenting it is left to the backend.
            if (device->glFlush_ != nullptr) {
                device->backend_ = &backend;
                backend.SetFramesShownByDevice(true);
                device->subCopy_ = FindSubBufferCopy();
            }
        }
    }
    return device;
}

std::string SdlRenderDevice::OpenGlOnProcessor(SDL_Renderer* renderer) {
    return renderer != nullptr ? SoftwareGlName(renderer) : std::string();
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateSoftware(WindowSize size,
                                                                 std::string* error) {
    // Checked before anything is allocated; `error` may be null here and in MakeSurface.
    if (size.width <= 0 || size.height <= 0 || size.width > 16384 || size.height > 16384) {
        if (error)
            *error = "bad surface size " + std::to_string(size.width) + "x" +
                     std::to_string(size.height);
        return nullptr;
    }
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
    device->ownsRenderer_ = true;
    device->software_ = true;
    device->smooth_ = false;
    device->nearest_ = true;
    // On failure the unique_ptr runs the destructor, which frees whatever MakeSurface had already
    // made.
    if (!device->MakeSurface(size, error)) return nullptr;
    return device;
}

// Also used to change the size of a living device. SDL textures belong to their renderer, so they
// are destroyed before it; the entries and their texels stay, and SdlTexture() uploads them again
// when SDL next needs one.
bool SdlRenderDevice::MakeSurface(WindowSize size, std::string* error) {
    textures_.ForEach([](Texture& t) {
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
    });
    // The software renderer draws into surface_, so it goes first.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        if (error) *error = std::string("SDL_CreateRGBSurfaceWithFormat failed: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        if (error) *error = std::string("SDL_CreateSoftwareRenderer failed: ") + SDL_GetError();
        return false;
    }
    // Nothing is queued for the new renderer, and the new surface holds no earlier frame, so
    // tilesKnown_ makes the next Replay() draw every tile.
    sdlQueued_ = false;
    tilesKnown_ = false;
    return true;
}

void SdlRenderDevice::EndFrame() {
    if (!frameDevice_) {
        if (recording_) Replay();
        // A frame in which nothing was drawn gets its clear here. After a Replay() into the
        // surface there is nothing left to clear.
        Clear();
        // A retained surface is read directly by the outer device, so SDL's queued drawing has to
        // be in the pixels before this returns.
        if (retain_ && sdlQueued_) {
            SDL_RenderFlush(renderer_);
            sdlQueued_ = false;
        }
        return;
    }
    frameDevice_->EndFrame();
    // Null while the window has had no area yet, or when the surface or texture could not be made
    // for its size; there is nothing to show then.
    if (frame_ == nullptr) return;
    // The frame before is shown first: its copy was rasterised while this
    // one was drawn, and the texture is free again once it is on screen.
    ShowPending();
    const SDL_Surface* surface = frameDevice_->surface_;
    if (subCopy_.copy != nullptr) {
        // Pixels the window lost would otherwise go unsent, because the frame itself has not
        // changed there.
        if (backend_->TakeRedrawAll()) changes_.Forget();
        auto* pixels = static_cast<uint8_t*>(surface->pixels);
        // Tiles the frame device did not draw again hold the same pixels.
        const std::vector<uint8_t>& redrawn = frameDevice_->RedrawnTiles();
        // The pitch is in bytes and the stride in 32-bit words, hence the division by 4. An empty
        // tile list is passed as null, meaning no hint, not as nothing redrawn.
        const auto& rects = changes_.Update(
            {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h},
            redrawn.empty() ? nullptr : &redrawn);
        for (const IntRect& r : rects) {
            const SDL_Rect area{r.x, r.y, r.w, r.h};
            // The pointer is to the rectangle's first pixel: with a pitch of 4320 and r at (16,
            // 32) it lies 32 * 4320 + 16 * 4 = 138304 bytes in. The pitch stays that of the whole
            // surface.
            SDL_UpdateTexture(frame_, &area,
                              pixels + static_cast<ptrdiff_t>(r.y) * surface->pitch + r.x * 4,
                              surface->pitch);
            SDL_RenderCopy(renderer_, frame_, &area, &area);
        }
        shownRects_ = rects;
        // Nothing changed, so shownDue_ stays false and the window keeps the picture it has.
        if (rects.empty()) return;
        SDL_RenderFlush(renderer_);
        glFlush_();
        shownDue_ = true;
        return;
    }
    SDL_UpdateTexture(frame_, nullptr, surface->pixels, surface->pitch);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    if (backend_ == nullptr) return;
    // Mesa starts rasterising at a flush; the buffer swap waits for it.
    SDL_RenderFlush(renderer_);
    glFlush_();
    shownDue_ = true;
}

// Puts the frame flushed by the last EndFrame on screen, either with a whole swap or by copying
// shownRects_. Frames therefore appear one EndFrame late. EndFrame must call this before it
// replaces shownRects_.
void SdlRenderDevice::ShowPending() {
    if (!shownDue_) return;
    shownDue_ = false;
    if (subCopy_.copy == nullptr) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // OpenGL counts rows from the bottom.
    void* display = subCopy_.display();
    const unsigned long drawable = subCopy_.drawable();
    if (display == nullptr || drawable == 0) return;
    // With a height of 1920, a rectangle at y 100 that is 64 high starts at row 1920 - 100 - 64 =
    // 1756 from the bottom.
    for (const IntRect& r : shownRects_)
        subCopy_.copy(display, drawable, r.x, frameSize_.height - r.y - r.h, r.w, r.h);
}

SdlRenderDevice::~SdlRenderDevice() {
    if (checkFrames_)
        std::fprintf(stderr,
                     "kept frames checked: %d, differing from the frame drawn whole: %d, tiles "
                     "drawn again: %.1f %%\n",
                     checkedFrames_, differingFrames_,
                     tileCount_ > 0 ? 100.0 * static_cast<double>(redrawnCount_) /
                                          static_cast<double>(tileCount_)
                                    : 0.0);
    // The last frame is still waiting, since no further EndFrame will show it. This has to come
    // while the renderer and frame_ are alive.
    ShowPending();
    if (backend_ != nullptr) backend_->SetFramesShownByDevice(false);
    textures_.ForEach([](Texture& t) {
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    });
    frameDevice_.reset();
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    // A window's renderer belongs to the backend and is left alone. The order matters for our own:
    // textures, then the renderer, then the surface it draws into.
    if (ownsRenderer_ && renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

WindowSize SdlRenderDevice::OutputSize() const {
    // Zeros stand if the query fails, and BeginFrame ignores a size of zero.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

int SdlRenderDevice::TextureCount() const {
    if (frameDevice_) return frameDevice_->TextureCount();
    return textures_.LiveCount();
}

// Runs desc.pixels() at once and keeps the result as ARGB words. Returns kNoTexture for a missing
// callback, a size that is not positive, an image of another size than announced, or a failed
// upload.
TextureId SdlRenderDevice::CreateTexture(TextureDesc desc) {
    if (frameDevice_) return frameDevice_->CreateTexture(std::move(desc));
    if (desc.width <= 0 || desc.height <= 0 || !desc.pixels) return kNoTexture;
    Image image = desc.pixels();
    if (image.width != desc.width || image.height != desc.height) return kNoTexture;
    // RGBA bytes to ARGB8888 words (the software renderer's own format, so blits need no
    // conversion).
    std::vector<uint32_t> argb(static_cast<size_t>(image.width) *
                               static_cast<size_t>(image.height));
    for (size_t i = 0; i < argb.size(); ++i) {
        // The bytes 10 20 30 FF (hex) become the word FF102030.
        const uint8_t* p = &image.pixels[i * 4];
        argb[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) |
                  uint32_t{p[2]};
    }
    Texture entry;
    // Frame hashes use the serial, not the id, so a new texture that is given an old id still
    // counts as a change.
    entry.serial = nextSerial_++;
    entry.width = desc.width;
    entry.height = desc.height;
    MeasureOpacity(entry, argb);
    entry.texels = std::move(argb);
    // On a GPU the upload happens now, so that a failure is reported here. In software it waits
    // until SDL itself has to draw the texture, which direct copies never need.
    if (!software_ && SdlTexture(entry) == nullptr) return kNoTexture;
    return textures_.Add(std::move(entry));
}

SDL_Texture* SdlRenderDevice::SdlTexture(Texture& t) {
    // Without texels there is nothing to build from, so the result may be null and callers must
    // check it.
    if (t.texture != nullptr || t.texels.empty()) return t.texture;
    t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  t.width, t.height);
    if (t.texture == nullptr) return nullptr;
    SDL_UpdateTexture(t.texture, nullptr, t.texels.data(), t.width * 4);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, nearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // SDL keeps its own copy; ours is needed only while we draw the pixels.
    if (!software_) std::vector<uint32_t>().swap(t.texels);
    return t.texture;
}

// Builds a table that lets IsOpaque() test a rectangle with four lookups. A cell of kOpaqueCell by
// kOpaqueCell texels is marked 1 if one of its texels has alpha below 255, and the marks are then
// summed from the top left. Row 0 and column 0 stay zero, which spares the edges a special case.
void SdlRenderDevice::MeasureOpacity(Texture& t, const std::vector<uint32_t>& argb) {
    const int columns = (t.width + kOpaqueCell - 1) / kOpaqueCell;
    const int rows = (t.height + kOpaqueCell - 1) / kOpaqueCell;
    t.columns = columns;
    t.seeThrough.assign(static_cast<size_t>(columns + 1) * static_cast<size_t>(rows + 1), 0);
    const auto at = [&](int column, int row) -> int& {
        return t.seeThrough[static_cast<size_t>(row) * static_cast<size_t>(columns + 1) +
                            static_cast<size_t>(column)];
    };
    for (int y = 0; y < t.height; ++y) {
        const uint32_t* line = &argb[static_cast<size_t>(y) * static_cast<size_t>(t.width)];
        for (int x = 0; x < t.width; ++x)
            if ((line[x] >> 24) != 255) at(x / kOpaqueCell + 1, y / kOpaqueCell + 1) = 1;
    }
    // Summed in place, which works because the cells above and to the left are sums already. With
    // 2 x 2 cells, all marked, the sums are 1 and 2 in the first row, then 2 and 1 + 2 + 2 - 1 =
    // 4.
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
            at(column, row) += at(column - 1, row) + at(column, row - 1) - at(column - 1, row - 1);
}

// The rectangle is widened to whole cells: with cells of 8 texels, x 5 and width 16 would test
// cells 0 to 2. A hole just outside the rectangle can thus give false, which costs a blend, but a
// hole inside it never gives true.
bool SdlRenderDevice::IsOpaque(const Texture& t, const IntRect& s) {
    if (t.seeThrough.empty() || s.w <= 0 || s.h <= 0) return false;
    const int x0 = std::max(0, s.x) / kOpaqueCell;
    const int y0 = std::max(0, s.y) / kOpaqueCell;
    const int columns = t.columns;
    const int rows = static_cast<int>(t.seeThrough.size()) / (columns + 1) - 1;
    const int x1 =
        std::min(columns, (std::min(t.width, s.x + s.w) + kOpaqueCell - 1) / kOpaqueCell);
    const int y1 = std::min(rows, (std::min(t.height, s.y + s.h) + kOpaqueCell - 1) / kOpaqueCell);
    if (x1 <= x0 || y1 <= y0) return false;
    const auto at = [&](int column, int row) {
        return t.seeThrough[static_cast<size_t>(row) * static_cast<size_t>(columns + 1) +
                            static_cast<size_t>(column)];
    };
    // Marked cells inside = whole corner sum minus the part above and the part to the left, plus
    // their overlap, which was taken off twice.
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == 0;
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    if (frameDevice_) {
        frameDevice_->DestroyTexture(id);
        return;
    }
    // Triangle commands keep their texture in quad.texture as well, so this one test covers both
    // kinds.
    if (recording_ && textures_.Find(id) != nullptr &&
        std::any_of(commands_.begin(), commands_.end(),
                    [id](const Command& c) { return c.quad.texture == id; })) {
        // The kept frame still draws it; its id is not given out again
        // before then. One it does not draw (a screen-sized picture replaced
        // by its copy) is given back at once.
        destroyDue_.push_back(id);
        return;
    }
    if (Texture* t = textures_.Find(id); t != nullptr && t->texture != nullptr)
        SDL_DestroyTexture(t->texture);
    textures_.Remove(id);
}

void SdlRenderDevice::BeginFrame(Rgba8 clear) {
    if (frameDevice_) {
        const WindowSize size = OutputSize();
        // A window that reports no area keeps the old surface and texture, and drawing goes on at
        // the old size.
        if (size.width > 0 && size.height > 0 &&
            (size.width != frameSize_.width || size.height != frameSize_.height)) {
            if (frame_ != nullptr) SDL_DestroyTexture(frame_);
            frame_ = nullptr;
            // Left empty until everything below has succeeded, so a failure is tried again at the
            // next BeginFrame.
            frameSize_ = {};
            changes_.Forget();
            // The waiting frame was made for the old size and its texture has just been destroyed,
            // so it is dropped.
            shownDue_ = false;
            if (frameDevice_->MakeSurface(size, nullptr)) {
                frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, size.width, size.height);
                if (frame_ != nullptr) {
                    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
                    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
                    frameSize_ = size;
                }
            }
        }
        frameDevice_->BeginFrame(clear);
        return;
    }
    if (retain_) {
        if (recording_) Replay();  // a frame left unfinished is drawn still
        recording_ = true;
        recordedClear_ = clear;
        recordedClipOn_ = false;
        commands_.clear();
        recordedVertices_.clear();
        recordedIndices_.clear();
        const WindowSize size = OutputSize();
        // Rounded up, so a strip narrower than a tile at the right edge still has a tile of its
        // own; the same goes for the rows.
        tileColumns_ =
            (std::max(0, size.width) + ChangedRegions::kTileWidth - 1) / ChangedRegions::kTileWidth;
        tileRows_ = (std::max(0, size.height) + ChangedRegions::kTileHeight - 1) /
                    ChangedRegions::kTileHeight;
        const uint64_t start =
            Mix(0x6a09e667f3bcc909ull, uint64_t{clear.r} | uint64_t{clear.g} << 8 |
                                           uint64_t{clear.b} << 16 | uint64_t{clear.a} << 24);
        // Every tile starts from the clear colour, so a new colour changes each hash and the whole
        // frame is drawn again, even where no command reaches.
        tileHashes_.assign(static_cast<size_t>(tileColumns_) * tileRows_, start);
        return;
    }
    StartDrawing(clear);
}

// Sets the state for a frame that is really drawn, whether straight from BeginFrame or from
// Replay(). No pixel is written here: clearDue_ leaves that to Clear().
void SdlRenderDevice::StartDrawing(Rgba8 clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    // Cleared on the first call, which may well be an opaque background
    // over the whole surface (a full-screen fill saved in software).
    clearDue_ = true;
    clearColor_ = clear;
    // Stays empty on the early returns below, and Direct() then answers false, which sends the
    // drawing through SDL.
    target_ = {};
    if (!software_) return;
    // Asked for each frame, since a resize makes the window's earlier surface invalid.
    SDL_Surface* surface = surface_ != nullptr ? surface_ : SDL_GetWindowSurface(window_);
    // Our copies write ARGB or XRGB words; any other surface is left to SDL.
    if (surface == nullptr || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 ||
        surface->format->Rmask != 0x00ff0000u || surface->format->Gmask != 0x0000ff00u ||
        surface->format->Bmask != 0x000000ffu || surface->pitch % 4 != 0)
        return;
    target_ = {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
}

// Call this right before writing pixels, not earlier. SDL holds its commands back, so without the
// flush older drawing would land on top of the new pixels. False means the call has to go through
// SDL.
bool SdlRenderDevice::Direct() {
    if (target_.pixels == nullptr) return false;
    if (sdlQueued_) {
        SDL_RenderFlush(renderer_);
        sdlQueued_ = false;
    }
    return true;
}

// In surface pixels. The software routines do not see SDL's clip, so it is passed to them through
// this.
IntRect SdlRenderDevice::ClipOrAll() const {
    return clipOn_ ? clip_ : IntRect{0, 0, target_.width, target_.height};
}

// Does the clear that is due, at most once per frame or redrawn part. `cover` is the area the
// caller is about to paint opaque, or null if it cannot stand in for the clear. When it covers
// everything, the clear is skipped.
void SdlRenderDevice::Clear(const FRect* cover) {
    if (!clearDue_) return;
    clearDue_ = false;
    if (withinOn_) {
        // A kept frame drawn again in part: the clear is of that part.
        const auto covers = [&](float x, float y, float w, float h) {
            return x <= static_cast<float>(within_.x) && y <= static_cast<float>(within_.y) &&
                   x + w >= static_cast<float>(within_.x + within_.w) &&
                   y + h >= static_cast<float>(within_.y + within_.h);
        };
        // The clip has to cover the part as well: a quad over a 64 x 64 part, clipped to its upper
        // 32 rows, would leave the lower half with the old frame's pixels.
        if (cover != nullptr && covers(cover->x, cover->y, cover->w, cover->h) && clipOn_ &&
            covers(static_cast<float>(clip_.x), static_cast<float>(clip_.y),
                   static_cast<float>(clip_.w), static_cast<float>(clip_.h)))
            return;
        if (Direct()) SoftwareFill(target_, within_, &within_, 1, clearColor_, BlendMode::Opaque);
        return;
    }
    if (cover != nullptr) {
        const WindowSize size = OutputSize();
        const auto covers = [&](float x, float y, float w, float h) {
            return x <= 0 && y <= 0 && x + w >= static_cast<float>(size.width) &&
                   y + h >= static_cast<float>(size.height);
        };
        if (covers(cover->x, cover->y, cover->w, cover->h) &&
            (!clipOn_ || covers(static_cast<float>(clip_.x), static_cast<float>(clip_.y),
                                static_cast<float>(clip_.w), static_cast<float>(clip_.h))))
            return;
    }
    if (Direct()) {
        // Uses the whole surface, not ClipOrAll(), since the clip belongs to the drawing call that
        // set off the clear.
        const IntRect all{0, 0, target_.width, target_.height};
        SoftwareFill(target_, all, &all, 1, clearColor_, BlendMode::Opaque);
        return;
    }
    // The clip limits SDL_RenderClear too; a clear is of the whole surface.
    sdlQueued_ = true;
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    if (clipOn_) {
        SDL_Rect r{clip_.x, clip_.y, clip_.w, clip_.h};
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

void SdlRenderDevice::SetClip(const IntRect* clip) {
    if (frameDevice_) {
        frameDevice_->SetClip(clip);
        return;
    }
    if (recording_) {
        // Only noted while recording. Each recorded command takes a copy of the clip, and Replay()
        // applies it.
        recordedClipOn_ = clip != nullptr;
        if (clip != nullptr) recordedClip_ = *clip;
        return;
    }
    ApplyClip(clip);
}

// Keeps clip_ and SDL's own clip the same, so that direct writes and SDL's drawing are cut alike
// within one frame.
void SdlRenderDevice::ApplyClip(const IntRect* clip) {
    clipOn_ = clip != nullptr;
    if (clip == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    clip_ = *clip;
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::Prepare(SDL_Texture* texture, Rgba8 color, BlendMode blend) {
    // SDL keeps these settings on the texture, not with the draw call, so they are set before each
    // use; otherwise the tint of the previous quad would remain.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, ToSdl(blend));
}

void SdlRenderDevice::DrawQuad(const QuadDraw& q) {
    if (frameDevice_) {
        frameDevice_->DrawQuad(q);
        return;
    }
    // Returns before Clear(), so a quad that draws nothing does not use up the chance to skip the
    // clear.
    if (q.color.a == 0 || q.dest.w == 0 || q.dest.h == 0) return;
    if (recording_) {
        RecordQuad(q);
        return;
    }
    const Texture* t = textures_.Find(q.texture);
    // A texture id that is no longer alive draws nothing, while kNoTexture means a plain fill.
    if (q.texture != kNoTexture && t == nullptr) return;
    FRect src = q.source;
    // A source without width stands for the whole texture.
    if (t != nullptr && src.w <= 0)
        src = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};

    // Angles are in degrees; less than a thousandth of one counts as straight.
    const bool straight = std::fabs(q.angle) < 1e-3f && !q.flipX && !q.flipY;
    if (straight) {
        // Whole pixels by the edges, so that neighbouring quads (the nine
        // parts of a panel) meet without gaps or overlaps.
        const float x0 = std::round(std::min(q.dest.x, q.dest.x + q.dest.w));
        const float y0 = std::round(std::min(q.dest.y, q.dest.y + q.dest.h));
        // Rounding x and width apart would not meet: x 10.4 and width 5.4 would end at 10 + 5 =
        // 15, but the edge is 15.8, which rounds to 16, where the next quad starts.
        const float x1 = std::round(std::max(q.dest.x, q.dest.x + q.dest.w));
        const float y1 = std::round(std::max(q.dest.y, q.dest.y + q.dest.h));
        // A quad thinner than a pixel can vanish: from 10.1 to 10.4 both edges round to 10.
        if (x1 <= x0 || y1 <= y0) return;
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (t == nullptr) {
            // An opaque fill needs no blending (much faster in software).
            const bool opaque =
                q.blend == BlendMode::Opaque || (q.color.a == 255 && q.blend == BlendMode::Alpha);
            const FRect area{dst.x, dst.y, dst.w, dst.h};
            // The clear comes before the fill, as it may itself write pixels or queue an SDL
            // command.
            Clear(opaque ? &area : nullptr);
            if (Direct()) {
                const IntRect r{static_cast<int>(x0), static_cast<int>(y0),
                                static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
                SoftwareFill(target_, ClipOrAll(), &r, 1, q.color,
                             opaque ? BlendMode::Opaque : q.blend);
                return;
            }
            // Set wherever a command goes into SDL's queue, so that the next Direct() knows it
            // must flush.
            sdlQueued_ = true;
            SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : ToSdl(q.blend));
            SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                   static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
        // Opaque texels drawn untinted in alpha need no blending either:
        // the middles of panels and cards, pictures without holes.
        BlendMode blend = q.blend;
        if (blend == BlendMode::Alpha && q.color.a == 255 && IsOpaque(*t, {s.x, s.y, s.w, s.h}))
            blend = BlendMode::Opaque;
        const FRect area{dst.x, dst.y, dst.w, dst.h};
        // Only an opaque result may replace the clear; a blended quad needs the clear colour
        // beneath it.
        Clear(blend == BlendMode::Opaque ? &area : nullptr);
        if (Direct() && !t->texels.empty()) {
            const PixelSource texels{t->texels.data(), t->width, t->width, t->height};
            const IntRect to{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                             static_cast<int>(y1 - y0)};
            SoftwareCopy(target_, ClipOrAll(), texels, {s.x, s.y, s.w, s.h}, to, q.color, blend);
            return;
        }
        // Looked up again without const, because SdlTexture() may create the SDL copy on first
        // use.
        SDL_Texture* texture = SdlTexture(*textures_.Find(q.texture));
        if (texture == nullptr) return;
        sdlQueued_ = true;
        Prepare(texture, q.color, blend);
        SDL_RenderCopyF(renderer_, texture, &s, &dst);
        return;
    }

    if (t != nullptr && Direct() && !t->texels.empty()) {
        Clear();  // before the copy, even when it is the frame's first call
        const PixelSource texels{t->texels.data(), t->width, t->width, t->height};
        // In a partial redraw clip_ is already cut to the part, so the command's own clip is
        // passed from ownClip_ and the part separately as within_.
        SoftwareCopyTurned(target_, withinOn_ ? ownClip_ : ClipOrAll(), texels,
                           {src, q.dest, q.angle, q.flipX, q.flipY}, q.color, q.blend,
                           withinOn_ ? &within_ : nullptr);
        return;
    }
    // Rotated or flipped: two triangles. The software renderer's rotated
    // copy makes a new surface every call; triangles do not.
    const float cx = q.dest.x + q.dest.w * 0.5f;
    const float cy = q.dest.y + q.dest.h * 0.5f;
    const float rad = q.angle * 3.14159265358979f / 180.0f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (t != nullptr) {
        u0 = src.x / t->width;
        v0 = src.y / t->height;
        u1 = (src.x + src.w) / t->width;
        v1 = (src.y + src.h) / t->height;
    }
    // Swapping the texture coordinates mirrors the picture without moving the corners.
    if (q.flipX) std::swap(u0, u1);
    if (q.flipY) std::swap(v0, v1);
    const float hx = q.dest.w * 0.5f;
    const float hy = q.dest.h * 0.5f;
    const float corners[4][4] = {
        {-hx, -hy, u0, v0}, {hx, -hy, u1, v0}, {hx, hy, u1, v1}, {-hx, hy, u0, v1}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // Turns each corner about the centre. With y pointing down a positive angle is clockwise:
        // at 90 degrees the top left corner (-hx, -hy) goes to (cx + hy, cy - hx), the top right.
        v[i].x = cx + corners[i][0] * cs - corners[i][1] * sn;
        v[i].y = cy + corners[i][0] * sn + corners[i][1] * cs;
        v[i].color = q.color;
        v[i].u = corners[i][2];
        v[i].v = corners[i][3];
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(q.texture, v, 4, kIndices, 6, q.blend);
}

// Also the last step of a turned or flipped quad. Textured triangles go to SDL even in software,
// where they share the surface with direct writes.
void SdlRenderDevice::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount, BlendMode blend) {
    if (frameDevice_) {
        frameDevice_->DrawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (recording_) {
        RecordTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    Texture* t = textures_.Find(texture);
    if (texture != kNoTexture && t == nullptr) return;
    // No cover is offered, since triangles are not checked for filling the frame.
    Clear();
    SDL_Texture* sdlTexture = t != nullptr ? SdlTexture(*t) : nullptr;
    if (t != nullptr && sdlTexture == nullptr) return;
    if (t != nullptr) {
        // The colour is in the vertices here, so the tint a quad may have left on the texture is
        // replaced by a default Rgba8.
        Prepare(sdlTexture, Rgba8{}, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    }
    if (t == nullptr && !smooth_) {
        // SDL's software rasteriser tests every pixel of a triangle's bounding
        // box, which is slow for the long thin triangles of trails and lines.
        // Plain triangles are cut into rows here and drawn as blended spans,
        // each triangle in the mean of its corners' colours (trails and lines
        // fade over many short segments, so the steps do not show).
        for (int i = 0; i + 2 < indexCount; i += 3) {
            const Vertex* c[3];
            for (int k = 0; k < 3; ++k) {
                const int index = indices[i + k];
                // A bad index ends the call; the triangles before it have been drawn by then.
                if (index < 0 || index >= vertexCount) return;
                c[k] = &vertices[index];
            }
            FillTriangle(*c[0], *c[1], *c[2], blend);
        }
        return;
    }
    const auto* sdlVertices = reinterpret_cast<const SDL_Vertex*>(vertices);
    sdlQueued_ = true;
    SDL_RenderGeometry(renderer_, sdlTexture, sdlVertices, vertexCount, indices, indexCount);
}

// Cuts the triangle into one span per pixel row and fills the spans together in a single colour.
void SdlRenderDevice::FillTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                                   BlendMode blend) {
    // The sums are made as int, so three times 255 does not overflow a byte.
    const Rgba8 mean{static_cast<uint8_t>((a.color.r + b.color.r + c.color.r) / 3),
                     static_cast<uint8_t>((a.color.g + b.color.g + c.color.g) / 3),
                     static_cast<uint8_t>((a.color.b + b.color.b + c.color.b) / 3),
                     static_cast<uint8_t>((a.color.a + b.color.a + c.color.a) / 3)};
    if (mean.a == 0) return;
    const Vertex* v[3] = {&a, &b, &c};
    // With the corners in order of y, the edge from v[0] to v[2] runs the full height and the
    // other two share the opposite side, meeting at y1.
    std::sort(v, v + 3, [](const Vertex* p, const Vertex* q) { return p->y < q->y; });
    const float y0 = v[0]->y, y1 = v[1]->y, y2 = v[2]->y;
    if (y2 - y0 < 1e-6f) return;
    // x where the edge p-q crosses height y.
    auto across = [](const Vertex* p, const Vertex* q, float y) {
        const float dy = q->y - p->y;
        // A level edge has no crossing to work out, and its start is taken instead of dividing by
        // nearly zero.
        return std::fabs(dy) < 1e-6f ? p->x : p->x + (q->x - p->x) * (y - p->y) / dy;
    };
    spans_.clear();
    // Pixel centres with y0 <= y < y2 and x0 <= x < x1 are covered, so that
    // triangles sharing an edge never paint a pixel twice.
    const int rowFirst = static_cast<int>(std::ceil(y0 - 0.5f));
    // For y0 = 2.3 and y2 = 5.0 the rows run from ceil(1.8) = 2 up to, not including, ceil(4.5) =
    // 5: centres 2.5, 3.5 and 4.5.
    const int rowEnd = static_cast<int>(std::ceil(y2 - 0.5f));
    for (int row = rowFirst; row < rowEnd; ++row) {
        const float y = row + 0.5f;
        float xa = across(v[0], v[2], y);
        // Above y1 the short side is the edge v[0]-v[1], from there on v[1]-v[2]. Which one lies
        // to the left depends on the triangle, hence the swap.
        float xb = y < y1 ? across(v[0], v[1], y) : across(v[1], v[2], y);
        if (xa > xb) std::swap(xa, xb);
        const int x0 = static_cast<int>(std::ceil(xa - 0.5f));
        const int x1 = static_cast<int>(std::ceil(xb - 0.5f));
        if (x1 > x0) spans_.push_back({x0, row, x1 - x0, 1});
    }
    if (spans_.empty()) return;
    if (Direct()) {
        SoftwareFill(target_, ClipOrAll(), spans_.data(), static_cast<int>(spans_.size()), mean,
                     blend);
        return;
    }
    sdlQueued_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    SDL_SetRenderDrawColor(renderer_, mean.r, mean.g, mean.b, mean.a);
    SDL_RenderFillRects(renderer_, reinterpret_cast<const SDL_Rect*>(spans_.data()),
                        static_cast<int>(spans_.size()));
}

// Gives the frame as drawn so far, in RGBA bytes. On failure `out` is left as it was.
bool SdlRenderDevice::ReadPixels(Image* out, std::string* error) {
    if (frameDevice_) return frameDevice_->ReadPixels(out, error);
    if (recording_) {
        // Read in the middle of a kept frame: drawn now, and whatever
        // follows it this frame goes straight in (the next frame is drawn whole).
        Replay();
        // The hashes now describe only the part recorded before the read, so the next frame must
        // not be compared with them.
        tilesKnown_ = false;
    }
    // Before any drawing this makes the read return the clear colour, not an older frame.
    Clear();
    WindowSize size = OutputSize();
    Image image(size.width, size.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             size.width * 4) != 0) {
        if (error) *error = std::string("SDL_RenderReadPixels failed: ") + SDL_GetError();
        return false;
    }
    *out = std::move(image);
    return true;
}

bool SdlRenderDevice::SaveScreenshot(const std::string& path, std::string* error) {
    Image image;
    if (!ReadPixels(&image, error)) return false;
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;  // a screen has no holes
    // The surface borrows the image's pixels without copying them, so the image has to live until
    // the surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        if (error)
            *error = std::string("SDL_CreateRGBSurfaceWithFormatFrom failed: ") + SDL_GetError();
        return false;
    }
    // The result is kept and judged after the surface is freed, so that both outcomes free it.
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        if (error) *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace platform

namespace platform {

void SdlRenderDevice::RetainFrames(bool on) {
    // A frame already recorded is drawn before recording ends, or it would be lost.
    if (!on && recording_) Replay();
    // Needs a surface of our own, whose pixels last from frame to frame. A device without one
    // stays as it was, drawing at once.
    retain_ = on && surface_ != nullptr;
    if (retain_) return;
    // Forgotten, so that retaining frames again later starts with one drawn whole.
    tilesKnown_ = false;
    shownHashes_.clear();
    redrawnTiles_.clear();
}

// A command moved to another clip must count as changed even if its own values are the same.
uint64_t SdlRenderDevice::ClipHash(uint64_t hash) const {
    if (!recordedClipOn_) return Mix(hash, 0);
    const IntRect& c = recordedClip_;
    // The 1 added keeps a clip at (0, 0) apart from no clip at this step. Casting through uint32_t
    // stops a negative y from spreading its sign bits over x.
    return Mix(
        Mix(hash, 1 + (static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32 |
                       static_cast<uint32_t>(c.y))),
        static_cast<uint64_t>(static_cast<uint32_t>(c.w)) << 32 | static_cast<uint32_t>(c.h));
}

// Mixes a command's hash into each tile it can touch and returns its reach cut to the clip and the
// tile grid. An empty result means that nothing of it can be seen, and the callers then leave the
// command out.
IntRect SdlRenderDevice::MarkTiles(IntRect reach, uint64_t hash) {
    if (recordedClipOn_ && !Intersect(reach, recordedClip_)) return {};
    constexpr int kW = ChangedRegions::kTileWidth;
    constexpr int kH = ChangedRegions::kTileHeight;
    if (!Intersect(reach, {0, 0, tileColumns_ * kW, tileRows_ * kH})) return {};
    const int column0 = reach.x / kW;
    // The last pixel decides, not the edge after it: with tiles 64 wide, x 60 and width 10 end at
    // pixel 69, in column 1, while x 60 and width 4 stay in column 0.
    const int column1 = (reach.x + reach.w - 1) / kW;
    const int row1 = (reach.y + reach.h - 1) / kH;
    for (int row = reach.y / kH; row <= row1; ++row) {
        // Mix() depends on order, so two overlapping commands that change places also change the
        // tile's hash.
        uint64_t* line = &tileHashes_[static_cast<size_t>(row) * tileColumns_];
        for (int column = column0; column <= column1; ++column)
            line[column] = Mix(line[column], hash);
    }
    return reach;
}

void SdlRenderDevice::RecordQuad(const QuadDraw& q) {
    const Texture* t = textures_.Find(q.texture);
    if (q.texture != kNoTexture && t == nullptr) return;
    // The starting constant differs from the one in RecordTriangles, so a quad and a triangle with
    // like values hash apart.
    uint64_t hash = Mix(ClipHash(0x243f6a8885a308d3ull), t != nullptr ? t->serial : 0);
    hash = MixRect(MixRect(hash, q.source), q.dest);
    // Packed without overlap: the angle in the low 32 bits, the flips in bits 32 and 33, the blend
    // mode from bit 34.
    hash = Mix(hash, Bits(q.angle) | uint64_t{q.flipX} << 32 | uint64_t{q.flipY} << 33 |
                         static_cast<uint64_t>(q.blend) << 34);
    hash = Mix(hash, ColorBits(q.color));
    IntRect reach;
    if (std::fabs(q.angle) < 1e-3f && !q.flipX && !q.flipY) {
        reach = Reach(q.dest.x, q.dest.y, q.dest.x + q.dest.w, q.dest.y + q.dest.h);
    } else {
        // Turned about its centre: within the circle through its corners.
        const float cx = q.dest.x + q.dest.w * 0.5f;
        const float cy = q.dest.y + q.dest.h * 0.5f;
        // Half the diagonal: a 30 x 40 quad stays within 25 pixels of its centre at any angle.
        const float r = 0.5f * std::sqrt(q.dest.w * q.dest.w + q.dest.h * q.dest.h);
        reach = Reach(cx - r, cy - r, cx + r, cy + r);
    }
    reach = MarkTiles(reach, hash);
    if (reach.w <= 0) return;
    Command c;
    c.quad = q;
    c.clipOn = recordedClipOn_;
    c.clip = recordedClip_;
    c.reach = reach;
    commands_.push_back(c);
}

// Each triangle is hashed into only the tiles it reaches, so a change at one end of a long trail
// leaves the tiles at the other end alone. The call is still stored as one command, with a reach
// around its visible triangles.
void SdlRenderDevice::RecordTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                      const int* indices, int indexCount, BlendMode blend) {
    const Texture* t = textures_.Find(texture);
    if (texture != kNoTexture && t == nullptr) return;
    const uint64_t base = Mix(Mix(ClipHash(0x13198a2e03707344ull), t != nullptr ? t->serial : 0),
                              static_cast<uint64_t>(blend));
    bool valid = true;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) valid = false;
    IntRect reach{};
    // Indices out of range cannot be followed to find a reach, so all tiles are marked. The fresh
    // serial makes their hashes new each time, so they do not match the last frame's.
    if (!valid) {
        // Drawn as it is, every frame.
        reach = MarkTiles({0, 0, tileColumns_ * ChangedRegions::kTileWidth,
                           tileRows_ * ChangedRegions::kTileHeight},
                          Mix(base, nextSerial_++));
    } else {
        int left = 0, top = 0, right = 0, bottom = 0;
        for (int i = 0; i + 2 < indexCount; i += 3) {
            const Vertex& a = vertices[indices[i]];
            const Vertex& b = vertices[indices[i + 1]];
            const Vertex& c = vertices[indices[i + 2]];
            const uint64_t hash = MixVertex(MixVertex(MixVertex(base, a), b), c);
            const IntRect r = MarkTiles(Reach(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                                              std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})),
                                        hash);
            if (r.w <= 0) continue;
            // The first visible triangle sets the bounds. Starting from the zeros above would
            // stretch the reach to the top left corner.
            if (reach.w <= 0) {
                left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
            } else {
                left = std::min(left, r.x);
                top = std::min(top, r.y);
                right = std::max(right, r.x + r.w);
                bottom = std::max(bottom, r.y + r.h);
            }
            reach = {left, top, right - left, bottom - top};
        }
    }
    if (reach.w <= 0) return;
    Command c;
    c.triangles = true;
    c.quad.texture = texture;
    c.blend = blend;
    // Stored as positions, not pointers, because the vectors may move as later commands are added.
    c.firstVertex = static_cast<int>(recordedVertices_.size());
    c.vertexCount = vertexCount;
    c.firstIndex = static_cast<int>(recordedIndices_.size());
    c.indexCount = indexCount;
    c.clipOn = recordedClipOn_;
    c.clip = recordedClip_;
    c.reach = reach;
    // Copied, so the caller may reuse its arrays after the call. The indices still count from the
    // command's own first vertex, which is the one Replay() passes.
    recordedVertices_.insert(recordedVertices_.end(), vertices, vertices + vertexCount);
    recordedIndices_.insert(recordedIndices_.end(), indices, indices + indexCount);
    commands_.push_back(c);
}

void SdlRenderDevice::Replay() {
    // Must come first: DrawQuad, DrawTriangles and DestroyTexture look at it, and would otherwise
    // record or put off again what is carried out here.
    recording_ = false;
    const size_t tiles = tileHashes_.size();
    // With no earlier frame to compare with, or a different number of tiles, everything is drawn.
    const bool all = !tilesKnown_ || shownHashes_.size() != tiles;
    redrawnTiles_.resize(tiles);
    for (size_t i = 0; i < tiles; ++i)
        redrawnTiles_[i] = all || tileHashes_[i] != shownHashes_[i] ? 1 : 0;
    // Only after the comparison above: this frame's hashes become the ones the next frame is
    // compared with.
    shownHashes_.swap(tileHashes_);
    tilesKnown_ = true;
    StartDrawing(recordedClear_);
    const auto draw = [&](const Command& c) {
        if (c.triangles) {
            DrawTriangles(c.quad.texture, &recordedVertices_[static_cast<size_t>(c.firstVertex)],
                          c.vertexCount, &recordedIndices_[static_cast<size_t>(c.firstIndex)],
                          c.indexCount, c.blend);
        } else {
            DrawQuad(c.quad);
        }
    };
    if (!Direct()) {
        // SDL draws into this surface: the whole frame, as recorded.
        for (const Command& c : commands_) {
            ApplyClip(c.clipOn ? &c.clip : nullptr);
            draw(c);
        }
        // SDL drew the frame whole, so every tile is reported as redrawn and the next frame does
        // not rely on these hashes.
        std::fill(redrawnTiles_.begin(), redrawnTiles_.end(), uint8_t{1});
        tilesKnown_ = false;
    } else {
        // StartDrawing() has just made a clear due. If no tile changed, EndFrame's Clear() would
        // otherwise wipe the kept frame; each area below sets it again for itself.
        clearDue_ = false;
        const IntRect allPixels{0, 0, target_.width, target_.height};
        const auto drawInto = [&](const std::vector<IntRect>& areas) {
            for (const IntRect& area : areas) {
                // Cleared at the first call unless it covers the part opaque.
                withinOn_ = true;
                within_ = area;
                clearDue_ = true;
                for (const Command& c : commands_) {
                    IntRect clip = area;
                    // Commands that do not reach this area, or whose own clip lies outside it, are
                    // left out.
                    if (!Intersect(clip, c.reach) || (c.clipOn && !Intersect(clip, c.clip)))
                        continue;
                    // The cut clip keeps the drawing inside the area. A blended command spilling
                    // over would be blended twice onto pixels that are kept.
                    ApplyClip(&clip);
                    ownClip_ = c.clipOn ? c.clip : allPixels;
                    draw(c);
                }
                // For an area that no command reaches any longer, such as where something has just
                // vanished. withinOn_ is still set, so only this area is cleared.
                Clear();
                withinOn_ = false;
            }
            if (sdlQueued_) {
                SDL_RenderFlush(renderer_);
                sdlQueued_ = false;
            }
        };
        ChangedRegions::TileRects(redrawnTiles_, tileColumns_, tileRows_, target_.width,
                                  target_.height, &redrawRects_);
        drawInto(redrawRects_);
        if (checkFrames_) {
            // The frame drawn whole over the kept one must change no pixel.
            const auto rows = [&](std::vector<uint32_t>& out) {
                out.resize(static_cast<size_t>(target_.width) * target_.height);
                for (int y = 0; y < target_.height; ++y)
                    std::memcpy(&out[static_cast<size_t>(y) * target_.width],
                                target_.pixels + static_cast<ptrdiff_t>(y) * target_.stride,
                                static_cast<size_t>(target_.width) * 4);
            };
            std::vector<uint32_t> kept;
            std::vector<uint32_t> whole;
            rows(kept);
            // Runs after the kept pixels were copied out, since it draws over them.
            drawInto({allPixels});
            rows(whole);
            ++checkedFrames_;
            if (kept != whole) ++differingFrames_;
            for (uint8_t t : redrawnTiles_) redrawnCount_ += t;
            tileCount_ += static_cast<int64_t>(redrawnTiles_.size());
        }
    }
    ApplyClip(nullptr);
    // Held back until here because the commands above still used these textures. recording_ is
    // false now, so they are really destroyed.
    for (TextureId id : destroyDue_) DestroyTexture(id);
    destroyDue_.clear();
}

}  // namespace platform
