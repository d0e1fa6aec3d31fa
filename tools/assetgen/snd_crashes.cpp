// Crash sounds: body impacts (5-7) and metal crunches (8-14), played in pairs when the player
// car is hit; the final crash (15); the traffic explosion (16) and the player's wreck (17).
// Struck sheet metal is a bank of inharmonic resonators excited by noise bursts; debris is a
// rain of tiny grains that thins out over time.
#include "sounds.h"
#include "snd_dsp.h"

#include <string>

namespace {

using namespace snd;

struct Crunch {
  uint32_t seed;
  double length;
  double thud_hz;        // body thump (0 = none)
  double thud;
  int hits;              // impacts, the first at once, the rest within `spread`
  double spread;
  double metal_hz;       // lowest panel mode
  int modes;
  double ring;           // decay of the lowest mode, seconds
  double crunch;         // level of the raw impact noise
  double crunch_hz;      // its centre
  double crackle;        // debris grains per second at the start
  double crackle_decay;
  int glass;             // glass tinkles
  double scrape;         // seconds of metal dragging on metal (0 = none)
  double bright;         // final low-pass
};

// Short noise burst, one impact's excitation.
void burst(Samples& e, Rng& rng, double at, double amp, double tau, int sr) {
  const size_t start = samples_for(at, sr);
  const size_t len = samples_for(tau * 6, sr);
  for (size_t i = 0; i < len && start + i < e.size(); ++i)
    e[start + i] += static_cast<float>(amp * rng.bipolar() * decay(static_cast<double>(i) / sr, tau));
}

Samples crunch(const Crunch& c, int sr) {
  const size_t n = samples_for(c.length, sr);
  Rng rng(c.seed);
  Samples excite(n, 0.0f);
  for (int h = 0; h < c.hits; ++h) {
    const double at = h == 0 ? 0.0 : rng.range(0.02, c.spread);
    const double amp = h == 0 ? 1.0 : rng.range(0.3, 0.75);
    burst(excite, rng, at, amp, rng.range(0.004, 0.012), sr);
  }
  // Friction: a low, jittery excitation for the scrape.
  if (c.scrape > 0) {
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / sr;
      const double env = smoothstep(t / 0.05) * (1.0 - smoothstep((t - c.scrape * 0.6) / (c.scrape * 0.4)));
      excite[i] += static_cast<float>(0.12 * env * rng.bipolar() * (rng.uniform() < 0.2 ? 3.0 : 1.0));
    }
  }

  Samples out(n, 0.0f);
  // Panel modes.
  for (int m = 0; m < c.modes; ++m) {
    Resonator r;
    const double hz = c.metal_hz * std::pow(m + 1.0, 1.25) * rng.range(0.92, 1.08);
    r.set(hz, c.ring * rng.range(0.5, 1.1) / (1.0 + 0.25 * m), sr);
    const double amp = 14.0 * rng.range(0.4, 1.0) / (1.0 + 0.15 * m);  // narrow modes take little of a burst
    for (size_t i = 0; i < n; ++i) out[i] += static_cast<float>(amp * r.run(excite[i]));
  }
  // The crunch itself: the excitation heard directly through a band.
  Svf band;
  band.set(c.crunch_hz, 0.9, sr);
  for (size_t i = 0; i < n; ++i) out[i] += static_cast<float>(c.crunch * band.band(excite[i]));

