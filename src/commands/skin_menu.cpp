// Options, User Interface, Skin.
#include "commands/menus.h"
#include "platform/paths.h"
#include "shell/config_store.h"
#include "shell/file_dlg.h"
#include "shell/language.h"
#include "shell/main_wnd.h"

namespace {

// A free function, because a row takes a callable without arguments and the member needs its
// object.
bool skinsPossible() {
    return tmb->skinsPossible();
}

void selectSkin() {
    const auto path = chooseFile(tmb->mainWindow.get(), {.title = loadResString(Message::SelectSkinName),
                                                         .filter = loadResFilter(Message::SkinFilter),
                                                         .extensions = {".ini"},
                                                         .name = pathFromSetting(tmb->skinName)});
    if (!path)
        return;
    // The exchange yields the old value, so the setting is written only when choosing a skin turns
    // skins on.
    if (!std::exchange(tmb->skinEnabled, true))
        configWriteInt(1, "skinEnabled");
    // Switch and name are both set before the refresh, so that it finds the new choice. A
    // cancelled dialog has returned earlier and changes neither.
    tmb->skinName = *path;
    tmb->refreshSkin();
}

}  // namespace

CommandRows skinMenuRows() {
    using enum Command;
    return {
        toggleRow(OptionsUserInterfaceSkinUse, tmb->skinEnabled).then([] { tmb->refreshSkin(); }).when(skinsPossible),
        {OptionsUserInterfaceSkinSelect, selectSkin, skinsPossible},
    };
}
