#include "platform/video.h"
