/*
 * Cuts packets out of a framed byte stream that may arrive in pieces. Next finds a frame start,
 * then reads the length and the body through NextFrameByte, while HasByte fetches a new piece
 * whenever the current one is used up. A frame start met too early is left unread, so that Next
 * can begin the following frame from it.
 */
#include "viewer/streamlog/StreamFraming.h"

#include <cstring>

bool StreamDeframer::HasByte() {
    while (offset_ >= bytes_.size()) {
        if (!source_) return false;
        // Must come before bytes_ is replaced, or Offset would lose the length of the finished
        // piece.
        taken_ += bytes_.size();
        bytes_ = source_();
        offset_ = 0;
        if (bytes_.empty()) {
            // Once the source has reported its end it is not called again.
            source_ = nullptr;
            return false;
        }
    }
    return true;
}

bool StreamDeframer::SkipToFrameStart() {
    // A long run of noise or zeros between packets is passed over a piece at a time.
    while (HasByte()) {
        const auto* start = bytes_.data() + offset_;
        const void* found = std::memchr(start, kFrameStart, bytes_.size() - offset_);
        if (found) {
            offset_ += static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - start) + 1;
            return true;
        }
        offset_ = bytes_.size();
    }
    return false;
}

bool StreamDeframer::NextFrameByte(std::uint8_t& byte) {
    if (!HasByte() || bytes_[offset_] == kFrameStart) return false;
    byte = bytes_[offset_++];
    if (byte != kFrameEscape) return true;
    if (!HasByte() || bytes_[offset_] == kFrameStart) return false;
    const std::uint8_t escaped = bytes_[offset_++];
    byte = escaped == kEscapedFrameStart ? kFrameStart : escaped == kEscapedEscape ? kFrameEscape : escaped;
    return true;
}

bool StreamDeframer::Next(std::vector<std::uint8_t>& packet) {
    const bool atFrameStart = HasByte() && bytes_[offset_] == kFrameStart;
    if (!atFrameStart && !SkipToFrameStart()) return false;
    if (atFrameStart) ++offset_;
    for (;;) {
        std::uint8_t length = 0;
        // The length byte is unescaped like the rest. C0 02 DB DC 05 gives the packet C0 05.
        bool whole = NextFrameByte(length);
        packet.clear();
        for (std::size_t i = 0; whole && i < length; ++i) {
            std::uint8_t byte = 0;
            whole = NextFrameByte(byte);
            if (whole) packet.push_back(byte);
        }
        if (whole) return true;
        // If bytes remain, NextFrameByte stopped at a frame start, and that is the byte stepped
        // over below.
        if (!HasByte()) {
            endedInsideFrame_ = true;
            return false;
        }
        // Another frame starts before this one ended.
        ++brokenFrames_;
        ++offset_;
    }
}
