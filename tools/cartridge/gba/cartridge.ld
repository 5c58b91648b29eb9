/* Code and constants stay in ROM; variables and IWRAM_CODE are copied to internal RAM by start.s. */

ENTRY(_start)

MEMORY {
    rom   : ORIGIN = 0x08000000, LENGTH = 32M
    iwram : ORIGIN = 0x03000000, LENGTH = 0x7A00
    ewram : ORIGIN = 0x02000000, LENGTH = 256K
}

SECTIONS {
    .text : { KEEP(*(.header)) *(.text .text.* .rodata .rodata.* .glue_7 .glue_7t .v4_bx) . = ALIGN(4); } > rom
    .iwram : { __iwram_start = .; *(.iwram .iwram.* .data .data.*) . = ALIGN(4); __iwram_end = .; } > iwram AT > rom
    __iwram_load = LOADADDR(.iwram);
    .bss (NOLOAD) : { __bss_start = .; *(.bss .bss.* COMMON) . = ALIGN(4); __bss_end = .; } > iwram AT > iwram
    .ewram (NOLOAD) : { *(.ewram .ewram.*) } > ewram
    /DISCARD/ : { *(.ARM.exidx*) }
}
