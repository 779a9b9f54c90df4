/*
 * Wraps one HID device behind two separate handles, so that a read waiting for input does not hold
 * up feature reports and writes. The synchronous handle is guarded by syncLock_ and the read
 * handle by readLock_. Both are opened on demand, and only while the device is present and either
 * claimed, listed or still being created. Setting a data handler starts or stops the read thread,
 * depending on the handler and the device's state. Unplug closes both handles and marks the device
 * absent, after which neither can be opened again.
 */
#include "device/hid/HidDevice.h"

#include "device/hid/HidDeviceReadThread.h"
#include "platform/system/Files.h"
#include "platform/system/LastError.h"

#include <algorithm>

namespace {

constexpr std::size_t kProductStringChars = 254;

std::atomic<int> liveDevices{0};

bool FailHid(std::uint32_t error) {
    platform::SetLastError(error);
    return false;
}

}  // namespace

THidDevice::THidDevice(std::unique_ptr<THidPnPInfo> pnpInfo, THidDeviceController* controller, THidDeviceHandlers handlers)
    : pnpInfo_(std::move(pnpInfo)),
      controller_(controller),
      onData_(std::move(handlers.OnData)),
      onDataError_(std::move(handlers.OnDataError)),
      onUnplug_(std::move(handlers.OnUnplug)) {
    std::lock_guard guard(syncLock_);
    if (!OpenSyncHandleLocked()) throw EControllerError("device cannot be opened");
    // The HID library expects the structure's size to be filled in before the call.
    attributes_.Size = sizeof(platform::HIDD_ATTRIBUTES);
    // The result is kept rather than thrown on at once: a constructor that throws gets no
    // destructor call, so the handle has to be closed first.
    bool identified = platform::HidD_GetAttributes(syncHandle_, &attributes_);
    CloseSyncHandleLocked();
    // Until here creating_ stood in for a claim. From now on the device opens only when claimed or
    // listed.
    creating_ = false;
    if (!identified) throw EControllerError("device cannot be identified");
    // Counted last, so an object whose constructor threw is never counted, just as its destructor
    // never counts it down.
    ++liveDevices;
}

int THidDevice::LiveCount() { return liveDevices; }

THidDevice::~THidDevice() {
    --liveDevices;
    // These two are emptied before the read thread is stopped. onData_ stays in place until
    // SetDataHandler has waited for the thread to end.
    onUnplug_ = nullptr;
    onDataError_ = nullptr;
    SetDataHandler(nullptr);
    CloseHandles();
}

bool THidDevice::OpenSyncHandleLocked() {
    if (syncHandle_ != platform::INVALID_HANDLE_VALUE) return true;
    if (!Accessible()) return FailHid(platform::ERROR_DEVICE_NOT_CONNECTED);
    const char* path = pnpInfo_->DevicePath.c_str();
    syncHandle_ = platform::HidOpenDevice(path, platform::GENERIC_READ | platform::GENERIC_WRITE);
    bool readWrite = syncHandle_ != platform::INVALID_HANDLE_VALUE;
    // Windows refuses read and write access to some devices, such as keyboards and mice. Access 0
    // still allows queries like attributes and capabilities.
    if (!readWrite) syncHandle_ = platform::HidOpenDevice(path, 0);
    if (syncHandle_ == platform::INVALID_HANDLE_VALUE) return false;
    // Only the opening at creation settles this flag. A later opening that falls back to access 0
    // leaves it as it was.
    if (creating_) openedReadWrite_ = readWrite;
    // The buffer count belongs to the handle, so a number chosen earlier has to be set again on
    // each new one. The count is then read back, since the driver has the last word.
    if (wantedInputBuffers_ != 0 && platform::HidD_SetNumInputBuffers(syncHandle_, wantedInputBuffers_)) {
        platform::ULONG count = 0;
        if (platform::HidD_GetNumInputBuffers(syncHandle_, &count)) inputBuffers_ = count;
    }
    return true;
}

