#include "audiolib/channel_order.h"

namespace audiolib {

Speaker WaveSpeaker(int channels, int index) {
  using S = Speaker;
  static const S kLayouts[8][8] = {
      {S::kCentre},
      {S::kFrontLeft, S::kFrontRight},
      {S::kFrontLeft, S::kFrontRight, S::kCentre},
      {S::kFrontLeft, S::kFrontRight, S::kBackLeft, S::kBackRight},
      {S::kFrontLeft, S::kFrontRight, S::kCentre, S::kBackLeft, S::kBackRight},
      {S::kFrontLeft, S::kFrontRight, S::kCentre, S::kLfe, S::kBackLeft, S::kBackRight},
      {S::kFrontLeft, S::kFrontRight, S::kCentre, S::kLfe, S::kBackCentre, S::kSideLeft,
       S::kSideRight},
      {S::kFrontLeft, S::kFrontRight, S::kCentre, S::kLfe, S::kBackLeft, S::kBackRight,
       S::kSideLeft, S::kSideRight},
  };
  if (channels < 1 || channels > 8 || index < 0 || index >= channels) return S::kCentre;
  return kLayouts[channels - 1][index];
}

Speaker MaskedSpeaker(int channels, uint32_t mask, int index) {
  using S = Speaker;
  // Bit by bit: FL FR FC LFE BL BR FLC FRC BC SL SR, then the top ones: TC TFL TFC TFR TBL
  // TBC TBR. Those between the front and the centre count as the front of their side.
  static const S kBits[18] = {
      S::kFrontLeft, S::kFrontRight, S::kCentre,     S::kLfe,      S::kBackLeft,   S::kBackRight,
      S::kFrontLeft, S::kFrontRight, S::kBackCentre, S::kSideLeft, S::kSideRight,  S::kCentre,
      S::kFrontLeft, S::kCentre,     S::kFrontRight, S::kBackLeft, S::kBackCentre, S::kBackRight};
  mask &= (1u << 18) - 1;
  if (mask == 0 || __builtin_popcount(mask) != channels || index < 0 || index >= channels)
    return WaveSpeaker(channels, index);
  for (int bit = 0, seen = 0; bit < 18; ++bit) {
    if (!(mask & (1u << bit))) continue;
    if (seen++ == index) return kBits[bit];
  }
  return WaveSpeaker(channels, index);
}

const uint8_t* VorbisToWaveOrder(int channels) {
  // Vorbis: mono; L R; L C R; FL FR BL BR; FL C FR BL BR; FL C FR BL BR LFE;
  // FL C FR SL SR BC LFE; FL C FR SL SR BL BR LFE.
  static const uint8_t kOrders[8][8] = {
      {0},
      {0, 1},
      {0, 2, 1},
      {0, 1, 2, 3},
      {0, 2, 1, 3, 4},
      {0, 2, 1, 4, 5, 3},
      {0, 2, 1, 5, 6, 4, 3},
      {0, 2, 1, 6, 7, 4, 5, 3},
  };
  return kOrders[(channels >= 1 && channels <= 8 ? channels : 1) - 1];
}

}  // namespace audiolib
