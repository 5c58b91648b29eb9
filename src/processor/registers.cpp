#include "processor/registers.h"

#include "processor/instruction.h"

u32 armRefillPipeline() {
    return armIsArmState ? jumpTo<Arm>(reg(arm::PC)) : jumpTo<Thumb>(reg(arm::PC));
}

void armReloadPipeline() {
    if (armIsArmState)
        fetchPipeline<Arm>(armNextInsnAddr);
    else
        fetchPipeline<Thumb>(armNextInsnAddr);
}
