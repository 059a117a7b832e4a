// The window's presentation of one graphics frame: the VGA surface (640 x 480) turned
// into a picture, the picture put into the window's streaming texture, and the whole
// frame drawn into a 1280 x 960 window. SDL runs on its offscreen video driver with the
// software renderer, so the figures do not depend on a display or a graphics card.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "frontend/screen_picture.h"
#include "platform/graphics.h"

namespace {

// A design-screen-like frame: a grid of lines in several colours.
platform::GraphicsSurface Frame() {
  platform::GraphicsSurface g;
  platform::EnterGraphicsMode(g, 640, 480, platform::ColourModel::Sixteen, 0, "VGA");
  for (int i = 0; i < 640; i += 8) {
    platform::SetColour(g, static_cast<uint8_t>(1 + i / 8 % 15));
    platform::Line(g, i, 0, i, 479);
    if (i < 480) platform::Line(g, 0, i, 639, i);
  }
  return g;
}

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Window() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, 1280, 960, SDL_WINDOW_HIDDEN);
    if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer != nullptr)
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
    if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  }
  ~Window() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

void BM_PictureOfGraphicsFrame(benchmark::State& state) {
  const platform::GraphicsSurface g = Frame();
  frontend::ScreenPicture picture;
  for (auto _ : state) {
    frontend::PictureOfGraphics(g, picture);
    benchmark::DoNotOptimize(picture.rgb.data());
  }
}
BENCHMARK(BM_PictureOfGraphicsFrame);

void BM_UpdateTextureWithFrame(benchmark::State& state) {
  Window w;
  if (w.texture == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  frontend::ScreenPicture picture;
  frontend::PictureOfGraphics(Frame(), picture);
  for (auto _ : state)
    SDL_UpdateTexture(w.texture, nullptr, picture.rgb.data(), picture.width * 4);
}
BENCHMARK(BM_UpdateTextureWithFrame);

// Picture, texture update, scaled copy into the 4:3 box and present.
void BM_PresentFrame(benchmark::State& state) {
  Window w;
  if (w.texture == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  const platform::GraphicsSurface g = Frame();
  frontend::ScreenPicture picture;
  const SDL_Rect box{0, 0, 1280, 960};
  for (auto _ : state) {
    frontend::PictureOfGraphics(g, picture);
    SDL_UpdateTexture(w.texture, nullptr, picture.rgb.data(), picture.width * 4);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, nullptr, &box);
    SDL_RenderPresent(w.renderer);
  }
}
BENCHMARK(BM_PresentFrame);

}  // namespace
