/*
 * Fetches the two pipeline words; after a write to R15 the jump comes first, since it sets the
 * `armNextInsnAddr` from which the reload reads.
 */
#include "processor/registers.h"

#include "processor/instruction.h"
#include "processor/page_table.h"

namespace {

template <class Opcode> void fetchPipeline() {
    armPrefetchWords = {gbaPeek<Opcode>(armNextInsnAddr), gbaPeek<Opcode>(armNextInsnAddr + sizeof(Opcode))};
}

}  // namespace

u32 armRefillPipeline() {
    const u32 address = jumpInCurrentState(reg(arm::PC));
    armReloadPipeline();
    return address;
}

void armReloadPipeline() {
    armIsArmState ? fetchPipeline<Arm::Opcode>() : fetchPipeline<Thumb::Opcode>();
}
