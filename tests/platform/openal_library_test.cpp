#include "platform/openal_library.h"
#include "support/tools.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

namespace {

// The library is asked for the functions that the sound back end calls and for no others, so a smaller OpenAL will do.
// One that is already loaded answers to its name, so the bare one stands in for the installed library here.
TEST(OpenAlLibrary, OneWithOnlyTheFunctionsThatAreCalledWillDo) {
    void* const bare = dlopen(builtFile("test-openal/libopenal.so.1").c_str(), RTLD_NOW);
    ASSERT_TRUE(bare) << dlerror();
    OpenALLibrary table;
    ASSERT_TRUE(loadOpenALLibrary(table));
    EXPECT_EQ(reinterpret_cast<void*>(table.alcOpenDevice), dlsym(bare, "alcOpenDevice"));
}

}  // namespace
