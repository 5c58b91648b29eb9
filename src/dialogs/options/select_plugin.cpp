/*
 * Shows the render plug-ins of a folder in a list and stores the file name of the chosen one. The
 * list items and the plug-in vector share one order, so an index into one serves for the other.
 */
#include "dialogs/options/select_plugin.h"

#include "common/text.h"
#include "dialogs/controls.h"
#include "platform/qt_text.h"
#include "shell/tmb.h"

#include <QComboBox>

SelectPlugin::SelectPlugin(QWidget* parent, const Path& folder)
    : QDialog(parent), plugins_(enumerateRenderPlugins(folder)), names_(control<QComboBox>(40345)) {
    setWindowTitle(tr("Select Filter Plugin"));
    names_->setMinimumWidth(textWidth(*this, 40));
    setFixedLayout(this, {plainLabel(tr("Filter &Plugin:"), names_), names_, okAndCancel(this)});

    for (const RenderPluginEntry& plugin : plugins_)
        names_->addItem(toQString(plugin.description));
    const auto current = std::ranges::find_if(plugins_, [](const RenderPluginEntry& plugin) {
        return equalsIgnoringCase(plugin.fileName, tmb->renderPluginName);
    });
    // Without the -1, the first plug-in would appear chosen although the setting names another.
    names_->setCurrentIndex(current == plugins_.end() ? -1 : static_cast<int>(current - plugins_.begin()));
}

void SelectPlugin::accept() {
    // With nothing chosen, or no plug-ins at all, OK closes the dialog and keeps the setting.
    if (const int chosen = names_->currentIndex(); chosen >= 0)
        tmb->renderPluginName = plugins_[chosen].fileName;
    QDialog::accept();
}
