#!/usr/bin/env bash
# The firmware window beside the emulated flight controller: a HEX file
# opened through the window's open dialog, the controller switched to its
# bootloader, the image sent, and the bootloader asked to go back to the
# main program. The emulator must have installed an image of the file's size
# (it installs only what matches the checksum the program computed over the
# file) and be the flight controller again.
source "$(dirname "$0")/lib.sh"

readonly FIRMWARE="Обновление прошивки"
readonly BOOTLOADER='"Velzar mini bootloader"' FLIGHT='"Velzar flight controller"'
# Three 32-byte blocks, the identity the program expects first.
readonly IMAGE_BYTES=96

# One HEX record: type, address, data (hex digits), its checksum appended.
hex_record() {
    local type=$1 address=$2 data=$3
    local count=$((${#data} / 2)) sum i
    sum=$((count + (address >> 8) + (address & 0xFF) + type))
    for ((i = 0; i < ${#data}; i += 2)); do sum=$((sum + 16#${data:i:2})); done
    printf ':%02X%04X%02X%s%02X\r\n' "$count" "$address" "$type" "$data" $(((256 - sum % 256) % 256))
}

write_firmware_file() {
    local address data i
    {
        hex_record 4 0 0800
        for ((address = 0; address < IMAGE_BYTES; address += 16)); do
            data=""
            for ((i = 0; i < 16; i++)); do data+=$(printf '%02X' $(((address + i) * 7 % 256))); done
            [ "$address" = 0 ] && data="AABBCCDD${data:8}"
            hex_record 0 "$address" "$data"
        done
        hex_record 1 0 ""
    } >"$1"
}

# The emulator's line about its device.
device_status() {
    local before
    before=$(grep -c 'installed firmware' "$E2E_WORK/emulator.out" || true)
    emulator_command status
    wait_until "$E2E_PAINT_SECONDS" sh -c "[ \$(grep -c 'installed firmware' '$E2E_WORK/emulator.out') -gt $before ]" ||
        fail "the emulator gave no status"
    grep 'installed firmware' "$E2E_WORK/emulator.out" | tail -n 1
}

device_is() { device_status | grep -qF "$1"; }

start_display "$1"
mkdir -p "$E2E_WORK/logs"
write_firmware_file "$E2E_WORK/update.hex"
start_emulator "$E2E_WORK/logs"
start_program
device_is "installed firmware 0 bytes" || fail "the emulator starts with firmware installed: $(device_status)"

E2E_DOING="opening the firmware window"
key F10 Right Return
wait_windows 2
key Down Down Down Down Return
wait_until "$E2E_PAINT_SECONDS" window_named "$FIRMWARE" >/dev/null || fail "no firmware window"

E2E_DOING="opening the firmware file"
key F10 Return Return
wait_until "$E2E_PAINT_SECONDS" window_named "Открыть" >/dev/null || fail "no open dialog"
wait_focus_on "Открыть"
type_text "$E2E_WORK/update.hex"
key Return
wait_until "$E2E_PAINT_SECONDS" sh -c '! xdotool search --onlyvisible --name "^Открыть\$" >/dev/null' || fail "the open dialog stayed"

E2E_DOING="connecting to the bootloader"
firmware_area=$(window_area "$(found_window "$FIRMWARE")")
before_bootloader=$(shot before-bootloader)
firmware_window_changed() { [ "$(pixels_differing "$before_bootloader" "$(shot bootloader)" "$firmware_area")" -gt 0 ]; }
key F10 Right Return Return
wait_until 30 device_is "$BOOTLOADER" || fail "the controller did not switch to its bootloader: $(device_status)"
# The window shows the bootloader's answer before it takes the update.
wait_until "$E2E_PAINT_SECONDS" firmware_window_changed || fail "the firmware window did not show the bootloader"
wait_still "$firmware_area"

E2E_DOING="updating"
key F10 Right Return Down Return
wait_until 60 window_named "Запрос действия" >/dev/null || fail "the update did not end with the question to leave the bootloader"
device_is "installed firmware $IMAGE_BYTES bytes" || fail "the emulator installed no image of the file: $(device_status)"
shot firmware-updated >/dev/null
note "the firmware installed: $(device_status | sed 's/.*installed //')"
key Return
wait_until 30 device_is "$FLIGHT" || fail "the bootloader did not go back to the main program: $(device_status)"
assert_alive "firmware update"

E2E_DOING="closing"
click_in "$FIRMWARE" 434 402
wait_windows 1 10
wait_main_focus
assert_exits_within_a_second key alt+F4