  // Body thump with a falling pitch.
  if (c.thud_hz > 0) {
    Osc o;
    OnePole lp;
    lp.set(180, sr);
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / sr;
      const double hz = c.thud_hz * (0.55 + 0.45 * std::exp(-t / 0.05));
      const double v = o.sine(hz, sr) * decay(t, 0.07) + 0.6 * lp.low(rng.bipolar()) * decay(t, 0.05) * 4.0;
      out[i] += static_cast<float>(c.thud * v * std::min(1.0, t / 0.002));
    }
  }

  // Debris grains.
  Svf grain_band;
  grain_band.set(3500, 0.6, sr);
  const size_t grain_len = samples_for(0.004, sr);
  for (size_t i = 0; i + grain_len < n; ++i) {
    const double t = static_cast<double>(i) / sr;
    if (rng.uniform() < c.crackle * decay(t - 0.01, c.crackle_decay) / sr) {
      const double amp = rng.range(0.02, 0.12) * decay(t, c.crackle_decay * 1.5);
      const double tau = rng.range(0.0005, 0.0015);
      for (size_t j = 0; j < grain_len; ++j)
        out[i + j] += static_cast<float>(amp * grain_band.band(rng.bipolar()) * decay(static_cast<double>(j) / sr, tau));
    }
  }

  // Glass: short high rings, loud first and thinning out.
  for (int g = 0; g < c.glass; ++g) {
    const double at = g < 3 ? rng.range(0.0, 0.03) : rng.range(0.03, std::min(0.7, c.length * 0.6));
    const double hz = rng.range(2800, 7000);
    const double amp = (g < 3 ? 0.35 : 0.15) * rng.range(0.5, 1.0);
    const double tau = rng.range(0.015, 0.05);
    const size_t start = samples_for(at, sr);
    const size_t len = samples_for(tau * 6, sr);
    const double phase = rng.uniform();
    for (size_t j = 0; j < len && start + j < n; ++j) {
      const double t = static_cast<double>(j) / sr;
      out[start + j] += static_cast<float>(amp * std::sin(two_pi * (hz * t + phase)) * decay(t, tau) *
                                           std::min(1.0, t / 0.0004));
    }
  }

  Svf tone;
  tone.set(c.bright, 0.7, sr);
  for (float& x : out) x = static_cast<float>(std::tanh(1.5 * tone.low(x)));
  return finish_effect(std::move(out), sr, 0.15);
}

//                 seed  len   thud  lvl hits sprd metal mds ring crnch  c_hz  crkl  decay glass scrape bright
const Crunch body_hits[3] = {
    {501, 0.55, 95.0, 0.35, 1, 0.05, 170.0, 8, 0.12, 0.8, 900.0, 300.0, 0.08, 0, 0.0, 3500.0},
    {502, 0.60, 75.0, 0.45, 2, 0.07, 210.0, 9, 0.10, 0.7, 700.0, 450.0, 0.10, 0, 0.0, 3000.0},
    {503, 0.50, 120.0, 0.3, 2, 0.04, 260.0, 7, 0.09, 0.9, 1200.0, 250.0, 0.07, 0, 0.0, 4500.0},
};
const Crunch crunches[7] = {
    {508, 0.80, 0.0, 0.0, 3, 0.15, 420.0, 14, 0.25, 0.5, 2200.0, 900.0, 0.15, 0, 0.0, 9000.0},
    {509, 0.90, 0.0, 0.0, 2, 0.10, 560.0, 12, 0.20, 0.4, 2800.0, 600.0, 0.20, 18, 0.0, 12000.0},
    {510, 1.00, 0.0, 0.0, 2, 0.08, 350.0, 16, 0.30, 0.35, 1600.0, 700.0, 0.20, 0, 0.55, 8000.0},
    {511, 0.70, 0.0, 0.0, 4, 0.22, 700.0, 12, 0.14, 0.55, 3200.0, 1200.0, 0.12, 0, 0.0, 11000.0},
    {512, 0.85, 0.0, 0.0, 3, 0.12, 480.0, 14, 0.22, 0.45, 2500.0, 800.0, 0.18, 24, 0.0, 13000.0},
    {513, 1.00, 0.0, 0.0, 2, 0.18, 300.0, 18, 0.35, 0.4, 1300.0, 500.0, 0.25, 0, 0.7, 7000.0},
    {514, 0.90, 0.0, 0.0, 5, 0.30, 620.0, 13, 0.18, 0.5, 2000.0, 1500.0, 0.15, 10, 0.0, 10000.0},
};
// The last hit: a heavy pile-up with glass and a long scrape.
const Crunch final_crash{515, 2.6, 70.0, 0.45, 6, 0.6, 260.0, 20, 0.4, 0.6, 1500.0, 1400.0, 0.45, 36, 1.4, 9000.0};

