// Small synthesis kit shared by the sound sources: a fixed-seed noise source, oscillators,
// filters, envelopes, loop helpers and the common loudness rule. Everything works on mono
// float buffers at the generator's sample rate.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace snd {

using Samples = std::vector<float>;
constexpr double pi = std::numbers::pi;
constexpr double two_pi = 2.0 * pi;

// Every build must write the same bytes, so noise comes from our own seeded LCG.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
  uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_;
  }
  double uniform() { return static_cast<double>(next() >> 8) * (1.0 / 16777216.0); }
  double bipolar() { return uniform() * 2.0 - 1.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int pick(int n) { return static_cast<int>(uniform() * n) % n; }

 private:
  uint32_t state_;
};

inline size_t samples_for(double seconds, int sr) {
  return static_cast<size_t>(std::lround(seconds * sr));
}
inline double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double db(double decibels) { return std::pow(10.0, decibels / 20.0); }

// Sine of a phase in cycles from a table with linear interpolation (error below 1e-7): the
// music renders millions of oscillator samples and std::sin would dominate the build.
inline double sine_cycles(double phase) {
  constexpr int size = 4096;
  static const std::vector<double> table = [] {
    std::vector<double> t(size + 1);
    for (int i = 0; i <= size; ++i) t[static_cast<size_t>(i)] = std::sin(two_pi * i / size);
    return t;
  }();
  const double x = (phase - std::floor(phase)) * size;
  const size_t i = static_cast<size_t>(x);
  const double f = x - static_cast<double>(i);
  return table[i] + f * (table[i + 1] - table[i]);
}

// Anti-aliasing correction at a sawtooth/square discontinuity.
inline double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Phase accumulator with band-limited waveforms; frequency may change every sample.
struct Osc {
  double phase = 0.0;  // 0..1
  double advance(double hz, int sr) {
    const double dt = hz / sr;
    phase += dt;
    phase -= std::floor(phase);
    return dt;
  }
  double sine(double hz, int sr) {
    const double p = phase;
    advance(hz, sr);
    return sine_cycles(p);
  }
  double saw(double hz, int sr) {
    const double p = phase;
    const double dt = advance(hz, sr);
    return 2.0 * p - 1.0 - poly_blep(p, dt);
  }
  double square(double hz, int sr, double width = 0.5) {
    const double p = phase;
    const double dt = advance(hz, sr);
    double v = p < width ? 1.0 : -1.0;
    v += poly_blep(p, dt);
    double q = p - width;
    q -= std::floor(q);
    v -= poly_blep(q, dt);
    return v;
  }
  double triangle(double hz, int sr) {
    const double p = phase;
    advance(hz, sr);
    return 1.0 - 4.0 * std::abs(p - 0.5);
  }
};

