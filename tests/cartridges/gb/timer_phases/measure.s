; One measurement of the timer. From the write to DIV that clears the divider to the write to `target`: ldh (TIMA) 3
; cycles, jp (hl) 1, `nops` NOPs and ldh (c) 2, whose write comes in its last cycle as DIV's did. TIMA is read 3
; cycles after that, too soon for any frequency to tick again.

        .module measure
        .globl  _measure
        .globl  _tac, _target, _nops, _tima

        .area   _CODE
_measure:
        ld      a, (_tac)
        ldh     (#0xff07), a
        ld      a, (_target)
        ld      c, a
        ld      a, (_nops)
        ld      e, a
        ld      a, (_nops + 1)
        ld      d, a
        ld      hl, #slide_end
        ld      a, l
        sub     a, e
        ld      l, a
        ld      a, h
        sbc     a, d
        ld      h, a
        xor     a, a
        ldh     (#0xff04), a
        ldh     (#0xff05), a
        jp      (hl)
        .rept   264                     ; `kPhases` in main.c
        nop
        .endm
slide_end:
        ldh     (c), a
        ldh     a, (#0xff05)
        ld      (_tima), a
        ret