struct Blast {
  uint32_t seed;
  double length;
  double boom_hz;     // sub boom start
  double body_tau;    // decay of the blast noise
  double rumble;      // level of the low tail
  double rumble_tau;
  double crackle;     // fire crackles per second
  int debris;         // metal bits falling after the blast
};

// Explosion: a noise blast whose low-pass closes fast, a falling sub boom, a rumbling tail,
// fire crackle and bits of debris landing.
Samples blast(const Blast& b, int sr) {
  const size_t n = samples_for(b.length, sr);
  Rng rng(b.seed);
  Samples out(n, 0.0f);
  Svf lp;
  Osc boom;
  OnePole brown;
  brown.set(120, sr);
  Svf rumble_lp;
  rumble_lp.set(160, 0.7, sr);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sr;
    if (i % 16 == 0) lp.set(250 + 7000 * std::exp(-t / 0.12), 0.8, sr);
    const double attack = std::min(1.0, t / 0.003);
    double v = lp.low(rng.bipolar()) * decay(t, b.body_tau) * 2.6;
    v += 0.55 * boom.sine(b.boom_hz * (0.45 + 0.55 * std::exp(-t / 0.12)), sr) * decay(t, b.body_tau * 1.1);
    v += b.rumble * rumble_lp.low(brown.low(rng.bipolar()) * 8.0) * attack_decay(t, 0.08, b.rumble_tau);
    out[i] = static_cast<float>(attack * v);
  }
  Svf crackle_band;
  crackle_band.set(2200, 0.7, sr);
  const size_t grain = samples_for(0.006, sr);
  for (size_t i = 0; i + grain < n; ++i) {
    const double t = static_cast<double>(i) / sr;
    if (rng.uniform() < b.crackle * attack_decay(t - 0.05, 0.15, b.length * 0.35) / sr) {
      const double amp = rng.range(0.1, 0.4);
      for (size_t j = 0; j < grain; ++j)
        out[i + j] += static_cast<float>(amp * crackle_band.band(rng.bipolar()) * decay(static_cast<double>(j) / sr, 0.0015));
    }
  }
  for (int d = 0; d < b.debris; ++d) {
    const double at = rng.range(0.35, b.length * 0.7);
    Resonator r;
    r.set(rng.range(900, 3200), rng.range(0.04, 0.1), sr);
    const size_t start = samples_for(at, sr);
    const double amp = rng.range(0.2, 0.5) * decay(at, b.length * 0.5);
    for (size_t j = 0; start + j < n && j < samples_for(0.5, sr); ++j) {
      const double e = j < 40 ? rng.bipolar() : 0.0;
      out[start + j] += static_cast<float>(amp * r.run(e) * 6.0);
    }
  }
  for (float& x : out) x = static_cast<float>(std::tanh(1.8 * x));
  return finish_effect(std::move(out), sr, 0.3);
}

const Blast car_blast{516, 1.8, 75.0, 0.28, 0.8, 0.45, 160.0, 3};
const Blast wreck_blast{517, 3.0, 60.0, 0.4, 1.1, 0.9, 220.0, 7};

assetgen::Registrar reg([] {
  auto& s = assetgen::sounds();
  for (int i = 0; i < 3; ++i)
    s.push_back({std::to_string(5 + i), 0, false, [i](int sr) { return crunch(body_hits[i], sr); }});
  for (int i = 0; i < 7; ++i)
    s.push_back({std::to_string(8 + i), 0, false, [i](int sr) { return crunch(crunches[i], sr); }});
  s.push_back({"15", 0, false, [](int sr) { return crunch(final_crash, sr); }});
  s.push_back({"16", 0, false, [](int sr) { return blast(car_blast, sr); }});
  s.push_back({"17", 0, false, [](int sr) { return blast(wreck_blast, sr); }});
});

}  // namespace
