#pragma once
// What the device link tells the windows: each window attaches handlers for
// what it shows (the main window's log, the status panels of the log-file,
// firmware and DIP windows, the firmware window's log, the single-stage
// window's device buttons). Handlers always run on the GUI thread: at once
// when the link speaks there, queued in order when a worker speaks. What
// they show is also kept for a window made after the link spoke (the
// program makes them at start, a test later) to start from.

#include "platform/gdi/GdiTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

constexpr platform::COLORREF kDeviceConnectedColor = 0x8000;  // green
constexpr platform::COLORREF kDeviceDisconnectedColor = 0xFF;  // red
constexpr const char* kDeviceConnectedCaption = "Устройство подключено";
constexpr const char* kDeviceDisconnectedCaption = "Устройство не подключено";

using TAnnouncedLine = std::function<void(const std::string& Line)>;
using TAnnouncedStatus = std::function<void(platform::COLORREF Color, const std::string& Caption)>;
using TAnnouncedSwitch = std::function<void()>;

struct TDeviceStatus {
    platform::COLORREF Color = 0;
    std::string Caption;
};

struct TDeviceAnnouncements {
    TAnnouncedLine MainLog;         // the main window's text log skMemo1
    TAnnouncedLine FirmwareLog;     // the firmware window's Memo1
    TAnnouncedStatus LogFilesStatus;  // panDevState of the log-file window
    TAnnouncedStatus FirmwareStatus;  // panDevState3 of the firmware window
    TAnnouncedStatus DipStatus;       // Panel1 of the DIP settings window
    TAnnouncedSwitch EnableDeviceSettingsButtons;
    TAnnouncedSwitch DisableDeviceSettingsButtons;
    // What the log-file and DIP panels were last told.
    std::optional<TDeviceStatus> LastPanelStatus;
    // What the firmware panel was last told: a bootloader speaks to it alone.
    std::optional<TDeviceStatus> LastFirmwareStatus;
    // Firmware log lines told while no firmware window took them.
    std::vector<std::string> UntakenFirmwareLog;
    // What the single-stage window's device buttons were last told.
    bool DeviceSettingsButtonsEnabled = false;
};

// The one set of handlers; attach and detach on the GUI thread.
TDeviceAnnouncements& DeviceAnnouncements();

// Runs the call on the GUI thread: at once there, else queued in order.
void AnnounceOnGuiThread(std::function<void()> call);

// Each of these tells its windows on the GUI thread and keeps what it told
// for a window made later.
// The status panels of the log-file, firmware and DIP windows.
void AnnouncePanelStatus(platform::COLORREF color, const std::string& caption);
// The firmware window's status panel alone.
void AnnounceFirmwareStatus(platform::COLORREF color, const std::string& caption);
void AnnounceFirmwareLog(const std::string& line);
// The single-stage window's device buttons on or off.
void AnnounceDeviceSettingsButtons(bool enabled);

// Calls the handler in `slot` on the GUI thread, as it is set when it runs.
template <class Slot, class... Args>
void Announce(Slot TDeviceAnnouncements::*slot, Args... args) {
    AnnounceOnGuiThread([slot, args...] {
        const Slot& handler = DeviceAnnouncements().*slot;
        if (handler) handler(args...);
    });
}
