#include "mous/mous.h"
