#include "platform/mouse_driver.h"
