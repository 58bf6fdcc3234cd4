// One playing stream: a decoder, an output and the worker thread between them.
//
// The worker decodes about 50 ms at a time, outside any lock the caller's thread takes,
// and keeps a few blocks queued on the output. Calls from the program's thread only flip
// state and read the output's clock, so they never wait on decoding. Positions are the
// output's: what has been heard, not what has been decoded.
#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audiolib/decoder.h"
#include "audiolib/runtime/bass_api.h"
#include "audiolib/runtime/heard_history.h"
#include "audiolib/runtime/output_sink.h"

namespace audiolib {

class Channel {
 public:
  // A channel and its worker. `id3v1` is the source's 128-byte ID3v1 tag, or null.
  // Letting go of the last copy of what this returns ends the worker without waiting for
  // it: a read or a seek it is in the middle of (a slow network file, a format that seeks
  // by decoding from the start) runs out on the worker's own thread, which then lets go of
  // the decoder and the output.
  static std::shared_ptr<Channel> Start(std::unique_ptr<Decoder> decoder,
                                        std::unique_ptr<OutputSink> sink, const char* id3v1);
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  int sampleRate() const { return format_.sampleRate; }
  // -1 when unknown. What the decoder reported at opening, until the end is first decoded:
  // then the frames decoded, which is where the position stops. A decoder whose length
  // starts as an estimate (lengthIsEstimate()) hands over its exact length when its pass
  // over the file ends, and that replaces the estimate here, playing or not. A decoder whose format
  // only estimates its length (a raw AC-3 or ADTS stream, ASF's play time) reads on to
  // its true end, so a short estimate grows as decoding passes it and a long one shrinks
  // at the end.
  int64_t lengthFrames() const { return length_.load(); }
  const char* id3v1() const { return hasId3_ ? id3_.data() : nullptr; }

  // From the start when `restart`, else from where it was paused or stopped.
  bool play(bool restart);
  bool pause();  // false unless playing
  void stop();   // keeps the position; play(false) carries on from it
  int64_t positionFrames();
  bool setPositionFrames(int64_t frame);  // false past the end
  BassActivity activity();                // what ChannelIsActive reports
  void setVolume(float volume) { volume_.store(volume); }
  float volume() const { return volume_.load(); }
  // A track's own gain (ReplayGain), a factor on its decoded samples before the volume: it
  // belongs to the decoder, so across a join the next track's gain starts exactly at its
  // first sample. setGain is the current track's (from its next block on); a track queued
  // takes the queued gain set when queueNext is called. 1 leaves the samples untouched.
  void setGain(float gain) { gain_.store(gain); }
  float gain() const { return gain_.load(); }
  void setQueuedGain(float gain) { queuedGain_.store(gain); }
  float queuedGain() const { return queuedGain_.load(); }
  // The `count` mono samples heard most recently (silence where nothing was heard yet).
  void heardSamples(float* out, size_t count);

  // Told on the stream's thread, outside the channel's lock, each time the listener has
  // heard the last sample of a track: `joined` false when the stream has ended, true when
  // the queued track's first sample follows at once in the same output (from then on
  // position, length and seeks are the new track's, counted from its start). Every
  // callback added is told, in the order added.
  using EndCallback = std::function<void(bool joined)>;
  void addEndCallback(EndCallback callback);
  // Opens the track to follow; null when it cannot be opened.
  using Opener = std::function<std::unique_ptr<Decoder>()>;
  // The track that follows this one: opened ahead on a thread of its own (an open may
  // read a slow disk or share for seconds, and the current track's output must not wait
  // for it) and, when its sample rate, channels and layout equal this stream's, joined to
  // the end of the current track with no gap. Only when the current track's last sample is
  // queued and the open has still not answered does the stream wait for it (the listener
  // hears the current track out either way). Otherwise the stream ends as it would without
  // it. A new call replaces the queued track (null: none); a replaced track whose first
  // samples are already queued on the output is taken back and the current track carries
  // on from the place heard, and an open still under way for it is left to finish on its
  // own thread, which then lets go of what it opened. A track opened ahead that could not
  // be joined is given to `unjoined` (on the stream's thread, before the end is told), so
  // whoever opens it next need not open it again.
  using Unjoined = std::function<void(std::unique_ptr<Decoder>)>;
  void queueNext(Opener open, Unjoined unjoined = nullptr);

