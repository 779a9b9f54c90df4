/*
 * Each announcement is wrapped in a closure that runs on the GUI thread, where it records the new
 * state in the one shared set and then calls whichever handlers are attached at that moment. The
 * closures touch the set on that thread alone, so it has no lock. Firmware log lines differ: they
 * are kept just when no handler takes them.
 */
#include "device/link/DeviceAnnouncements.h"

#include "ui/core/Thread.h"

namespace {

void TellFirmwareStatus(TDeviceAnnouncements& announcements, platform::COLORREF color, const std::string& caption) {
    announcements.LastFirmwareStatus = TDeviceStatus{color, caption};
    if (announcements.FirmwareStatus) announcements.FirmwareStatus(color, caption);
}

}  // namespace

TDeviceAnnouncements& DeviceAnnouncements() {
    static TDeviceAnnouncements announcements;
    return announcements;
}

void AnnounceOnGuiThread(std::function<void()> call) {
    // On the GUI thread Queue runs the call at once.
    TThread::Queue(nullptr, call);
}

void AnnouncePanelStatus(platform::COLORREF color, const std::string& caption) {
    // Captured by value: queued from a worker, the closure can run after the caller's string is
    // gone.
    AnnounceOnGuiThread([color, caption] {
        TDeviceAnnouncements& announcements = DeviceAnnouncements();
        announcements.LastPanelStatus = TDeviceStatus{color, caption};
        if (announcements.LogFilesStatus) announcements.LogFilesStatus(color, caption);
        // Updates LastFirmwareStatus too; a later AnnounceFirmwareStatus replaces that and leaves
        // LastPanelStatus alone.
        TellFirmwareStatus(announcements, color, caption);
        if (announcements.DipStatus) announcements.DipStatus(color, caption);
    });
}

void AnnounceFirmwareStatus(platform::COLORREF color, const std::string& caption) {
    AnnounceOnGuiThread([color, caption] { TellFirmwareStatus(DeviceAnnouncements(), color, caption); });
}

void AnnounceFirmwareLog(const std::string& line) {
    AnnounceOnGuiThread([line] {
        TDeviceAnnouncements& announcements = DeviceAnnouncements();
        // A line is either shown or stored, so replaying the stored ones repeats nothing.
        if (announcements.FirmwareLog)
            announcements.FirmwareLog(line);
        else
            announcements.UntakenFirmwareLog.push_back(line);
    });
}

void AnnounceDeviceSettingsButtons(bool enabled) {
    AnnounceOnGuiThread([enabled] {
        TDeviceAnnouncements& announcements = DeviceAnnouncements();
        announcements.DeviceSettingsButtonsEnabled = enabled;
        const TAnnouncedSwitch& handler =
            enabled ? announcements.EnableDeviceSettingsButtons : announcements.DisableDeviceSettingsButtons;
        if (handler) handler();
    });
}
