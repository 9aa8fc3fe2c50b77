/*
 * Sets up streams and signals before karven_draw runs, then returns its exit status.
 */
#include "platform/kit/files.h"
#include "platform/kit/signals.h"
#include "tools/karven_draw.h"

int main(int argc, char** argv) {
    karven::hold_closed_standard_streams();
    karven::ignore_broken_pipes();
    karven::end_on_stop_signals();
    return karven::karven_draw(argc, argv);
}
