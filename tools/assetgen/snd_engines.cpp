// Engine loops (sounds 0-3), the engine start (4), the siren loop (18) and the shield hum (31).
// The loops are built from a whole number of cycles and rendered around the loop, so the
// runtime can repeat them and retune them (pitch 0.5 to 2) without a click at the seam.
#include "sounds.h"
#include "snd_dsp.h"

#include <array>

namespace {

using namespace snd;

// One engine: combustion pulses ring a couple of exhaust resonances; a steady crank hum
// underneath gives the note its body.
struct Engine {
  uint32_t seed;
  double seconds;     // loop length
  double firing_hz;   // combustion events per second at pitch 1
  int cylinders;      // events per crank cycle
  std::array<double, 10> offsets;  // per-cylinder timing offset, in event periods (uneven firing)
  double jitter;      // random timing spread, in event periods
  double roughness;   // random pulse strength spread
  double body_hz, body_decay;
  double clatter_hz, clatter_decay;
  double clatter;     // level of the second resonance
  double breath;      // noise in each pulse
  double breath_decay;
  double cutoff;      // overall tone
  double hum;         // crank-cycle harmonics
  int hum_harmonics;
};

Samples engine(const Engine& e, int sr) {
  const size_t n = samples_for(e.seconds, sr);
  const int cycles = std::max(1, static_cast<int>(std::lround(e.firing_hz * e.seconds / e.cylinders)));
  const int events = cycles * e.cylinders;
  const double period = static_cast<double>(n) / events;
  Rng rng(e.seed);
  std::array<double, 10> cylinder_gain{};
  for (auto& g : cylinder_gain) g = rng.range(0.85, 1.15);

  Samples out(n, 0.0f);
  const size_t pulse_len = std::min(samples_for(0.09, sr), static_cast<size_t>(period * 5));
  Samples pulse(pulse_len);
  for (int k = 0; k < events; ++k) {
    const int cyl = k % e.cylinders;
    const double t0 = (k + e.offsets[static_cast<size_t>(cyl)] + e.jitter * rng.bipolar()) * period;
    const double amp = cylinder_gain[static_cast<size_t>(cyl)] * (1.0 + e.roughness * rng.bipolar());
    const double detune = 1.0 + 0.03 * rng.bipolar();
    const double start = std::floor(t0);
    const double frac = t0 - start;
    for (size_t i = 0; i < pulse_len; ++i) {
      const double t = (i - frac) / sr;
      if (t < 0) {
        pulse[i] = 0;
        continue;
      }
      const double soft = std::min(1.0, t / 0.0006);
      double v = sine_cycles(e.body_hz * detune * t) * decay(t, e.body_decay);
      v += e.clatter * sine_cycles(e.clatter_hz * detune * t) * decay(t, e.clatter_decay);
      v += e.breath * rng.bipolar() * decay(t, e.breath_decay);
      pulse[i] = static_cast<float>(amp * soft * v);
    }
    const long long at = static_cast<long long>(start) % static_cast<long long>(n);
    add_wrapped(out, static_cast<size_t>(at < 0 ? at + static_cast<long long>(n) : at), pulse);
  }

  // Crank hum: harmonics of the full engine cycle, whole cycles per loop.
  double peak = 0;
  for (float x : out) peak = std::max(peak, static_cast<double>(std::abs(x)));
  // Half the firing rate is one crankshaft turn; its harmonics make the steady note.
  const int turn = e.cylinders / 2;
  for (size_t i = 0; i < n; ++i) {
    const double phase = static_cast<double>(i) / n * cycles;
    double v = 0;
    for (int h = 1; h <= e.hum_harmonics; ++h) v += sine_cycles(phase * h * turn + h * 0.27) / h;
    out[i] += static_cast<float>(e.hum * peak * 0.5 * v);
  }

  Svf tone;
  tone.set(e.cutoff, 0.8, sr);
  filter_circular(out, [&](double x) { return tone.low(x); });
  Svf rumble;
  rumble.set(28.0, 0.7, sr);
  filter_circular(out, [&](double x) { return rumble.high(x); });
  return finish_loop(std::move(out), sr, -13.0);
}

const Engine diesel{101, 2.0, 34.0, 6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.05, 0.3,
                        90.0, 0.03, 430.0, 0.006, 0.7, 0.9, 0.004, 1700.0, 0.35, 6};
const Engine family{202, 2.0, 50.0, 4, {0, 0.04, -0.03, 0.02, 0, 0, 0, 0, 0, 0}, 0.02, 0.12,
                        150.0, 0.014, 720.0, 0.003, 0.4, 0.35, 0.003, 2300.0, 0.4, 5};
const Engine sporty{303, 2.0, 70.0, 8, {0, 0.18, -0.12, 0.22, -0.16, 0.12, 0.02, -0.2, 0, 0},
                        0.02, 0.18, 200.0, 0.011, 1150.0, 0.002, 0.5, 0.6, 0.002, 3600.0, 0.3, 6};
const Engine racer{404, 2.0, 150.0, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.006, 0.06,
                       640.0, 0.004, 2500.0, 0.0015, 0.35, 0.25, 0.0015, 6500.0, 0.6, 10};

// Starter motor cranking, the engine catching, a blip of throttle and the settle to idle.
Samples engine_start(int sr) {
  const double length = 1.9;
  const size_t n = samples_for(length, sr);
  Samples out(n, 0.0f);
  Rng rng(404);
  Osc starter;
  Svf starter_tone;
  starter_tone.set(900, 0.9, sr);
  double crank_phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sr;
    if (t < 0.85) {
      const double crank_hz = 5.5 + 3.0 * t;
      crank_phase += crank_hz / sr;
      const double lobe = 0.55 + 0.45 * std::cos(two_pi * crank_phase);  // compression strokes
      const double whirr = starter.saw(150 + 60 * t, sr) * 0.5 + rng.bipolar() * 0.25;
      const double env = smoothstep(t / 0.05) * (1.0 - smoothstep((t - 0.75) / 0.1));
      out[i] += static_cast<float>(starter_tone.low(whirr) * lobe * lobe * env * 0.8);
    }
  }
  // Firings: the rate climbs from the first catch to a blip and falls back to idle.
  double t = 0.62;
  int k = 0;
  Samples pulse(samples_for(0.06, sr));
  while (t < length - 0.05) {
    double rate;
    if (t < 0.8) rate = 14 + (t - 0.62) * 120;
    else if (t < 1.05) rate = 36 + (t - 0.8) * 220;
    else rate = 91 - 45 * smoothstep((t - 1.05) / 0.4);
    const double amp = (k < 3 ? 1.3 : 1.0) * (1.0 + 0.25 * rng.bipolar()) *
                       (1.0 - smoothstep((t - 1.45) / 0.45) * 0.85);
    for (size_t i = 0; i < pulse.size(); ++i) {
      const double u = static_cast<double>(i) / sr;
      double v = std::sin(two_pi * 130 * u) * decay(u, 0.016) + 0.4 * std::sin(two_pi * 650 * u) * decay(u, 0.003);
      v += 0.5 * rng.bipolar() * decay(u, 0.003);
      pulse[i] = static_cast<float>(amp * std::min(1.0, u / 0.0006) * v);
    }
    add_at(out, samples_for(t, sr), pulse);
    t += 1.0 / rate;
    ++k;
  }
  out.resize(n);
  Svf tone;
  tone.set(2600, 0.7, sr);
  for (float& x : out) x = static_cast<float>(tone.low(x));
  return finish_effect(std::move(out), sr, 0.12);
}

