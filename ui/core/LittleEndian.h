#pragma once
// Numbers in byte buffers, least significant byte first, as the files the
// class library reads and writes (form data, BMP) keep them.

#include <cstddef>
#include <type_traits>

template <class T>
T ReadLittleEndian(const unsigned char* in) {
    std::make_unsigned_t<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<std::make_unsigned_t<T>>(in[i]) << (8 * i);
    return static_cast<T>(bits);
}

template <class T>
void WriteLittleEndian(unsigned char* out, T value) {
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}
