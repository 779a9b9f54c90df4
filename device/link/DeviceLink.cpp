#include "device/link/DeviceLink.h"

#include "device/link/DeviceAnnouncements.h"
#include "device/link/DeviceClock.h"
#include "device/link/DeviceTransfer.h"
#include "platform/text/Utf8Text.h"
#include "platform/window/Timers.h"

#include <map>

namespace {

// The links whose search timer has a given id (GUI thread only).
std::map<platform::UINT_PTR, TDeviceLink*>& SearchingLinks() {
    static std::map<platform::UINT_PTR, TDeviceLink*> links;
    return links;
}

// "N байт из M" for the first report of a device of `mode` too short to
// carry its requests and answers whole; empty when all are long enough, or
// when the lengths cannot be read (claiming the device then decides).
std::string ShortReport(THidDevice* device, std::int32_t mode) {
    platform::HIDP_CAPS caps;
    if (!device->GetCaps(caps)) return {};
    auto shortOf = [](std::size_t has, std::size_t needs) {
        return has < needs ? std::to_string(has) + " байт из " + std::to_string(needs) : std::string();
    };
    switch (mode) {
        case tmFlightController: return shortOf(caps.FeatureReportByteLength, kFlightControllerFeatureNeed);
        case tmBootloader: return shortOf(caps.FeatureReportByteLength, kBootloaderFeatureNeed);
        case tmDip: {
            std::string output = shortOf(caps.OutputReportByteLength, kDipOutputNeed);
            return output.empty() ? shortOf(caps.InputReportByteLength, kDipInputNeed) : output;
        }
    }
    return {};
}

}  // namespace

TDeviceLink::TDeviceLink() : hid_(std::make_unique<THidDeviceController>(nullptr)) {
    hid_->SetOnEnumerate([this](THidDevice* device, int index) { return HIDEnumerate(device, index); });
    hid_->SetOnDeviceUnplug([this](THidDevice* device) { HIDDeviceUnplug(device); });
    tmrFindDevice_ = platform::SetTimer(nullptr, 0, kSearchIntervalMs, &SearchTimerProc);
    if (tmrFindDevice_) SearchingLinks()[tmrFindDevice_] = this;
}

void TDeviceLink::SearchTimerProc(platform::HWND, platform::UINT, platform::UINT_PTR id, platform::DWORD) {
    auto found = SearchingLinks().find(id);
    if (found != SearchingLinks().end()) found->second->tmrFindDeviceTimer();
}

TDeviceLink::~TDeviceLink() { Release(); }

std::string TDeviceLink::GetProductName(THidDevice* device) {
    std::string text;
    for (char16_t c : device->GetProductString()) platform::AppendUtf8(text, c);
    return text;
}

bool TDeviceLink::HIDEnumerate(THidDevice* HidDev, int Idx) {
    if (CurrentDevice()) return true;
    std::string product = GetProductName(HidDev);
    std::int32_t mode = product == kFlightControllerProduct ? tmFlightController
                        : product == kDipProduct            ? tmDip
                        : product == kBootloaderProduct     ? tmBootloader
                                                            : tmNone;
    if (mode == tmNone || RefusedForShortReports(HidDev, mode, product)) return true;
    // A device still claimed from before is ours already; one that cannot be
    // claimed is not taken (its handles close once the enumeration ends).
    THidDevice* claimed = nullptr;
    if (!hid_->ClaimByIndex(claimed, Idx) && !HidDev->IsClaimed()) return true;
    if (mode == tmBootloader) {
        AnnounceFirmwareLog("Connect: Velzar mini bootloader");
        AnnounceFirmwareStatus(kDeviceConnectedColor, kDeviceConnectedCaption);
    } else {
        if (mode == tmFlightController) AnnounceDeviceSettingsButtons(true);
        Announce(&TDeviceAnnouncements::MainLog, "Подключено:" + product);
        AnnouncePanelStatus(kDeviceConnectedColor, kDeviceConnectedCaption);
    }
    SetCurrentDevice(HidDev, mode);
    HidDev->SetNumInputBuffers(128);
    HidDev->SetNumReadBuffers(128);
    HidDev->SetDataHandler(&OnHidData);
    return true;
}

bool TDeviceLink::RefusedForShortReports(THidDevice* HidDev, std::int32_t mode, const std::string& product) {
    const std::string cut = ShortReport(HidDev, mode);
    if (cut.empty()) return false;
    if (!refused_.insert(HidDev).second) return true;
    const std::string line =
        "Устройство «" + product + "» не используется: его отчеты короче, чем нужно для обмена (" + cut + ").";
    if (mode == tmBootloader)
        AnnounceFirmwareLog(line);
    else
        Announce(&TDeviceAnnouncements::MainLog, line);
    return true;
}

void TDeviceLink::HIDDeviceUnplug(THidDevice* HidDev) {
    refused_.erase(HidDev);
    // Another device with the same product string going away leaves ours alone.
    if (!HidDev || HidDev != CurrentDevice()) return;
    std::int32_t mode = TransferMode();
    DropTransferMode();
    if (mode == tmBootloader) {
        AnnounceFirmwareLog("Disconnect: Velzar mini bootloader");
        AnnounceFirmwareStatus(kDeviceDisconnectedColor, kDeviceDisconnectedCaption);
    } else {
        Announce(&TDeviceAnnouncements::MainLog, "Отключено:" + GetProductName(HidDev));
        AnnouncePanelStatus(kDeviceDisconnectedColor, kDeviceDisconnectedCaption);
        AnnounceDeviceSettingsButtons(false);
    }
    SetCurrentDevice(nullptr, tmNone);
    HidDev->SetDataHandler(nullptr);
    // The program was its last user: a replugged controller is a new device
    // object, and this one must not stay listed for ever.
    if (hid_) hid_->Unclaim(HidDev);
}

void TDeviceLink::tmrFindDeviceTimer() {
    if (!CurrentDevice() && hid_) hid_->EnumerateDevices();
}

void TDeviceLink::Release() {
    if (tmrFindDevice_) {
        platform::KillTimer(nullptr, tmrFindDevice_);
        SearchingLinks().erase(tmrFindDevice_);
        tmrFindDevice_ = 0;
    }
    if (!hid_) return;
    if (THidDevice* device = CurrentDevice()) device->SetDataHandler(nullptr);
    hid_.reset();
    // A device the controller did not hand back through its unplug event.
    SetCurrentDevice(nullptr, tmNone);
}

void SendEnterBootloader() {
    for (int i = 0; i < 2; ++i) {
        {
            TDeviceTransaction transaction;
            if (transaction.Mode() != tmFlightController) return;
            transaction.SetRequest(DeviceRequest(kLengthSettingsOrBoot, cmdEnterBoot, kEnterBootSub).Byte(kEnterBootKey));
            transaction.SendReportWithoutAnswer();
        }
        DevicePause(50);
    }
}

void SendLeaveBootloader() {
    TDeviceTransaction transaction;
    transaction.SetRequest(DeviceRequest(kLengthSettingsOrBoot, cmdBoot, bootLeave));
    transaction.SendReportWithoutAnswer();
}
