#include "audiolib/runtime/channel.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "audiolib/runtime/stereo_pcm.h"
#include "audiolib/runtime/thread_name.h"

namespace audiolib {

namespace {
// The worker wakes at least this often while playing, whatever the output says. The output
// itself wakes it whenever a block has been played (or the queue was thrown away), so this
// is only a guard: waking more often would cost the stream's thread far more than its
// decoding does.
constexpr int kMaxSleepMs = 100;
// Room for what is queued ahead of the listener plus one spectrum window, with slack.
size_t HistoryCapacity(size_t blockFrames) { return blockFrames * 8 + 1024; }
}  // namespace

// One open of the track that follows, run on a thread of its own. The thread holds this
// and nothing of the channel, so a channel freed (or a track replaced) while a slow open
// runs never waits for it: the thread finishes, and what it opened goes with this.
struct Channel::OpenAhead {
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  std::unique_ptr<Decoder> opened;
  uint64_t generation = 0;  // the queued track's nextGeneration_
};

Channel::Channel(std::unique_ptr<Decoder> decoder, std::unique_ptr<OutputSink> sink,
                 const char* id3v1)
    : decoder_(std::move(decoder)),
      format_(decoder_->format()),
      length_(decoder_->lengthFrames()),
      sink_(std::move(sink)),
      history_(HistoryCapacity(sink_->blockFrames())) {
  if (id3v1 != nullptr) {
    std::memcpy(id3_.data(), id3v1, 128);
    hasId3_ = true;
  }
  decoded_.resize(sink_->blockFrames() * static_cast<size_t>(format_.channels));
  lengthEstimated_ = decoder_->lengthIsEstimate();
}

std::shared_ptr<Channel> Channel::Start(std::unique_ptr<Decoder> decoder,
                                        std::unique_ptr<OutputSink> sink, const char* id3v1) {
  std::shared_ptr<Channel> channel(new Channel(std::move(decoder), std::move(sink), id3v1));
  // The worker holds the channel until it has ended; the caller's copies share a second
  // count whose end closes the channel.
  channel->worker_ = std::thread([held = channel]() mutable {
    held->run();
    held.reset();
  });
  return std::shared_ptr<Channel>(channel.get(), [channel](Channel* c) mutable {
    c->close();
    channel.reset();
  });
}

void Channel::close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    ++generation_;
  }
  wake_.notify_all();
  // Wakes a worker waiting on the output; a block it was decoding is stale by now.
  sink_->reset();
  worker_.detach();
}

// Runs on the worker's thread once it has ended, or on the closing thread when the worker
// ended first; either way nothing waits here on the decoder.
Channel::~Channel() { sink_->reset(); }

// Throws away everything queued and makes `frame` the next one heard.
void Channel::restartAtLocked(int64_t frame) {
  ++generation_;
  if (joinAt_ >= 0) {
    // The next track's first samples were queued but not heard: the current track takes
    // the decoder back, and the next one is opened again when it is needed.
    joinAt_ = -1;
    rewindJoin_ = true;
    nextTried_ = false;
  }
  sink_->reset();
  history_.clear();
  base_ = frame;
  seekTarget_ = frame;
  seekPending_ = true;
  eof_ = false;
}

// Once the listener reaches the first sample of a joined track, the stream is that track.
void Channel::settleJoinLocked() {
  if (joinAt_ < 0 || sink_->playedFrames() < joinAt_) return;
  base_ = -joinAt_;
  length_.store(nextLength_);
  joinAt_ = -1;
  dropPrevious_ = true;
  ++pendingJoins_;
  wake_.notify_all();
}

// The decoder's pass over its file has ended: its exact length replaces the estimate.
void Channel::settleLengthLocked() {
  if (!lengthEstimated_ || decoder_->lengthIsEstimate()) return;
  lengthEstimated_ = false;
  const int64_t exact = decoder_->lengthFrames();
  if (joinAt_ >= 0) {
    nextLength_ = exact;  // the joined track's, not heard yet
  } else {
    length_.store(exact);
  }
}

