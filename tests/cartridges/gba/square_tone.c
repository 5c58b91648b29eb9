// A steady square wave of 440 Hz, on the left only.

#include "sound.h"

int main(void) {
    SGCNT1 = kSoundPower;
    SGCNT0_L = SIDES(kSquare1, 0);
    SGCNT0_H = kChipFullVolume;
    SG10_H = ENVELOPE(15, 0) | kHalfDuty;
    SG11 = kTrigger | SQUARE_PITCH(440);
    return 0;
}
