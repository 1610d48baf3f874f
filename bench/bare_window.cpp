// The least an SDL window of a given size costs in memory, without the game:
// what the window benchmark's peak figures stand on.
//
//   bare_window MODE [WIDTHxHEIGHT] [FRAMES]
//
// MODE is one of
//   surface       the window's own surface filled and shown each frame (how
//                 the game shows frames with SDL's software renderer)
//   opengl-clear  SDL's OpenGL renderer, cleared and shown each frame
//   opengl-frame  SDL's OpenGL renderer showing a window-sized picture made
//                 on the processor each frame (how the game shows frames
//                 with OpenGL on the processor: one texture, uploaded)
//   opengl-gone   SDL's OpenGL renderer made and destroyed at once, then the
//                 window's own surface as in "surface" (how the game shows
//                 frames when SDL picked OpenGL and it runs on the processor)
// and the window has no depth or stencil buffer, as the game's. It prints
// the process's peak resident memory (VmHWM) in KiB.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

long PeakKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

bool Drain() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    int width = 1080;
    int height = 1920;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) width = 0;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 300;
    if ((mode != "surface" && mode != "opengl-clear" && mode != "opengl-frame" &&
         mode != "opengl-gone") ||
        width <= 0 || height <= 0 || frames <= 0) {
        std::fprintf(stderr,
                     "usage: bare_window surface|opengl-clear|opengl-frame|opengl-gone "
                     "[WIDTHxHEIGHT] [FRAMES]\n");
        return 2;
    }
    const bool surfaceShown = mode == "surface" || mode == "opengl-gone";
    if (surfaceShown) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (window == nullptr) {
        std::fprintf(stderr, "SDL_CreateWindow failed: %s\n", SDL_GetError());
        return 1;
    }
    if (mode == "opengl-gone") {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr) {
            std::fprintf(stderr, "SDL_CreateRenderer failed: %s\n", SDL_GetError());
            return 1;
        }
        SDL_DestroyRenderer(renderer);
    }
    if (surfaceShown) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr) {
            std::fprintf(stderr, "SDL_GetWindowSurface failed: %s\n", SDL_GetError());
            return 1;
        }
        for (int i = 0; i < frames && Drain(); ++i) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, i & 255, 40, 80));
            SDL_UpdateWindowSurface(window);
        }
    } else {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr) {
            std::fprintf(stderr, "SDL_CreateRenderer failed: %s\n", SDL_GetError());
            return 1;
        }
        SDL_Texture* texture = nullptr;
        std::vector<uint32_t> pixels;
        if (mode == "opengl-frame") {
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, width, height);
            if (texture == nullptr) {
                std::fprintf(stderr, "SDL_CreateTexture failed: %s\n", SDL_GetError());
                return 1;
            }
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xff102030u);
        }
        for (int i = 0; i < frames && Drain(); ++i) {
            SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(i & 255), 40, 80, 255);
            SDL_RenderClear(renderer);
            if (texture != nullptr) {
                // A band of the picture changes each frame, as the game's would.
                const size_t row = static_cast<size_t>(i % height) * static_cast<size_t>(width);
                std::fill_n(pixels.begin() + static_cast<ptrdiff_t>(row), width,
                            0xff000000u | static_cast<uint32_t>(i));
                SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
                SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            }
            SDL_RenderPresent(renderer);
        }
        if (texture != nullptr) SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
    }
    std::printf("%ld\n", PeakKib());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
