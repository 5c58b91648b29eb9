@ The cartridge header and the start-up code of our Advance cartridges.

    .section .header, "ax"
    .arm
    .global _start
_start:
    b       boot
    .space  156                 @ the logo, which only a console's own firmware looks at
    .ascii  "TAMBERLIN\0\0\0"   @ title
    .ascii  "TMBE"              @ game code
    .ascii  "00"                @ maker
    .byte   0x96
    .space  10                  @ unit, device type, reserved, version
    .byte   0x2B                @ complement of 0xA0-0xBC, which the firmware checks before it starts the game
    .space  2

boot:
    ldr     r0, =__iwram_load
    ldr     r1, =__iwram_start
    ldr     r2, =__iwram_end
1:  cmp     r1, r2
    ldrlo   r3, [r0], #4
    strlo   r3, [r1], #4
    blo     1b

    mov     r0, #0
    ldr     r1, =__bss_start
    ldr     r2, =__bss_end
2:  cmp     r1, r2
    strlo   r0, [r1], #4
    blo     2b

    ldr     r1, =main
    mov     lr, pc
    bx      r1
3:  b       3b
