// The keyboard as SDL reports it, turned into physical keys and the lock and shift state.
#pragma once

#include <SDL.h>

#include "platform/kit/keys.h"

namespace karven::sdl {

// The key at the position of an SDL scancode (the position, not the layout's letter).
PhysicalKey physical_key(SDL_Scancode scancode);

// Shift, Ctrl, Alt (either one, AltGr too), Caps Lock and Num Lock of SDL's modifier state.
KeyModifiers key_modifiers(Uint16 mod);

}  // namespace karven::sdl
