#include "tools/karven_draw.h"

int main(int argc, char** argv) { return karven::karven_draw(argc, argv); }
