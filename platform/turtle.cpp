#include "platform/turtle.h"
