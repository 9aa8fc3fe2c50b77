#include "grap/grap.h"
