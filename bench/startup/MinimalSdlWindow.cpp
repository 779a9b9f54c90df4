// The floor the program's start-up is measured against: one borderless SDL
// window of the main window's size, made with the display backend's settings,
// filled once and shown until it is closed or killed.
// scripts/measure-startup.py times both the same way.

#include <SDL.h>

#include <cstdlib>

namespace {
constexpr int kMainWindowWidth = 1140, kMainWindowHeight = 695;
constexpr Uint8 kGrey = 0xC0;
}  // namespace

int main() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return EXIT_FAILURE;
    SDL_Window* window = SDL_CreateWindow("Velzar", 0, 0, kMainWindowWidth, kMainWindowHeight,
                                          SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE);
    if (!window) return EXIT_FAILURE;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kGrey, kGrey, kGrey));
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
}
