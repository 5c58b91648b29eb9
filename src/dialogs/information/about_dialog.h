// The About box: the program's name, version and credits, and a link to its web page.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>

// A text that opens itself in the browser when it is clicked.
class Hyperlink : public QLabel {
public:
    explicit Hyperlink(const QString& address);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class AboutDialog : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(AboutDialog)

public:
    explicit AboutDialog(QWidget* parent);

    static constexpr const char* kVersion = "1.8.0";

protected:
    void keyPressEvent(QKeyEvent* event) override;  // it has no buttons, so Enter closes it as Escape does
};
