// The texts for translators, gathered as a translator gathers them: by the build's "translations" target.
#include "common/messages.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <QTranslator>
#include <gmock/gmock.h>

namespace {

// The search goes on behind each replacement, so `to` may contain `from`. An empty `from` would
// match everywhere and never end.
std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Fills each empty translation with the same word, compiles the result and looks up the built-in
// messages: one that the gathering missed has no entry and does not come back as Done.
TEST(Translations, TheTargetGathersMenusDialogsAndEveryNumberedText) {
    // The build's own output goes to standard error, since runCommand would swallow it from
    // standard output.
    ASSERT_EQ(runCommand("cmake --build " + shellQuoted(builtFile("")) + " --target translations >&2").status, 0);
    const ScratchFolder folder;
    const std::string gathered(asText(folder.read(builtFile("tmb.ts"))));
    for (const char* context : {"MainMenu", "OptionsMenu", "LinkOptions", "ServerWait", "Link"})
        EXPECT_THAT(gathered, testing::HasSubstr(formatText("<name>%s</name>", context)));

    // A translator who fills in every text reaches every numbered one.
    folder.write("tmb.ts", replacedAll(gathered, "<translation type=\"unfinished\"></translation>",
                                       "<translation>Done</translation>"));
    ASSERT_EQ(runCommand(formatText("%s -silent %s -qm %s", TMB_LRELEASE, shellQuoted(folder / "tmb.ts"),
                                    shellQuoted(folder / "tmb_t.qm")))
                  .status,
              0);
    QTranslator translator;
    ASSERT_TRUE(translator.load(QString::fromStdString((folder / "tmb_t.qm").string())));
    // An unknown text translates to an empty string, so the message is printed to show which one
    // is missing.
    for (const MessageText& message : builtInMessages())
        EXPECT_EQ(translator.translate("Messages", message.text).toStdString(), "Done") << message.text;
}

}  // namespace
