/*
 * Offers the OpenAL devices found and a slider for the number of sound buffers, with the resulting
 * delay shown beneath it. The caller passes in the present values and reads the new ones through
 * the accessors; the dialog stores no setting itself.
 */
#include "dialogs/options/oal_config.h"

#include "common/host.h"
#include "common/sound_settings.h"
#include "dialogs/controls.h"
#include "platform/openal_library.h"
#include "platform/qt_text.h"
#include "shell/preferences.h"

#include <QComboBox>
#include <QSlider>

namespace {

// When there are none, the user has been told why.
std::vector<std::string> findDevices() {
    // The library object lives only for this search; the names returned are strings of their own.
    OpenALLibrary library;
    if (!loadOpenALLibrary(library)) {
        hostErrorBox(Message::OpenAlMissing);
        return {};
    }
    std::vector<std::string> names = library.deviceNames();
    if (names.empty())
        hostErrorBox(Message::NoSoundDevices);
    return names;
}

}  // namespace

OALConfig::OALConfig(QWidget* parent, const std::string& device, int bufferCount)
    : QDialog(parent), devices_(control<QComboBox>(1269)), buffers_(control<QSlider>(1270, Qt::Horizontal)) {
    setWindowTitle(tr("OpenAL configuration"));
    devices_->setEditable(true);  // the stored device need not be plugged in
    // Pressing Enter in the field would otherwise add the typed text to the list.
    devices_->setInsertPolicy(QComboBox::NoInsert);
    devices_->setMinimumWidth(textWidth(*this, 48));
    for (const std::string& name : findDevices())
        devices_->addItem(toQString(name));
    // The first item added becomes current by itself, so a device that is not listed must clear
    // the choice with -1. The text is set afterwards, because changing the index overwrites it.
    devices_->setCurrentIndex(devices_->findText(toQString(device)));
    devices_->setEditText(toQString(device));

    setFixedLayout(
        this, {plainLabel(tr("Select &device:"), devices_), devices_, bufferGroup(bufferCount), okAndCancel(this)});
}

QWidget* OALConfig::bufferGroup(int count) {
    // The range comes before the value, since a slider clamps its value to the range in force.
    buffers_->setRange(kFewestOpenAlBuffers, kMostOpenAlBuffers);
    buffers_->setPageStep(1);
    buffers_->setTickInterval(1);
    buffers_->setTickPosition(QSlider::TicksBelow);
    buffers_->setValue(count);

    auto* const delay = control<QLabel>(1271);
    delay->setAlignment(Qt::AlignCenter);
    const auto showDelay = [delay](int frames) {
        // At 60 blocks a second, for example, 3 frames would be 50.00 ms.
        delay->setText(tr("%1 frames = %2 ms").arg(frames).arg(frames * 1000.0 / kSoundBlocksPerSecond, 0, 'f', 2));
    };
    connect(buffers_, &QSlider::valueChanged, this, showDelay);
    // The value was set before the signal was connected, so the first text needs a call by hand.
    showDelay(bufferCount());
    return groupBox(tr("Sound &Buffer Count"), column({buffers_, delay}));
}

std::string OALConfig::device() const {
    return devices_->currentText().toStdString();
}

int OALConfig::bufferCount() const {
    return buffers_->value();
}
