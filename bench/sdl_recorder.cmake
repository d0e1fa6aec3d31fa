# The SDL calls sdl_recorder.cpp wraps: velquora_wrap_sdl_calls(TARGET) links TARGET so that they
# reach the recorder first.
set(velquora_recorded_sdl_calls SDL_SetRenderTarget SDL_SetRenderDrawColor SDL_SetRenderDrawBlendMode
  SDL_RenderClear SDL_SetTextureColorMod SDL_SetTextureAlphaMod SDL_SetTextureBlendMode SDL_SetTextureScaleMode
  SDL_RenderCopy SDL_RenderCopyF SDL_RenderCopyExF SDL_RenderFillRectF SDL_RenderDrawRectF SDL_RenderGeometry
  SDL_RenderPresent SDL_RenderFlush SDL_DestroyTexture)
function(velquora_wrap_sdl_calls target)
  list(TRANSFORM velquora_recorded_sdl_calls PREPEND "-Wl,--wrap=" OUTPUT_VARIABLE wrapped)
  target_link_options(${target} PRIVATE ${wrapped})
endfunction()