// Zero-delay state-variable filter: stays stable while the cutoff sweeps per sample.
struct Svf {
  double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  void set(double cutoff, double q, int sr) {
    cutoff = std::clamp(cutoff, 10.0, sr * 0.45);
    const double g = std::tan(pi * cutoff / sr);
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  struct Out {
    double low, band, high;
  };
  Out run(double v0) {
    const double v3 = v0 - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {v2, v1, v0 - k * v1 - v2};
  }
  double low(double v) { return run(v).low; }
  double band(double v) { return run(v).band; }
  double high(double v) { return run(v).high; }
};

struct OnePole {
  double a = 1, y = 0;
  void set(double cutoff, int sr) { a = 1.0 - std::exp(-two_pi * cutoff / sr); }
  double low(double x) { return y += a * (x - y); }
  double high(double x) { return x - low(x); }
};

// Two-pole resonator with unity gain at its centre: one mode of a struck body.
struct Resonator {
  double b = 0, c1 = 0, c2 = 0, y1 = 0, y2 = 0;
  void set(double hz, double decay_seconds, int sr) {
    const double r = std::exp(-1.0 / (decay_seconds * sr));
    const double w = two_pi * hz / sr;
    c1 = 2.0 * r * std::cos(w);
    c2 = -r * r;
    b = (1.0 - r) * 2.0 * std::max(std::sin(w), 0.02);
  }
  double run(double x) {
    const double y = b * x + c1 * y1 + c2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Envelopes, t in seconds.
inline double decay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }
inline double attack_decay(double t, double attack, double tau) {
  if (t < 0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}
// Attack, decay to sustain while the gate is open, then release.
inline double adsr(double t, double gate, double a, double d, double s, double r) {
  if (t < 0) return 0.0;
  auto held = [&](double u) {
    if (u < a) return u / a;
    return s + (1.0 - s) * std::exp(-(u - a) / d);
  };
  if (t < gate) return held(t);
  return held(gate) * std::exp(-(t - gate) / r);
}
// The same envelope stepped sample by sample with multiplications instead of exp().
class Adsr {
 public:
  Adsr(double gate, double a, double d, double s, double r, int sr)
      : attack_(std::max<size_t>(1, samples_for(a, sr))), gate_(samples_for(gate, sr)), sustain_(s),
        kd_(std::exp(-1.0 / (d * sr))), kr_(std::exp(-1.0 / (r * sr))) {}
  double next() {
    double v;
    if (i_ < gate_) {
      if (i_ < attack_) {
        v = static_cast<double>(i_) / attack_;
      } else {
        v = sustain_ + (1.0 - sustain_) * decay_;
        decay_ *= kd_;
      }
      held_ = v;
    } else {
      v = held_ * release_;
      release_ *= kr_;
    }
    ++i_;
    return v;
  }

 private:
  size_t attack_, gate_;
  double sustain_, kd_, kr_;
  double decay_ = 1.0, release_ = 1.0, held_ = 0.0;
  size_t i_ = 0;
};

// Exponential decay stepped by multiplication.
class Decay {
 public:
  Decay(double tau, int sr, double start = 1.0) : k_(std::exp(-1.0 / (tau * sr))), v_(start) {}
  double next() {
    const double v = v_;
    v_ *= k_;
    return v;
  }

 private:
  double k_, v_;
};

inline double smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

// Adds `part` into `out` at `start`; indices past the end wrap, so a loop's tails ring on
// into its head and the seam is seamless by construction.
inline void add_wrapped(Samples& out, size_t start, const Samples& part, double gain = 1.0) {
  const size_t n = out.size();
  size_t at = start % n;
  const float g = static_cast<float>(gain);
  for (float x : part) {
    out[at] += x * g;
    if (++at == n) at = 0;
  }
}
inline void add_at(Samples& out, size_t start, const Samples& part, double gain = 1.0) {
  if (out.size() < start + part.size()) out.resize(start + part.size(), 0.0f);
  for (size_t i = 0; i < part.size(); ++i) out[start + i] += static_cast<float>(part[i] * gain);
}

// Runs a recursive filter around a loop twice and keeps the second lap: its state at the
// seam is then the state it would have had if the loop had always been playing.
template <class Filter>
void filter_circular(Samples& s, Filter&& f) {
  for (float x : s) f(static_cast<double>(x));
  for (float& x : s) x = static_cast<float>(f(static_cast<double>(x)));
}

// Feedback delay around a loop (echo), wet mixed in.
inline void echo_circular(Samples& s, size_t delay, double feedback, double wet) {
  const size_t n = s.size();
  delay %= n;
  if (delay == 0) return;
  Samples line(n, 0.0f);
  for (int lap = 0; lap < 3; ++lap) {
    size_t from = n - delay;
    for (size_t i = 0; i < n; ++i) {
      line[i] = static_cast<float>(s[from] + feedback * line[from]);
      if (++from == n) from = 0;
    }
  }
  for (size_t i = 0; i < n; ++i) s[i] += static_cast<float>(wet * line[i]);
}

// Small Schroeder reverb: parallel combs into series all-passes. `circular` lets the tail of
// a loop fall onto its head.
inline Samples reverb(const Samples& in, double room, double damp, bool circular, int sr) {
  const double scale = sr / 44100.0;
  const int comb_len[4] = {1557, 1617, 1491, 1422};
  const int ap_len[2] = {556, 341};
  const size_t n = in.size();
  Samples out(n, 0.0f);
  for (int c = 0; c < 4; ++c) {
    std::vector<double> line(static_cast<size_t>(comb_len[c] * scale), 0.0);
    size_t pos = 0;
    double store = 0;
    const int laps = circular ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap)
      for (size_t i = 0; i < n; ++i) {
        const double y = line[pos];
        store = y * (1.0 - damp) + store * damp;
        line[pos] = in[i] + store * room;
        if (++pos == line.size()) pos = 0;
        if (lap == laps - 1) out[i] += static_cast<float>(y * 0.25);
      }
  }
  for (int a = 0; a < 2; ++a) {
    std::vector<double> line(static_cast<size_t>(ap_len[a] * scale), 0.0);
    size_t pos = 0;
    Samples src = out;
    const int laps = circular ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap)
      for (size_t i = 0; i < n; ++i) {
        const double b = line[pos];
        const double x = src[i];
        line[pos] = x + b * 0.5;
        if (++pos == line.size()) pos = 0;
        if (lap == laps - 1) out[i] = static_cast<float>(b - x);
      }
  }
  return out;
}

// Phase (in cycles) of a glide whose total number of cycles over the loop is whole, so an
// oscillator reading it closes its last cycle exactly on the seam.
inline std::vector<double> looped_phase(const std::vector<double>& hz, int sr) {
  std::vector<double> phase(hz.size());
  double total = 0;
  for (double f : hz) total += f / sr;
  const double fix = std::max(1.0, std::round(total)) / total;
  double acc = 0;
  for (size_t i = 0; i < hz.size(); ++i) {
    phase[i] = acc;
    acc += hz[i] * fix / sr;
  }
  return phase;
}

// Loudness rule for every sound: peak at -1 dBFS, unless the loudest 50 ms window would then
// exceed -12 dBFS RMS, in which case that window sets the level instead.
inline void normalise(Samples& s, int sr, double peak_db = -1.0, double rms_db = -12.0) {
  double peak = 0;
  for (float x : s) peak = std::max(peak, static_cast<double>(std::abs(x)));
  if (peak <= 0) return;
  const size_t w = std::max<size_t>(1, samples_for(0.05, sr));
  double window = 0, sum = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= w) sum -= static_cast<double>(s[i - w]) * s[i - w];
    if (i + 1 >= std::min(w, s.size())) window = std::max(window, std::sqrt(std::max(sum, 0.0) / std::min(w, s.size())));
  }
  const double gain = std::min(db(peak_db) / peak, db(rms_db) / std::max(window, 1e-9));
  for (float& x : s) x = static_cast<float>(x * gain);
}

