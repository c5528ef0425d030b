// The reference the game's page is measured against: a bare SDL2 page built the same way (the
// same libraries from the same cache, the same emscripten flags) that opens its canvas as the game
// does (hints, flags, renderer) and draws one frame, then tells the page. It asks SDL for its
// default context (WebGL 1); with "?webgl=2" in its address it asks for WebGL 2 as the game does
// (OpenGL ES 3 attributes on an OpenGL window).
#include <SDL2/SDL.h>
#include <emscripten.h>

namespace {

SDL_Renderer* renderer = nullptr;

void Frame() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    static bool drawn = false;
    if (drawn) return;
    SDL_SetRenderDrawColor(renderer, 8, 20, 32, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    drawn = true;
    EM_ASM({ if (Module.bayState) Module.bayState("playing", ""); });
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const bool webgl2 = EM_ASM_INT({ return new URLSearchParams(location.search).get('webgl') == '2'; });
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (webgl2) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        flags |= SDL_WINDOW_OPENGL;
    }
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 390, 844, flags);
    if (!window) return 1;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return 1;
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
