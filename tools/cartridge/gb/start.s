; The entry point and the start-up code of our Game Boy cartridges. An interrupt only wakes the processor.

        .module start
        .globl  _main
        .globl  s__DATA, l__DATA, s__INITIALIZED, s__INITIALIZER, l__INITIALIZER

        .area   _HEADER (ABS)
        .org    0x40
        reti
        .org    0x48
        reti
        .org    0x50
        reti
        .org    0x58
        reti
        .org    0x60
        reti

        .org    0x100
        nop
        jp      boot

        .org    0x150
boot:   di
        ld      sp, #0xE000

        ld      hl, #s__DATA
        ld      bc, #l__DATA
clear:  ld      a, b
        or      a, c
        jr      z, cleared
        xor     a, a
        ld      (hl+), a
        dec     bc
        jr      clear

cleared:
        ld      hl, #s__INITIALIZER
        ld      de, #s__INITIALIZED
        ld      bc, #l__INITIALIZER
copy:   ld      a, b
        or      a, c
        jr      z, copied
        ld      a, (hl+)
        ld      (de), a
        inc     de
        dec     bc
        jr      copy

copied: call    _main
done:   jr      done

        ; The order of the areas: first ROM, then RAM.
        .area   _CODE
        .area   _HOME
        .area   _INITIALIZER
        .area   _GSINIT
        .area   _GSFINAL
        .area   _DATA
        .area   _INITIALIZED