// A one-shot: no DC, clean ends, common level.
inline Samples finish_effect(Samples s, int sr, double fade_out = 0.01) {
  double x1 = 0, y1 = 0;
  const double r = 1.0 - two_pi * 15.0 / sr;
  for (float& x : s) {
    const double y = x - x1 + r * y1;
    x1 = x;
    y1 = y;
    x = static_cast<float>(y);
  }
  const size_t in = std::min(s.size(), samples_for(0.001, sr));
  for (size_t i = 0; i < in; ++i) s[i] = static_cast<float>(s[i] * (static_cast<double>(i) / in));
  const size_t out = std::min(s.size(), samples_for(fade_out, sr));
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] = static_cast<float>(s[s.size() - 1 - i] * (static_cast<double>(i) / out));
  normalise(s, sr);
  return s;
}

// A loop: mean removed (a constant offset keeps the seam intact), common level.
inline Samples finish_loop(Samples s, int sr, double rms_db = -12.0) {
  double mean = 0;
  for (float x : s) mean += x;
  mean /= static_cast<double>(std::max<size_t>(1, s.size()));
  for (float& x : s) x = static_cast<float>(x - mean);
  normalise(s, sr, -1.0, rms_db);
  return s;
}

// Turns a buffer of loop length + overlap into a loop of `length` by fading the overlap past
// the end into the head; the last sample then runs on into the first.
inline Samples crossfade_loop(const Samples& s, size_t length) {
  const size_t overlap = s.size() - length;
  Samples out(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(length));
  for (size_t i = 0; i < overlap; ++i) {
    const double t = (i + 0.5) / overlap;
    out[i] = static_cast<float>(s[i] * std::sin(0.5 * pi * t) + s[length + i] * std::cos(0.5 * pi * t));
  }
  return out;
}

// Struck chime: a few partials, the higher ones dying sooner. Used for coins, pickups, jingles.
inline Samples chime(double hz, double seconds, double tau, int sr, double brightness = 1.0) {
  const double ratio[5] = {1.0, 2.0, 3.0, 4.16, 5.43};
  const double level[5] = {1.0, 0.55, 0.3, 0.18, 0.1};
  Samples out(samples_for(seconds, sr));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    double v = 0;
    for (int k = 0; k < 5; ++k) {
      if (hz * ratio[k] > sr * 0.45) break;
      v += (k == 0 ? 1.0 : brightness) * level[k] * sine_cycles(hz * ratio[k] * t) * decay(t, tau / (1.0 + 0.8 * k));
    }
    const double tail = 1.0 - smoothstep((t - 0.75 * seconds) / (0.25 * seconds));
    out[i] = static_cast<float>(v * std::min(1.0, t / 0.0015) * tail);
  }
  return out;
}

}  // namespace snd
