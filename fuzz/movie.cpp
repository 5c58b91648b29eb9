// A movie file, played back frame by frame as the pads ask for their buttons.

#include "shell/record/movie_file.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MoviePlayer player(Bytes(data, data + size));
    for (u32 frame = 0; frame < 100'000 && !player.ended(); frame += 1 + frame / 64)
        static_cast<void>(player.buttonsAt(frame));
    return 0;
}
