/*
 * Turns the ReplayGain settings and a file's tags into a linear factor for the track's samples.
 */
#include "app/track_gain.h"

#include "state/settings_store.h"
#include "tags/replay_gain.h"
#include "tags/tag_reader.h"

namespace app {

float TrackGainFor(const std::string& path) {
  const state::GainMode mode = state::ReplayGainMode();
  // When ReplayGain is off the tags are never read, and 1.0 leaves the samples unchanged.
  if (mode == state::GainMode::Off) return 1.0f;
  const tags::ReplayGainTags gains = tags::ReadTagFields(path).replayGain;
  return static_cast<float>(
      tags::ReplayGainFactor(gains, mode == state::GainMode::Album, state::ReplayGainPreampDb(),
                             state::UntaggedGainDb(), state::PreventClipping()));
}

}  // namespace app
