#include "dialogs/link/link_options.h"

#include "dialogs/controls.h"
#include "dialogs/link/server_wait.h"
#include "shell/config_store.h"
#include "shell/link/link_play.h"
#include "shell/message_box.h"
#include "shell/tmb.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <arpa/inet.h>
#include <netdb.h>

namespace {

constexpr int kTimeoutDigits = 5;
constexpr int kServerNameCharacters = 29;

enum Tab { General, Server, Client };

template <class Page> QPushButton* startButton(int number, const QString& text, Page* page, void (Page::*onClick)()) {
    auto* const button = control<QPushButton>(number, text);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, page, onClick);
    return button;
}

// The first IPv4 address of a name or a dotted address, with the link's port; else the resolver's error number.
std::variant<sockaddr_in, int> resolve(const QString& name) {
    addrinfo wanted{};
    wanted.ai_family = AF_INET;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int error = getaddrinfo(name.left(kServerNameCharacters).toStdString().c_str(), nullptr, &wanted, &found);
    if (error != 0 || !found)
        return error ? error : EAI_NONAME;
    sockaddr_in address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    freeaddrinfo(found);
    address.sin_port = htons(linkPort);
    return address;
}

// Until the link thread has closed it, or the user has cancelled it.
void waitForPlayers(QWidget* page, ServerWait& wait, int started) {
    if (started != 0)
        showLinkError(page, started);
    else
        wait.watchLinkThread();
}

}  // namespace

void showLinkError(QWidget* parent, int error) {
    QMessageBox box(QMessageBox::Critical, LinkOptions::tr("Error"),
                    LinkOptions::tr("Error %1 occured.\nPlease try again.").arg(error), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

LinkGeneral::LinkGeneral()
    : timeoutEdit(control<QLineEdit>(40321, QString::number(tmb->linkTimeout))),
      modeBox(new RadioBox({}, {{40306, tr("Single Computer")}, {40308, tr("Network")}})) {
    setObjectName("40300");
    timeoutEdit->setMaxLength(kTimeoutDigits);
    timeoutEdit->setValidator(new QIntValidator(0, 99999, timeoutEdit));
    modeBox->setChoice(tmb->linkNetworkMode ? 1 : 0);
    auto* const form = new QFormLayout;
    form->addRow(plainLabel(tr("Link timeout (in milliseconds)"), timeoutEdit), timeoutEdit);
    setLayout(column({form, modeBox, kStretch}));
}

int LinkGeneral::timeout() const {
    return timeoutEdit->text().left(kTimeoutDigits).toInt();
}

LinkServer::LinkServer()
    : players_(new RadioBox(tr("Select number of players:"), {{40309, tr("2")}, {40325, tr("3")}, {40326, tr("4")}},
                            Qt::Horizontal)),
      protocol_(new RadioBox(tr("Select protocol:"), {{40310, tr("TCP/IP")}, {40324, tr("UDP")}}, Qt::Horizontal)),
      speedHacks_(control<QCheckBox>(40311, tr("Speed hacks"))) {
    setObjectName("40302");
    players_->setChoice(std::max(linkOtherPlayers - 1, 0));
    protocol_->setChoice(linkProtocol);
    protocol_->buttons.button(1)->setEnabled(false);
    speedHacks_->setChecked(linkSpeedHacks);
    setLayout(column({players_, protocol_, speedHacks_,
                      row({kStretch, startButton(40312, tr("Start!"), this, &LinkServer::startServer)}), kStretch}));
}

void LinkServer::startServer() {
    ServerWait wait(this);
    linkSpeedHacks = speedHacks_->isChecked();
    linkOtherPlayers = players_->choice() + 1;
    linkProtocol = protocol_->choice();
    linkIsServer = true;
    waitForPlayers(this, wait, linkStartServer(wait));
}

LinkClient::LinkClient()
    : protocol_(new RadioBox(tr("Select protocol:"), {{40322, tr("TCP/IP")}, {40327, tr("UDP")}}, Qt::Horizontal)),
      server_(control<QLineEdit>(40313)),
      speedHacks_(new RadioBox(tr("Speed hacks:"), {{40315, tr("Off (accurate)")}, {40328, tr("On (fast)")}})) {
    setObjectName("40303");
    protocol_->setChoice(linkProtocol);
    protocol_->buttons.button(1)->setEnabled(false);
    speedHacks_->setChoice(linkSpeedHacks ? 1 : 0);
    auto* const form = new QFormLayout;
    form->addRow(plainLabel(tr("Server IP address or hostname:"), server_), server_);
    setLayout(
        column({protocol_, form, speedHacks_,
                row({kStretch, startButton(40316, tr("Connect"), this, &LinkClient::connectToServer)}), kStretch}));
}

void LinkClient::connectToServer() {
    ServerWait wait(this);
    linkSpeedHacks = speedHacks_->choice() == 1;
    linkProtocol = protocol_->choice();
    linkIsServer = false;
    const auto server = resolve(server_->text());
    if (const int* error = std::get_if<int>(&server))
        return showLinkError(this, *error);
    waitForPlayers(this, wait, linkStartClient(wait, std::get<sockaddr_in>(server)));
}

CMyTabCtrl::CMyTabCtrl() : general(new LinkGeneral) {
    setObjectName("40305");
    addTab(general, tr("General"));
    addTab(new LinkServer, tr("Server"));
    addTab(new LinkClient, tr("Client"));
    connect(&general->modeBox->buttons, &QButtonGroup::idClicked, this, [this](int mode) {
        tmb->linkNetworkMode = mode == 1;
        configWriteInt(mode, "LAN");
        followMode();
    });
    followMode();
}

void CMyTabCtrl::followMode() {
    if (!tmb->linkNetworkMode)
        setCurrentIndex(General);
    for (const int tab : {Server, Client})
        setTabEnabled(tab, tmb->linkNetworkMode);
}

LinkOptions::LinkOptions(QWidget* parent) : QDialog(parent), tabs_(new CMyTabCtrl) {
    setObjectName("40301");
    setWindowTitle(tr("Link Options"));
    auto* const ok = control<QPushButton>(1008, tr("OK"));
    auto* const cancel = control<QPushButton>(1009, tr("Cancel"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &LinkOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &LinkOptions::reject);
    setFixedLayout(this, {tabs_, row({kStretch, ok, cancel})});
}

void LinkOptions::accept() {
    tmb->linkTimeout = tabs_->general->timeout();
    configWriteInt(tmb->linkTimeout, "LinkTimeout");
    if (!tmb->linkNetworkMode)
        linkSpeedHacks = false;
    QDialog::accept();
}

// Typing in a page never closes the dialog by accident: only its buttons do.
void LinkOptions::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}