void THidDevice::CloseSyncHandleLocked() {
    if (syncHandle_ == platform::INVALID_HANDLE_VALUE) return;
    platform::CloseHandle(syncHandle_);
    syncHandle_ = platform::INVALID_HANDLE_VALUE;
    // Zero marks the count as unknown, so asking for the same number after a close reaches the
    // device again.
    inputBuffers_ = 0;
}

bool THidDevice::OpenReadHandle() {
    std::lock_guard guard(readLock_);
    if (readHandle_ != platform::INVALID_HANDLE_VALUE) return true;
    if (!Accessible()) return FailHid(platform::ERROR_DEVICE_NOT_CONNECTED);
    // No fallback to access 0 here, because input reports cannot be read through such a handle.
    readHandle_ = platform::HidOpenDevice(pnpInfo_->DevicePath.c_str(), platform::GENERIC_READ | platform::GENERIC_WRITE);
    if (readHandle_ == platform::INVALID_HANDLE_VALUE) return false;
    if (wantedReadBuffers_ != 0 && platform::HidD_SetNumInputBuffers(readHandle_, wantedReadBuffers_)) {
        platform::ULONG count = 0;
        if (platform::HidD_GetNumInputBuffers(readHandle_, &count)) readBuffers_ = count;
    }
    return true;
}

void THidDevice::CloseReadHandle() {
    std::lock_guard guard(readLock_);
    if (readHandle_ == platform::INVALID_HANDLE_VALUE) return;
    // A read waiting on the handle ends now rather than at its time-out.
    platform::HidCancelInputRead(readHandle_);
    platform::CloseHandle(readHandle_);
    readHandle_ = platform::INVALID_HANDLE_VALUE;
    readBuffers_ = 0;
}

void THidDevice::CloseHandles() {
    {
        // The inner block releases syncLock_ before CloseReadHandle takes readLock_, so the two
        // locks are not held together.
        std::lock_guard guard(syncLock_);
        CloseSyncHandleLocked();
    }
    CloseReadHandle();
}

bool THidDevice::GetCaps(platform::HIDP_CAPS& caps) {
    caps = platform::HIDP_CAPS{};
    std::lock_guard guard(syncLock_);
    // Only success is cached. After a failure the next call opens the device and tries again.
    if (!haveCaps_) {
        if (!OpenSyncHandleLocked()) return false;
        platform::PHIDP_PREPARSED_DATA data = nullptr;
        if (platform::HidD_GetPreparsedData(syncHandle_, &data)) {
            haveCaps_ = platform::HidP_GetCaps(data, &caps_) == platform::HIDP_STATUS_SUCCESS;
            platform::HidD_FreePreparsedData(data);
        }
        // Closes the handle even if a feature report had left it open earlier; the next call that
        // needs it opens it again.
        CloseSyncHandleLocked();
        if (!haveCaps_) return false;
    }
    caps = caps_;
    return true;
}

std::u16string THidDevice::GetProductString() {
    std::lock_guard guard(syncLock_);
    if (!productString_.empty()) return productString_;
    if (!OpenSyncHandleLocked()) return productString_;
    platform::WCHAR text[kProductStringChars] = {};
    // The size is passed in bytes, not characters: 254 characters of 2 bytes make 508. The search
    // stops at the end of the buffer, so a text without a terminator is taken whole and not read
    // past.
    if (platform::HidD_GetProductString(syncHandle_, text, sizeof text))
        productString_.assign(text, std::find(text, text + kProductStringChars, u'\0'));
    CloseSyncHandleLocked();
    return productString_;
}

void THidDevice::SetNumInputBuffers(platform::ULONG count) {
    std::lock_guard guard(syncLock_);
    if (count == inputBuffers_ || !OpenSyncHandleLocked()) return;
    wantedInputBuffers_ = count;
    // If the handle was just opened, the earlier wanted number may have been applied already; this
    // call replaces it.
    platform::HidD_SetNumInputBuffers(syncHandle_, count);
    platform::ULONG read = 0;
    if (platform::HidD_GetNumInputBuffers(syncHandle_, &read)) inputBuffers_ = read;
}

