#pragma once
// Sound files for the audio tests, made in memory.

#include <cmath>
#include <cstdint>
#include <string>

namespace gd::test {

/// A mono 16-bit PCM WAV file of `seconds` of a 440 Hz tone.
inline std::string toneWav(double seconds) {
  const uint32_t rate = 22050;
  const uint32_t samples = static_cast<uint32_t>(rate * seconds);
  std::string w;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    for (int i = 0; i < 2; ++i) w.push_back(char((v >> (8 * i)) & 0xFF));
  };
  w += "RIFF";
  u32(36 + samples * 2);
  w += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i)
    u16(uint16_t(int16_t(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
  return w;
}

}  // namespace gd::test
