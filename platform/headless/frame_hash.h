#pragma once
// A fingerprint of the picture on the screen, for tests and replays that compare frames without
// storing them. It is taken over the colours the player sees, not the palette indexes, so two
// frames that look the same hash the same however their palettes are arranged.

#include <cstdint>
#include <span>
#include <string>

#include "platform/video/vga.h"

namespace platform {

// 64-bit FNV-1a, continuing from `hash` so that several pieces can be hashed as one.
inline constexpr std::uint64_t kFnv1aOffsetBasis = 0xcbf29ce484222325ull;
std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes, std::uint64_t hash = kFnv1aOffsetBasis);

// FNV-1a over the frame's 320 x 200 RGB pixels (as renderRgb gives them) followed by the mode
// byte, so the same buffer shown in text mode hashes differently.
std::uint64_t hashFrame(const Vga& vga);
// hashFrame as the replay tools print it and compare it: 16 lower-case hexadecimal digits.
std::string frameHashText(const Vga& vga);

// Scenes in a row without a frame after which a replay gives up on the game: such a game reads
// no input, so no input script could ever end it.
inline constexpr std::uint64_t kReplayFramelessSceneLimit = 10'000;

}  // namespace platform
