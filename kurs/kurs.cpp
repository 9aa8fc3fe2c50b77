#include "kurs/kurs.h"
