/*
 * Hands each input a host reports to the keyboard buffer or mouse driver it refers to, queuing
 * nothing itself.
 */
#include "platform/host.h"

#include <utility>

#include "platform/devices.h"
#include "platform/mouse_driver.h"

namespace karven {

bool HostInput::push_key(std::string key) { return keyboard_.push(std::move(key)); }

void HostInput::move_pointer_to(int x, int y) {
    // Without an installed driver the move is dropped here.
    if (mouse_.installed()) mouse_.host_move_to(x, y);
}

void HostInput::move_mouse(int mickeys_x, int mickeys_y) { mouse_.host_motion(mickeys_x, mickeys_y); }

void HostInput::set_buttons(int buttons) { mouse_.host_buttons(buttons); }

}  // namespace karven
