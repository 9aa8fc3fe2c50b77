#include "platform/kit/files.h"
#include "tools/karven_draw.h"

int main(int argc, char** argv) {
    karven::hold_closed_standard_streams();
    return karven::karven_draw(argc, argv);
}
