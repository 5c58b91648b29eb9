// The two library functions that the compiler calls on its own.

#include <stddef.h>

// Without this the compiler would turn each loop into a call of the function that holds it.
#pragma GCC optimize("no-tree-loop-distribute-patterns")

void* memcpy(void* to, const void* from, size_t size) {
    for (size_t i = 0; i < size; ++i)
        ((char*)to)[i] = ((const char*)from)[i];
    return to;
}

void* memset(void* to, int value, size_t size) {
    for (size_t i = 0; i < size; ++i)
        ((char*)to)[i] = (char)value;
    return to;
}
