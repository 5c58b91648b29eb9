@ Copies a table of halfwords back and forth with post-indexed STRH and LDRH whose W bit is set, as some tool chains
@ emit them in start-up code. Post-indexing writes the base back anyway, so the processor pays no heed to the bit.
@ The assembler has no spelling for it on this processor, so those instructions stand as their encodings.
@
@ In work RAM afterwards: table and back hold 8001 8125 ... 87fd (each 0x124 above the last), copy and reversed hold
@ them the other way round, and done holds "DONE". R7 and R10 are both sums of the eight.

    .section .ewram, "aw", %nobits
table:    .space 16
copy:     .space 16
back:     .space 16
reversed: .space 16
done:     .space 4

    .text
    .arm
    .global main, finished
main:
    mov     r3, #2
    mov     r7, #0
    mov     r10, #0

    @ Up by an immediate.
    ldr     r2, =table
    ldr     r5, =0x8001
    mov     r1, #8
1:  .inst   0xE0E250B2          @ strh r5, [r2], #2 with W
    add     r5, r5, #0x124
    subs    r1, r1, #1
    bne     1b

    @ Down by a register, and up by a register.
    ldr     r2, =table + 14
    ldr     r4, =copy
    mov     r1, #8
2:  .inst   0xE03260B3          @ ldrh r6, [r2], -r3 with W
    .inst   0xE0A460B3          @ strh r6, [r4], r3 with W
    subs    r1, r1, #1
    bne     2b

    @ Up by an immediate, and down by one.
    ldr     r2, =copy
    ldr     r4, =back + 14
    mov     r1, #8
3:  .inst   0xE0F260B2          @ ldrh r6, [r2], #2 with W
    .inst   0xE06460B2          @ strh r6, [r4], #-2 with W
    subs    r1, r1, #1
    bne     3b

    @ Down by an immediate; up and down by a register.
    ldr     r2, =back + 14
    ldr     r9, =table
    ldr     r4, =reversed + 14
    mov     r1, #8
4:  .inst   0xE07260B2          @ ldrh r6, [r2], #-2 with W
    .inst   0xE0B980B3          @ ldrh r8, [r9], r3 with W
    .inst   0xE02480B3          @ strh r8, [r4], -r3 with W
    add     r7, r7, r6
    add     r10, r10, r8
    subs    r1, r1, #1
    bne     4b

    ldr     r0, =done
    ldr     r1, =0x454E4F44     @ "DONE"
    str     r1, [r0]
finished:
    b       finished
