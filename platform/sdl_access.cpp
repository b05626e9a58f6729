#include "platform/sdl_access.h"

#include "platform/sdl_platform.h"

namespace plat {

SDL_Window* SdlWindowOf(Platform& platform) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  return sdl ? sdl->Window() : nullptr;
}

SDL_Renderer* SdlRendererOf(Platform& platform) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  return sdl ? sdl->Renderer() : nullptr;
}

SDL_Texture* SdlPictureTextureOf(Platform& platform) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  return sdl ? sdl->PictureTexture() : nullptr;
}

long SdlPresentsShown(Platform& platform) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  return sdl ? sdl->PresentsShown() : 0;
}

void SdlComposeAndUpload(Platform& platform) {
  if (auto* sdl = dynamic_cast<SdlPlatform*>(&platform)) sdl->ComposeAndUploadNow();
}

bool SetSdlHooks(Platform& platform, SdlHooks hooks) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  if (!sdl) return false;
  sdl->hooks = std::move(hooks);
  return true;
}

}  // namespace plat