void THidDevice::SetNumReadBuffers(platform::ULONG count) {
    // OpenReadHandle takes readLock_ itself and std::mutex cannot be locked twice by one thread,
    // so the lock is taken only after it returns.
    if (count == readBuffers_ || !OpenReadHandle()) return;
    std::lock_guard guard(readLock_);
    wantedReadBuffers_ = count;
    platform::HidD_SetNumInputBuffers(readHandle_, count);
    platform::ULONG read = 0;
    if (platform::HidD_GetNumInputBuffers(readHandle_, &read)) readBuffers_ = read;
}

void THidDevice::SetThreadSleepTime(int ms) {
    // A value out of range is ignored, not clamped: 9 or 10001 leaves the previous time in force.
    if (ms >= 10 && ms <= 10000) threadSleepTime_ = ms;
}

bool THidDevice::GetFeature(void* report, platform::ULONG length) {
    std::lock_guard guard(syncLock_);
    return OpenSyncHandleLocked() && platform::HidD_GetFeature(syncHandle_, report, length);
}

bool THidDevice::SetFeature(const void* report, platform::ULONG length) {
    std::lock_guard guard(syncLock_);
    return OpenSyncHandleLocked() && platform::HidD_SetFeature(syncHandle_, report, length);
}

bool THidDevice::WriteOutput(const void* report, platform::DWORD length, platform::DWORD& written) {
    written = 0;
    std::lock_guard guard(syncLock_);
    return OpenSyncHandleLocked() && platform::HidWriteOutput(syncHandle_, report, length, &written);
}

bool THidDevice::ReadInput(void* report, platform::DWORD length, platform::DWORD& read, platform::DWORD timeoutMs) {
    read = 0;
    if (!OpenReadHandle()) return false;
    platform::HANDLE handle;
    {
        std::lock_guard guard(readLock_);
        // Only the copy is made under the lock. Holding it through the read would keep
        // CloseReadHandle and StopReadThread from cancelling that read until its time-out.
        handle = readHandle_;
    }
    // A handle closed meanwhile fails the read cleanly: the layer keeps its
    // object until the call returns.
    return platform::HidReadInput(handle, report, length, &read, timeoutMs);
}

void THidDevice::SetDataHandler(THidDataEvent handler) {
    if (!handler) StopReadThread();
    onData_ = std::move(handler);
    // A handler set on an unclaimed device is stored but starts nothing, which is why ClaimByIndex
    // sets it a second time. With a thread already running, only the handler changes.
    if (onData_ && isPresent_ && isClaimed_ && openedReadWrite_ && !readThread_) {
        readThread_ = std::make_unique<THidDeviceReadThread>(this);
        readThread_->Start();
    }
}

void THidDevice::StopReadThread() {
    if (!readThread_) return;
    // The request to end comes before the cancel, so the thread can see it when its read returns.
    // The lock is released before WaitFor, because the thread may need it in ReadInput to finish.
    readThread_->Terminate();
    {
        std::lock_guard guard(readLock_);
        if (readHandle_ != platform::INVALID_HANDLE_VALUE) platform::HidCancelInputRead(readHandle_);
    }
    // On the GUI thread WaitFor keeps running the thread's synchronized
    // calls, so a thread waiting to hand over a report cannot hold this up.
    readThread_->WaitFor();
    readThread_.reset();
}

void THidDevice::Unplug() {
    CloseHandles();
    isPresent_ = false;
    // The handler is moved out before it is called, so a second Unplug finds none to call. The
    // explicit null is needed because a moved-from std::function is not guaranteed to be empty.
    THidUnplugEvent handler = std::move(onUnplug_);
    onUnplug_ = nullptr;
    if (handler) handler(this);
}