void Channel::endLocked() {
  // The track opened ahead was not joined (another format): it is handed on before the end
  // is told, for the stream that plays it next.
  if (next_ != nullptr && nextUnjoined_) unjoined_ = std::move(next_);
  state_ = State::kEnded;
  ++pendingEnds_;
  wake_.notify_all();
}

bool Channel::joinableLocked() const {
  if (next_ == nullptr || joinAt_ >= 0) return false;
  const StreamFormat f = next_->format();
  return f.sampleRate == format_.sampleRate && f.channels == format_.channels &&
         f.channelMask == format_.channelMask;
}

int64_t Channel::positionLocked() {
  settleJoinLocked();
  int64_t position = base_ + sink_->playedFrames();
  const int64_t length = length_.load();
  return length >= 0 ? std::min(position, length) : position;
}

bool Channel::drainedLocked() {
  return eof_ && !seekPending_ && sink_->playedFrames() >= sink_->writtenFrames();
}

bool Channel::play(bool restart) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == State::kPlaying && drainedLocked()) endLocked();
    // Playing a finished stream again starts it over, as a listener would expect.
    if (restart || state_ == State::kEnded) {
      restartAtLocked(0);
    } else if (state_ == State::kPlaying) {
      return true;
    }
    state_ = State::kPlaying;
    sink_->resume();
  }
  wake_.notify_all();
  return true;
}

bool Channel::pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (state_ != State::kPlaying || drainedLocked()) return false;
  sink_->pause();
  state_ = State::kPaused;
  return true;
}

void Channel::stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (state_ == State::kPlaying && drainedLocked()) endLocked();
  if (state_ == State::kEnded) {
    state_ = State::kStopped;
    return;  // already silent; the position stays at the end
  }
  restartAtLocked(positionLocked());
  state_ = State::kStopped;
}

int64_t Channel::positionFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return positionLocked();
}

bool Channel::setPositionFrames(int64_t frame) {
  const int64_t length = length_.load();
  if (frame < 0 || (length >= 0 && frame > length)) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    restartAtLocked(frame);
    if (state_ == State::kEnded) state_ = State::kStopped;
  }
  wake_.notify_all();
  return true;
}

BassActivity Channel::activity() {
  std::lock_guard<std::mutex> lock(mutex_);
  switch (state_) {
    case State::kPaused:
      return kBassPaused;
    case State::kPlaying:
      settleJoinLocked();
      if (drainedLocked()) {
        endLocked();
        return kBassStopped;
      }
      // Running dry in the middle of a stream: the decoder could not keep up.
      if (!eof_ && !seekPending_ && sink_->writtenFrames() > 0 &&
          sink_->playedFrames() >= sink_->writtenFrames()) {
        return kBassStalled;
      }
      return kBassPlaying;
    default:
      return kBassStopped;
  }
}

void Channel::addEndCallback(EndCallback callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  endCallbacks_.push_back(std::move(callback));
}

void Channel::queueNext(Opener open, Unjoined unjoined) {
  std::unique_ptr<Decoder> replaced;
  std::shared_ptr<OpenAhead> abandoned;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    settleJoinLocked();
    // An unheard join of the track being replaced is undone.
    if (joinAt_ >= 0) restartAtLocked(positionLocked());
    ++nextGeneration_;
    nextOpener_ = std::move(open);
    nextUnjoined_ = std::move(unjoined);
    nextGain_ = queuedGain_.load();
    nextTried_ = false;
    replaced = std::move(next_);
    abandoned = std::move(opening_);
  }
  wake_.notify_all();
}

bool Channel::wantsOpenLocked() const {
  return nextOpener_ && !nextTried_ && next_ == nullptr && joinAt_ < 0 && opening_ == nullptr;
}

