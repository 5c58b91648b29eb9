// The base of every resizable tool window. It cannot shrink below the size that its layout asks for, and it comes back
// where the user left it, also in the next run.
#pragma once

#include <QDialog>
#include <string>

class ResizeDlg : public QDialog {
public:
    ~ResizeDlg() override;

    void done(int result) override;

protected:
    enum class Grip { Hidden, Shown };

    using QDialog::QDialog;

    // Call it once the controls are in their layout. Windows of one kind share a key, and the last one closed wins.
    void setUpLayout(Grip grip, std::string placementKey);

private:
    void savePlacement();

    std::string placementKey_;
};
