// ReplayGain from a file's tags: the text of a gain or a peak as taggers write it, and the
// gains a tag's fields give. Portable (native tests, fuzzing).
//
// Where the fields come from: REPLAYGAIN_TRACK_GAIN/PEAK and REPLAYGAIN_ALBUM_GAIN/PEAK in
// ID3v2 TXXX frames, Vorbis comments, APEv2 items, MP4 freeform atoms
// ("----:com.apple.iTunes:replaygain_track_gain") and ASF attributes, any case; Opus's
// R128_TRACK_GAIN/R128_ALBUM_GAIN, a Q7.8 number of dB relative to -23 LUFS, which is 5 dB
// below ReplayGain's reference (-18 LUFS), so 5 dB is added. Opus's header output gain is
// applied by the decoder itself, and its R128 gains are relative to that output.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tags {

// A gain beyond this, either way, is a tagger's fault, not a loudness: the quietest real
// recordings ask for some +30 dB, the loudest masters for some -15.
inline constexpr double kMaxGainDb = 60.0;
// A peak is linear, 1.0 at full scale; decoded lossy and float files go somewhat above it.
// Zero (silence) gives no limit on a gain, and more than this is no peak a decoder gives.
inline constexpr double kMaxPeak = 100.0;

struct ReplayGainTags {
  std::optional<double> trackGain;  // dB to reach the reference loudness
  std::optional<double> trackPeak;  // the loudest sample, linear
  std::optional<double> albumGain;
  std::optional<double> albumPeak;
  bool operator==(const ReplayGainTags& o) const {
    return trackGain == o.trackGain && trackPeak == o.trackPeak && albumGain == o.albumGain &&
           albumPeak == o.albumPeak;
  }
  bool empty() const { return !trackGain && !albumGain; }
};

// "-6.20 dB", "+3.5 dB", "2.1", "-6,20 dB" (a comma where a locale put one), with blanks
// around; a minus may be U+2212. Nothing for anything else: no number, text after it other
// than "dB" in any case, more than kMaxGainDb either way.
std::optional<double> ParseGainText(std::string_view text);
// "0.988525": a plain number, above 0 and at most kMaxPeak.
std::optional<double> ParsePeakText(std::string_view text);
// An R128 gain: a whole number from -32768 to 32767 in 1/256 dB, relative to -23 LUFS;
// given as dB relative to ReplayGain's reference, within kMaxGainDb as the others.
std::optional<double> ParseR128GainText(std::string_view text);

// Whether a field of this name (any case) can hold one of the values above: reading a tag,
// only these fields are looked at.
bool IsGainFieldName(std::string_view name);

// One field of a tag: its name as the tag spells it (an MP4 freeform atom's with its
// "----:com.apple.iTunes:" in front or not) and its text.
struct GainField {
  std::string name;
  std::string value;
};

// The gains the fields give. Of fields of one name, the first that reads wins; one that
// does not read is ignored. An R128 gain wins over a REPLAYGAIN gain of the same kind (in
// Opus, R128 is the format's own; REPLAYGAIN fields there come from taggers that ignore it).
ReplayGainTags ReplayGainFromFields(const std::vector<GainField>& fields);

// The factor a track's samples are multiplied by: the album's gain in album mode where
// the tags have one, else the track's, plus the pre-amp; `untaggedDb` where the tags have
// neither (no pre-amp: it is the gain of such files itself). With `preventClipping` and a
// peak for the gain chosen (the album's peak with the album's gain, else the track's), the
// factor is scaled down so that peak x factor <= 1: the loudest sample reaches full scale
// and no further; nothing is limited or compressed. Exactly 1 for 0 dB, so such a track
// plays bit for bit as decoded.
double ReplayGainFactor(const ReplayGainTags& tags, bool album, double preampDb, double untaggedDb,
                        bool preventClipping);

}  // namespace tags