void Channel::startOpenLocked() {
  auto opening = std::make_shared<OpenAhead>();
  opening->generation = nextGeneration_;
  nextTried_ = true;
  try {
    std::thread([opening, open = nextOpener_] {
      NameThisThread(L"lyrafen_open");
      std::unique_ptr<Decoder> opened;
      try {
        opened = open();
      } catch (...) {
        opened.reset();  // a track that cannot be opened is not joined
      }
      {
        std::lock_guard<std::mutex> lock(opening->mutex);
        opening->opened = std::move(opened);
        opening->done = true;
      }
      opening->answered.notify_all();
    }).detach();
  } catch (...) {
    return;  // no thread to be had: the track is not joined, the stream ends as without it
  }
  opening_ = std::move(opening);
}

std::unique_ptr<Decoder> Channel::takeOpenedLocked() {
  if (opening_ == nullptr) return nullptr;
  std::unique_ptr<Decoder> opened;
  {
    std::lock_guard<std::mutex> lock(opening_->mutex);
    if (!opening_->done) return nullptr;
    opened = std::move(opening_->opened);
  }
  const bool current = opening_->generation == nextGeneration_;
  opening_.reset();
  if (!current) return opened;
  std::swap(next_, opened);
  return opened;
}

void Channel::heardSamples(float* out, size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  history_.copyBefore(sink_->playedFrames(), out, count);
}

// Fills the scratch block from the decoder; returns the frames decoded (0 at the end).
size_t Channel::decodeBlock(int16_t* pcm, float* mono) {
  const size_t want = sink_->blockFrames();
  const int channels = format_.channels;
  size_t got = 0;
  while (got < want) {
    size_t n = decoder_->read(decoded_.data() + got * channels, want - got);
    if (n == 0) break;
    got += std::min(n, want - got);
  }
  // The block is this decoder's alone (a join starts the next block), and so is its gain.
  // A gain of 1 leaves the samples as decoded, bit for bit.
  const float gain = gain_.load();
  if (gain != 1.0f) {
    for (size_t i = 0; i < got * channels; ++i) decoded_[i] *= gain;
  }
  ToStereo16(decoded_.data(), channels, got, volume_.load(), pcm, format_.channelMask);
  ToMono(decoded_.data(), channels, got, mono);
  return got;
}