// Two-tone emergency siren: two notes a fourth apart, each held 0.55 s with a short glide.
Samples siren(int sr) {
  const double hold = 0.55;
  const size_t n = samples_for(hold * 4, sr);
  std::vector<double> hz(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = std::fmod(static_cast<double>(i) / sr, 2 * hold);
    const double up = smoothstep(t / 0.03) - smoothstep((t - hold) / 0.03);
    hz[i] = 466.0 + (622.0 - 466.0) * up;
  }
  const auto phase = looped_phase(hz, sr);
  Samples out(n);
  for (size_t i = 0; i < n; ++i) {
    const double p = phase[i] - std::floor(phase[i]);
    // Horn: a narrow pulse rich in odd and even harmonics, shaped by the horn's resonance.
    double v = 0;
    for (int h = 1; h <= 12; ++h) v += std::sin(two_pi * h * p) * std::sin(pi * h * 0.35) / h;
    out[i] = static_cast<float>(v);
  }
  Svf horn;
  horn.set(1500, 1.2, sr);
  filter_circular(out, [&](double x) {
    const auto o = horn.run(x);
    return o.band * 1.2 + o.low * 0.5;
  });
  return finish_loop(std::move(out), sr, -13.0);
}

// Force-field hum: a detuned chord that beats slowly, a tremolo and a high shimmer.
Samples shield_hum(int sr) {
  const double seconds = 2.0;  // every frequency below is a multiple of 1 / seconds
  const size_t n = samples_for(seconds, sr);
  struct Partial {
    double hz, level;
  };
  const Partial partials[] = {{110.0, 1.0}, {165.0, 0.5}, {220.0, 0.6}, {221.0, 0.5},
                              {330.0, 0.3}, {440.5, 0.35}, {659.5, 0.15}, {880.0, 0.1}};
  Samples out(n);
  Rng rng(31);
  Samples shimmer(n);
  for (auto& x : shimmer) x = static_cast<float>(rng.bipolar());
  Svf air;
  air.set(3200, 2.5, sr);
  filter_circular(shimmer, [&](double x) { return air.band(x); });
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sr;
    double v = 0;
    for (const auto& p : partials) v += p.level * sine_cycles(p.hz * t + p.hz * 0.0016);
    const double tremolo = 0.75 + 0.25 * std::sin(two_pi * 4.0 * t);
    const double sparkle = 0.5 + 0.5 * std::sin(two_pi * 8.0 * t + 1.0);
    out[i] = static_cast<float>(v * tremolo * 0.3 + shimmer[i] * sparkle * 0.2);
  }
  return finish_loop(std::move(out), sr, -14.0);
}

assetgen::Registrar reg([] {
  auto& s = assetgen::sounds();
  s.push_back({"0", 0, true, [](int sr) { return engine(diesel, sr); }});
  s.push_back({"1", 0, true, [](int sr) { return engine(family, sr); }});
  s.push_back({"2", 0, true, [](int sr) { return engine(sporty, sr); }});
  s.push_back({"3", 0, true, [](int sr) { return engine(racer, sr); }});
  s.push_back({"4", 0, false, engine_start});
  s.push_back({"18", 0, true, siren});
  s.push_back({"31", 0, true, shield_hum});
});

}  // namespace
