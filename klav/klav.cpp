#include "klav/klav.h"
