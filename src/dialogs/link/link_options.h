// The link options: the General page sets the timeout and whether the players meet on this computer or on a network;
// the Server and Client pages, which only a network offers, start a server or connect to one.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QTabWidget>

class QCheckBox;
class QLineEdit;
class RadioBox;

class LinkGeneral : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(LinkGeneral)

public:
    LinkGeneral();

    int timeout() const;  // milliseconds, as typed

    QLineEdit* const timeoutEdit;
    RadioBox* const modeBox;  // 0 Single Computer, 1 Network
};

class LinkServer : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(LinkServer)

public:
    LinkServer();

private:
    void startServer();

    RadioBox* const players_;  // 2 to 4
    RadioBox* const protocol_;
    QCheckBox* const speedHacks_;
};

class LinkClient : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(LinkClient)

public:
    LinkClient();

private:
    void connectToServer();

    RadioBox* const protocol_;
    QLineEdit* const server_;
    RadioBox* const speedHacks_;
};

// The tabs of the three pages, of which only General can be chosen on a single computer.
class CMyTabCtrl : public QTabWidget {
    Q_DECLARE_TR_FUNCTIONS(CMyTabCtrl)

public:
    CMyTabCtrl();

    void followMode();  // makes the network pages available, or takes them away

    LinkGeneral* const general;
};

class LinkOptions : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(LinkOptions)

public:
    explicit LinkOptions(QWidget* parent);

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CMyTabCtrl* const tabs_;
};

// "Error 111 occured.\nPlease try again." over `parent`.
void showLinkError(QWidget* parent, int error);