 private:
  enum class State { kStopped, kPlaying, kPaused, kEnded };
  Channel(std::unique_ptr<Decoder> decoder, std::unique_ptr<OutputSink> sink, const char* id3v1);
  // Tells the worker to end and stops waiting for it.
  void close();
  void run();
  void restartAtLocked(int64_t frame);
  int64_t positionLocked();
  bool drainedLocked();
  size_t decodeBlock(int16_t* pcm, float* mono);
  void settleJoinLocked();
  void settleLengthLocked();
  void endLocked();
  bool joinableLocked() const;
  struct OpenAhead;
  bool wantsOpenLocked() const;
  void startOpenLocked();
  // Takes what an open that has answered gave, if it is still for the queued track; the
  // decoder it replaces (none unless a queue call raced it) comes back to be freed outside
  // the lock.
  std::unique_ptr<Decoder> takeOpenedLocked();

  std::unique_ptr<Decoder> decoder_;  // used by the worker only, after construction
  // The worker's: decoder_'s length is still an estimate (and previous_'s, while a join is
  // unheard).
  bool lengthEstimated_ = false;
  bool previousLengthEstimated_ = false;
  const StreamFormat format_;
  std::atomic<int64_t> length_;
  std::unique_ptr<OutputSink> sink_;
  std::array<char, 129> id3_{};  // zero-terminated, so no reader runs past it
  bool hasId3_ = false;
  std::atomic<float> volume_{1.0f};
  std::atomic<float> gain_{1.0f};        // decoder_'s
  std::atomic<float> queuedGain_{1.0f};  // for the next queueNext call
  std::vector<float> decoded_;           // worker's scratch block

  std::mutex mutex_;
  std::condition_variable wake_;
  State state_ = State::kStopped;
  bool quit_ = false;
  bool eof_ = false;          // the decoder has nothing more for the current run
  bool seekPending_ = false;  // the worker must move the decoder to seekTarget_
  int64_t seekTarget_ = 0;
  int64_t base_ = 0;         // stream frame heard when the output was last reset
  uint64_t generation_ = 0;  // changes whenever queued audio becomes stale
  HeardHistory history_;

  // The track that follows (all guarded by mutex_; the decoders are touched by the worker
  // only). The opener is kept until the join is heard, so a seek back into the current
  // track can open the next one again.
  std::vector<EndCallback> endCallbacks_;
  Opener nextOpener_;
  Unjoined nextUnjoined_;
  std::unique_ptr<Decoder> unjoined_;   // opened ahead, not joined: handed on by the worker
  uint64_t nextGeneration_ = 0;         // changes whenever the queued track is replaced
  bool nextTried_ = false;              // the opener has been run for nextGeneration_
  std::shared_ptr<OpenAhead> opening_;  // the open under way for nextGeneration_, if any
  std::unique_ptr<Decoder> next_;
  std::unique_ptr<Decoder> previous_;  // the current track's, until the join is heard
  float nextGain_ = 1.0f;              // next_'s (the queued track's)
  float previousGain_ = 1.0f;          // previous_'s
  int64_t joinAt_ = -1;      // output frame (since the last reset) where the next one starts
  int64_t nextLength_ = -1;  // the joined track's length, taken when the join is heard
  bool rewindJoin_ = false;  // a restart dropped an unheard join: the worker undoes it
  bool dropPrevious_ = false;
  int pendingEnds_ = 0;  // end notifications the worker still owes
  int pendingJoins_ = 0;
  std::thread worker_;
};

}  // namespace audiolib
