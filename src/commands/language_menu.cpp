// Options, User Interface, Language.
#include "commands/menus.h"
#include "dialogs/options/lang_select.h"
#include "shell/main_wnd.h"

#include <QMenuBar>

namespace {

using enum Command;

// A language that is in use already is not loaded again.
void useLanguage(LanguageOption option) {
    if (tmb->languageOption != option)
        tmb->selectLanguage(option);
    tmb->shortcutManager.RefreshMenuTexts(tmb->mainWindow->mainMenu());
}

// Cancel, or a code whose file does not load, leaves the language as it was.
void askForLanguage() {
    LangSelect dialog(tmb->mainWindow.get());
    if (dialog.exec() == QDialog::Accepted)
        tmb->selectLanguage(LanguageOption::Named, dialog.code());
    tmb->shortcutManager.RefreshMenuTexts(tmb->mainWindow->mainMenu());
}

CommandRow languageRow(Command command, LanguageOption option, CommandRow::Action run) {
    return {command, std::move(run), {}, [option] { return tmb->languageOption == option; }};
}

}  // namespace

CommandRows languageMenuRows() {
    return {
        languageRow(OptionsUserInterfaceLanguageSystem, LanguageOption::System,
                    [] { useLanguage(LanguageOption::System); }),
        languageRow(OptionsUserInterfaceLanguageEnglish, LanguageOption::English,
                    [] { useLanguage(LanguageOption::English); }),
        languageRow(OptionsUserInterfaceLanguageOther, LanguageOption::Named, askForLanguage),
    };
}
