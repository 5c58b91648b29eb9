// The base of the modeless windows that look into the running machine. A viewer owns itself: however it is closed it
// is deleted, and while its automatic update is on it is refreshed with every frame.
#pragma once

#include "dialogs/resize_dlg.h"
#include "shell/update_listener.h"

#include <QCoreApplication>

class QCheckBox;
class QPushButton;

class Viewer : public ResizeDlg, public IUpdateListener {
    Q_DECLARE_TR_FUNCTIONS(Viewer)

public:
    ~Viewer() override;

    void done(int result) override;

protected:
    Viewer(QWidget* parent, const QString& title);

    // The controls that the viewers have in common, ready to be put in a layout.
    QCheckBox* makeAutoUpdateBox(const QString& text = tr("Automatic update"));
    QPushButton* makeRefreshButton(const QString& text = tr("Refresh"));
    QPushButton* makeCloseButton(const QString& text = tr("Close"));

    // Most who open a viewer want it to follow the game, so the box has the focus when the window opens.
    void focusAutoUpdate();

private:
    void followFrames(bool follow);
};