void Channel::run() {
  NameThisThread(L"lyrafen_stream");
  std::vector<int16_t> pcm(sink_->blockFrames() * kOutputChannels);
  std::vector<float> mono(sink_->blockFrames());
  std::unique_lock<std::mutex> lock(mutex_);
  // Frees a decoder outside the lock (closing a file may wait on its disk).
  auto freeUnlocked = [&](std::unique_ptr<Decoder> decoder) {
    if (decoder == nullptr) return;
    lock.unlock();
    decoder.reset();
    lock.lock();
  };
  // At the current track's end, the open of the next one must have answered before the
  // stream can tell whether it follows. Everything of the current track is queued by now,
  // so waiting here costs the listener nothing of it.
  auto awaitOpen = [&](uint64_t generation) {
    while (!quit_ && generation == generation_) {
      // A queue call meanwhile may have replaced the track being opened.
      if (wantsOpenLocked()) startOpenLocked();
      if (opening_ == nullptr) return;
      const std::shared_ptr<OpenAhead> opening = opening_;
      lock.unlock();
      {
        std::unique_lock<std::mutex> wait(opening->mutex);
        opening->answered.wait_for(wait, std::chrono::milliseconds(kMaxSleepMs),
                                   [&] { return opening->done; });
      }
      lock.lock();
      freeUnlocked(takeOpenedLocked());
      settleJoinLocked();
    }
  };
  while (!quit_) {
    if (std::unique_ptr<Decoder> dropped = takeOpenedLocked()) {
      freeUnlocked(std::move(dropped));
      continue;
    }
    // A track opened ahead but not joined goes on before the end that leaves it is told.
    if (unjoined_ != nullptr) {
      std::unique_ptr<Decoder> opened = std::move(unjoined_);
      Unjoined handOn = nextUnjoined_;
      lock.unlock();
      handOn(std::move(opened));
      lock.lock();
      continue;
    }
    // Notifications first, in the order heard: a join always comes before the end of the
    // track it started.
    if (pendingJoins_ > 0 || pendingEnds_ > 0) {
      const bool joined = pendingJoins_ > 0;
      if (joined) {
        --pendingJoins_;
      } else {
        --pendingEnds_;
      }
      const std::vector<EndCallback> callbacks = endCallbacks_;
      lock.unlock();
      for (const EndCallback& callback : callbacks) {
        if (callback) callback(joined);
      }
      lock.lock();
      continue;
    }
    if (rewindJoin_ || dropPrevious_) {
      std::unique_ptr<Decoder> dropped;
      if (rewindJoin_ && previous_ != nullptr) {
        dropped = std::move(decoder_);
        decoder_ = std::move(previous_);
        gain_.store(previousGain_);
        lengthEstimated_ = previousLengthEstimated_;
      } else if (dropPrevious_) {
        dropped = std::move(previous_);
      }
      rewindJoin_ = dropPrevious_ = false;
      lock.unlock();
      dropped.reset();
      lock.lock();
      continue;
    }
    settleLengthLocked();
    if (state_ != State::kPlaying) {
      // An estimated length is looked at now and then, so a stream paused or not yet
      // started shows the exact one too.
      if (lengthEstimated_) {
        wake_.wait_for(lock, std::chrono::milliseconds(kMaxSleepMs));
      } else {
        wake_.wait(lock);
      }
      continue;
    }
    const uint64_t generation = generation_;
    if (seekPending_) {
      const int64_t target = seekTarget_;
      lock.unlock();
      const bool moved = decoder_->seek(target);
      lock.lock();
      if (generation == generation_) {
        seekPending_ = false;
        eof_ = !moved;
      }
      continue;
    }
    if (eof_ || !sink_->canWrite()) {
      if (drainedLocked()) {
        endLocked();
        continue;
      }
      // Time to spare while the output plays what is queued: open the next track ahead.
      if (wantsOpenLocked()) startOpenLocked();
      settleJoinLocked();
      lock.unlock();
      sink_->wait(kMaxSleepMs);
      lock.lock();
      settleJoinLocked();
      continue;
    }
    lock.unlock();
    const size_t want = sink_->blockFrames();
    const size_t frames = decodeBlock(pcm.data(), mono.data());
    lock.lock();
    if (generation != generation_) continue;  // a seek or stop made this block stale
    if (frames > 0) {
      sink_->write(pcm.data(), frames);
      history_.append(mono.data(), frames);
      // A length the decoder only estimated short grows as reading passes it, so the place
      // heard never stops at it (a joined track's own, until it is heard).
      if (joinAt_ >= 0) {
        const int64_t decoded = sink_->writtenFrames() - joinAt_;
        if (nextLength_ >= 0 && decoded > nextLength_) nextLength_ = decoded;
      } else {
        const int64_t decoded = base_ + sink_->writtenFrames();
        if (length_.load() >= 0 && decoded > length_.load()) length_.store(decoded);
      }
    }
    settleJoinLocked();
    if (frames == want) continue;
    // The current track's end. The next track is opened now if it was not yet (a seek
    // near the end, or a queue call just before it), then follows at the next sample.
    awaitOpen(generation);
    if (generation != generation_ || quit_) continue;
    if (joinableLocked()) {
      length_.store(base_ + sink_->writtenFrames());
      joinAt_ = sink_->writtenFrames();
      nextLength_ = next_->lengthFrames();
      previousLengthEstimated_ = lengthEstimated_;
      lengthEstimated_ = next_->lengthIsEstimate();
      previous_ = std::move(decoder_);
      decoder_ = std::move(next_);
      previousGain_ = gain_.load();
      gain_.store(nextGain_);
      continue;
    }
    if (frames == 0) {
      eof_ = true;
      // The decoder's true end, when this run decoded up to it from where a seek placed
      // it exactly (a run that found nothing may have started past the end). A track
      // joined but not yet heard counts from its own first sample.
      if (joinAt_ >= 0) {
        nextLength_ = sink_->writtenFrames() - joinAt_;
      } else if (sink_->writtenFrames() > 0) {
        length_.store(base_ + sink_->writtenFrames());
      }
    }
  }
}

}  // namespace audiolib
