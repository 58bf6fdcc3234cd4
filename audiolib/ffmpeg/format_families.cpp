/*
 * Holds the fixed table of format families for the FFmpeg add-ons: each pairs a key and display
 * name with a nullptr-terminated list of demuxer names and an AV_CODEC_ID_NONE-terminated list of
 * codec IDs. FindFamily looks a family up by key, and AllFamilies hands the whole table to
 * callers.
 */
#include "audiolib/ffmpeg/format_families.h"

#include <cstring>

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace audiolib::ffmpeg {
namespace {

const char* const kMp4[] = {"mov,mp4,m4a,3gp,3g2,mj2", nullptr};
// AAC accepts raw ADTS as well as MP4, while Apple Lossless shares only the MP4 entry; the codec
// list tells the two apart.
const char* const kAdtsAndMp4[] = {"aac", "mov,mp4,m4a,3gp,3g2,mj2", nullptr};
const char* const kDolby[] = {"ac3", "eac3", nullptr};
const char* const kApe[] = {"ape", nullptr};
const char* const kMpc[] = {"mpc", "mpc8", nullptr};
const char* const kTta[] = {"tta", nullptr};
const char* const kAsf[] = {"asf", nullptr};

const int kAacCodecs[] = {AV_CODEC_ID_AAC, AV_CODEC_ID_NONE};
const int kAlacCodecs[] = {AV_CODEC_ID_ALAC, AV_CODEC_ID_NONE};
const int kDolbyCodecs[] = {AV_CODEC_ID_AC3, AV_CODEC_ID_EAC3, AV_CODEC_ID_NONE};
const int kApeCodecs[] = {AV_CODEC_ID_APE, AV_CODEC_ID_NONE};
const int kMpcCodecs[] = {AV_CODEC_ID_MUSEPACK7, AV_CODEC_ID_MUSEPACK8, AV_CODEC_ID_NONE};
const int kTtaCodecs[] = {AV_CODEC_ID_TTA, AV_CODEC_ID_NONE};
const int kWmaCodecs[] = {AV_CODEC_ID_WMAV1, AV_CODEC_ID_WMAV2, AV_CODEC_ID_WMAPRO,
                          AV_CODEC_ID_WMALOSSLESS, AV_CODEC_ID_NONE};

const FormatFamily kAac = {"aac", "AAC", kAdtsAndMp4, kAacCodecs};
const FormatFamily kAlac = {"alac", "Apple Lossless", kMp4, kAlacCodecs};
const FormatFamily kAc3 = {"ac3", "AC-3", kDolby, kDolbyCodecs};
const FormatFamily kApeFamily = {"ape", "Monkey's Audio", kApe, kApeCodecs};
const FormatFamily kMpcFamily = {"mpc", "Musepack", kMpc, kMpcCodecs};
const FormatFamily kTtaFamily = {"tta", "True Audio", kTta, kTtaCodecs};
const FormatFamily kWma = {"wma", "Windows Media Audio", kAsf, kWmaCodecs};

// The trailing nullptr is what FindFamily's loop and every AllFamilies caller stop on.
const FormatFamily* const kAll[] = {&kAac,       &kAlac,      &kAc3, &kApeFamily,
                                    &kMpcFamily, &kTtaFamily, &kWma, nullptr};

}  // namespace

const FormatFamily* FindFamily(const char* key) {
  for (const FormatFamily* const* f = kAll; *f != nullptr; ++f) {
    // A null key matches nothing, so the result is nullptr; otherwise the first family with an
    // equal key wins.
    if (key != nullptr && std::strcmp((*f)->key, key) == 0) return *f;
  }
  return nullptr;
}

const FormatFamily* const* AllFamilies() { return kAll; }

}  // namespace audiolib::ffmpeg
