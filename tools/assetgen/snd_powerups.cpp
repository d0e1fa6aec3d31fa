// Run sounds around the power-ups: pickup (19), firing a slot (20), repairs (21-23), score
// bonuses (24-26; 26 doubles as "tokens gained"), the pinball bounce (27), jump (29), rocket
// (30), five-second shield (32), jet (33), hover (34), shockwave (35), slow-down (36), the bus
// and semi-truck changes (37, 38), and the puddles: water slide (39) and oil (40).
#include "sounds.h"
#include "snd_dsp.h"

namespace {

using namespace snd;

// The length chosen here bounds the whole sound: the layers below mix into this zeroed buffer and
// their loops stop at out.size().
Samples silence(double seconds, int sr) { return Samples(samples_for(seconds, sr), 0.0f); }

// Band of noise whose centre follows `hz(t)`.
template <class Hz, class Env>
void add_swept_noise(Samples& out, Rng& rng, double q, Hz&& hz, Env&& env, int sr) {
  // One noise value is drawn per sample from the caller's generator, so a layer's length also
  // decides which random numbers the next layer receives.
  Svf f;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // Retuning every 16 samples saves evaluating hz(t) and the filter coefficients each time.
    // Index 0 passes the test, so the filter is tuned before its first sample.
    if (i % 16 == 0) f.set(hz(t), q, sr);
    out[i] += static_cast<float>(f.band(rng.bipolar()) * env(t));
  }
}

// Sine whose frequency follows `hz(t)`.
template <class Hz, class Env>
void add_sweep(Samples& out, Hz&& hz, Env&& env, int sr, double start = 0) {
  // Osc is given only the current frequency and carries its own phase, so the pitch can glide
  // without jumps. Computing sin(2*pi*hz*t) from a changing hz would not give the same glide.
  Osc o;
  // Both callbacks see time counted from the onset, not from the start of the buffer. A start past
  // the end adds nothing.
  for (size_t i = samples_for(start, sr); i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr - start;
    out[i] += static_cast<float>(o.sine(hz(t), sr) * env(t));
  }
}

Samples pickup(int sr) {
  Samples out = silence(0.7, sr);
  const double notes[4] = {84, 88, 91, 96};  // C6 E6 G6 C7
  // The notes enter at 0, 45, 90 and 135 ms, close enough to overlap into a quick rising arpeggio.
  for (int k = 0; k < 4; ++k)
    add_at(out, samples_for(0.045 * k, sr), chime(midi_hz(notes[k]), 0.5, 0.16, sr, 0.6), 0.5);
  Rng rng(19);
  add_swept_noise(out, rng, 4.0, [](double t) { return 6000 + 5000 * t; },
                  [](double t) { return 0.1 * attack_decay(t - 0.05, 0.05, 0.15); }, sr);
  // Pins the length to 0.7 s before finishing, whatever size the mixing left the buffer.
  out.resize(samples_for(0.7, sr));
  return finish_effect(std::move(out), sr, 0.05);
}

Samples fire(int sr) {
  Samples out = silence(0.4, sr);
  Rng rng(20);
  // The exponent runs from 0 to 1 over 0.22 s, so the centre climbs a decade by equal ratios: 400
  // Hz at the start, about 1265 Hz at 0.11 s, then held at 4000 Hz. The clamp in the envelope ends
  // the half sine at 0.3 s; without it the sine would go negative and the noise would return.
  add_swept_noise(out, rng, 2.0, [](double t) { return 400 * std::pow(10.0, std::min(t, 0.22) / 0.22); },
                  [](double t) { return 0.9 * std::sin(pi * std::clamp(t / 0.3, 0.0, 1.0)); }, sr);
  Osc saw;
  Svf lp;
  lp.set(2500, 0.9, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // Rises two octaves in 0.18 s and then holds: 220 Hz, 440 Hz at 0.09 s, 880 Hz. The fixed
    // low-pass above rounds off the saw's upper harmonics.
    const double hz = 220 * std::pow(4.0, std::min(t, 0.18) / 0.18);
    out[i] += static_cast<float>(0.35 * lp.low(saw.saw(hz, sr)) * attack_decay(t, 0.01, 0.08));
  }
  return finish_effect(std::move(out), sr, 0.04);
}

// A wrench ratchet: clicks with a little metal ring each.
void add_ratchet(Samples& out, Rng& rng, int clicks, double rate, int sr) {
  for (int c = 0; c < clicks; ++c) {
    // New resonators for each click start from rest, and the random detuning of up to 3% keeps the
    // clicks from sounding identical.
    Resonator a, b;
    a.set(3100 * rng.range(0.97, 1.03), 0.012, sr);
    b.set(5400 * rng.range(0.97, 1.03), 0.006, sr);
    const size_t start = samples_for(c / rate, sr);
    const size_t excite = samples_for(0.0015, sr);
    // Each ring is cut at 60 ms. At the 16 clicks per second that repair() uses, clicks are 62.5
    // ms apart, so rings do not overlap. The second test drops whatever would run past the buffer.
    for (size_t j = 0; j < samples_for(0.06, sr) && start + j < out.size(); ++j) {
      // Noise drives the resonators for 1.5 ms only; the zeros after that let them ring out by
      // themselves.
      const double e = j < excite ? rng.bipolar() : 0.0;
      out[start + j] += static_cast<float>(6.0 * (a.run(e) + 0.6 * b.run(e)) + (j < excite ? 0.2 * e : 0.0));
    }
  }
}

Samples repair(int level, int sr) {
  // Higher levels work longer. Level 1 has 4 clicks, ending at 0.25 s in a 1.05 s sound; level 3
  // has 8 clicks, ending at 0.5 s in a 1.5 s sound.
  const int clicks = 2 + 2 * level;
  const double ratchet_end = clicks / 16.0;
  const double length = ratchet_end + 0.25 + 0.1 * level + 0.45;
  Samples out = silence(length, sr);
  Rng rng(static_cast<uint32_t>(21 + level));
  add_ratchet(out, rng, clicks, 16.0, sr);
  const double notes[4] = {79, 84, 88, 91};  // G5 C6 E6 G6
  // Must not exceed the four entries of notes. Level 1 plays just the first, level 2 the first
  // two, and any other level the full run.
  const int count = level == 1 ? 1 : level == 2 ? 2 : 4;
  for (int k = 0; k < count; ++k)
    add_at(out, samples_for(ratchet_end + 0.09 * k, sr), chime(midi_hz(notes[k]), 0.6, 0.2, sr, 0.5), 0.55);
  // Only the top level gets a shimmer, timed from the end of the ratchet so that it accompanies
  // the chimes.
  if (level == 3) {
    add_swept_noise(out, rng, 5.0, [](double t) { return 5000 + 3000 * t; },
                    [ratchet_end](double t) { return 0.08 * attack_decay(t - ratchet_end, 0.15, 0.25); }, sr);
  }
  out.resize(samples_for(length, sr));
  return finish_effect(std::move(out), sr, 0.06);
}

// Coin: a short low ding that jumps up a fourth, once per coin.
Samples coins(int count, int sr) {
  const double gap = 0.11;
  // The last coin starts at gap * (count - 1) and gets 0.6 s to ring: three coins start at 0, 0.11
  // and 0.22 s and last 0.82 s in all.
  const double length = gap * (count - 1) + 0.6;
  Samples out = silence(length, sr);
  for (int c = 0; c < count; ++c) {
    const double base = 83 + 2 * c;  // B5, C#6, D#6
    const size_t at = samples_for(gap * c, sr);
    add_at(out, at, chime(midi_hz(base), 0.06, 0.05, sr, 0.7), 0.5);
    // Five semitones up and 60 ms later. The next coin starts 50 ms after this note, over its
    // ringing tail.
    add_at(out, at + samples_for(0.06, sr), chime(midi_hz(base + 5), 0.5, 0.22, sr, 0.7), 0.6);
  }
  if (count == 3) {
    Rng rng(26);
    add_swept_noise(out, rng, 6.0, [](double t) { return 7000 + 4000 * t; },
                    [](double t) { return 0.06 * attack_decay(t - 0.2, 0.1, 0.2); }, sr);
  }
  out.resize(samples_for(length, sr));
  return finish_effect(std::move(out), sr, 0.05);
}

Samples bounce(int sr) {
  Samples out = silence(0.45, sr);
  Osc o, wobble;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // A 24 Hz wobble bends the pitch by up to 8% and dies away, while the base pitch drops from
    // 560 Hz towards 260 Hz.
    const double bend = 1.0 + 0.08 * wobble.sine(24, sr) * decay(t, 0.12);
    const double hz = (260 + 300 * std::exp(-t / 0.035)) * bend;
    // This layer assigns instead of adding, so it has to run before the thud and the spring or it
    // would erase them.
    out[i] = static_cast<float>(o.sine(hz, sr) * attack_decay(t, 0.002, 0.13));
  }
  add_sweep(out, [](double t) { return 140 - 60 * std::min(1.0, t / 0.05); },
            [](double t) { return 0.7 * attack_decay(t, 0.001, 0.03); }, sr);
  Rng rng(27);
  Resonator spring;
  spring.set(1800, 0.08, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    // Sixty noise samples, about 1.4 ms at 44.1 kHz, strike the spring. The loop goes on feeding
    // zeros so that its ring is heard.
    const double e = i < 60 ? rng.bipolar() : 0.0;
    out[i] += static_cast<float>(2.0 * spring.run(e));
  }
  return finish_effect(std::move(out), sr, 0.05);
}

Samples jump(int sr) {
  Samples out = silence(0.6, sr);
  Osc vib;
  // Glides from 180 to 800 Hz over 0.32 s, with an 18 Hz vibrato of 4% on top. The noise below
  // rises over nearly the same time, so both read as one upward movement.
  add_sweep(out, [&](double t) { return (180 + 620 * smoothstep(t / 0.32)) * (1.0 + 0.04 * std::sin(two_pi * 18 * t)); },
            [](double t) { return 0.8 * attack_decay(t, 0.01, 0.2); }, sr);
  Rng rng(29);
  add_swept_noise(out, rng, 2.5, [](double t) { return 500 + 2500 * smoothstep(t / 0.35); },
                  [](double t) { return 0.4 * std::sin(pi * std::clamp(t / 0.5, 0.0, 1.0)); }, sr);
  return finish_effect(std::move(out), sr, 0.08);
}

Samples rocket(int sr) {
  const double length = 1.6;
  Samples out = silence(length, sr);
  Rng rng(30);
  // Ignition pop.
  for (size_t i = 0; i < samples_for(0.05, sr); ++i)
    out[i] += static_cast<float>(rng.bipolar() * decay(static_cast<double>(i) / sr, 0.008));
  // Roar, closing as the rocket flies away.
  Svf roar;
  OnePole flutter;
  // Noise low-passed at 30 Hz becomes a slow random gain that makes the roar crackle. It is taken
  // from the same generator as the roar, so swapping the two draws changes the sound.
  flutter.set(30, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    if (i % 16 == 0) roar.set(2400 * std::exp(-t / 0.9) + 300, 0.7, sr);
    // The fade runs from 0.3 to 1.55 s, finishing just before the 1.6 s end so that the roar is
    // not cut off.
    const double env = smoothstep(t / 0.06) * (1.0 - smoothstep((t - 0.3) / 1.25));
    const double rough = 1.0 + 3.0 * flutter.low(rng.bipolar());
    out[i] += static_cast<float>(0.9 * roar.low(rng.bipolar()) * env * rough);
  }
  add_sweep(out, [](double t) { return 1500 - 500 * std::min(1.0, t / 1.2); },
            [](double t) { return 0.08 * smoothstep(t / 0.1) * (1.0 - smoothstep((t - 0.2) / 1.0)); }, sr);
  return finish_effect(std::move(out), sr, 0.1);
}

// Five seconds of shield: it charges up, hums with a tick each second it counts, powers down.
Samples timed_shield(int sr) {
  const double length = 5.4;
  Samples out = silence(length, sr);
  add_sweep(out, [](double t) { return 200 + 680 * smoothstep(t / 0.35); },
            [](double t) { return 0.4 * std::sin(pi * std::clamp(t / 0.4, 0.0, 1.0)); }, sr);
  // Frequency and level of each partial. The pair at 440 and 442 Hz beats twice a second, which
  // keeps the hum alive.
  const double partials[6][2] = {{220, 1.0}, {330, 0.5}, {440, 0.5}, {442, 0.45}, {660, 0.25}, {1320, 0.08}};
  Osc osc[6];
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // The hum fades in from 0.2 s, under the charging sweep that ends at 0.4 s, and is silent by
    // 5.3 s. Over the same last 0.4 s the pitch sinks by 40%, taking 220 Hz to 132 Hz.
    const double env = smoothstep((t - 0.2) / 0.25) * (1.0 - smoothstep((t - 4.9) / 0.4));
    const double down = 1.0 - 0.4 * smoothstep((t - 4.9) / 0.4);
    double v = 0;
    for (int k = 0; k < 6; ++k) v += partials[k][1] * osc[k].sine(partials[k][0] * down, sr);
    out[i] += static_cast<float>(0.12 * v * env * (0.8 + 0.2 * std::sin(two_pi * 5 * t)));
  }
  // Ticks fall at 1, 2, 3 and 4 s, each a semitone lower than the last (MIDI 87 down to 84). The
  // fifth second is marked by the power-down instead.
  for (int s = 1; s <= 4; ++s)
    add_at(out, samples_for(1.0 * s, sr), chime(midi_hz(88 - s), 0.3, 0.06, sr, 0.4), 0.2);
  out.resize(samples_for(length, sr));
  return finish_effect(std::move(out), sr, 0.1);
}

// Jet pass: roar and turbine whine swell, the Doppler shift drops the whine as it goes by.
Samples jet(int sr) {
  const double length = 2.6;
  const double pass = 0.8;
  Samples out = silence(length, sr);
  Rng rng(33);
  // Closeness peaks at 1 when the jet passes at 0.8 s and is half that 0.35 s either side. It
  // drives loudness and roar brightness together.
  auto near = [pass](double t) { return 1.0 / (1.0 + std::pow((t - pass) / 0.35, 2.0)); };
  // The factor slides from about 1.18 to 0.82 through the pass, so the 3200 Hz whine falls from
  // about 3776 to 2624 Hz.
  auto doppler = [pass](double t) { return 1.0 + 0.18 * -std::tanh((t - pass) / 0.18); };
  Svf roar;
  Osc whine, whine2;
  OnePole rumble;
  rumble.set(90, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // Closeness is already about 0.16 at time zero, so the 50 ms ramp is needed to avoid a click
    // at the start.
    const double close = near(t) * std::min(1.0, t / 0.05) * (1.0 - smoothstep((t - 2.2) / 0.4));
    if (i % 16 == 0) roar.set(700 + 5500 * close, 0.6, sr);
    double v = roar.low(rng.bipolar()) * close;
    v += 0.12 * close * (whine.sine(3200 * doppler(t), sr) + 0.5 * whine2.sine(4700 * doppler(t), sr));
    v += 2.5 * rumble.low(rng.bipolar()) * close;
    out[i] = static_cast<float>(v);
  }
  return finish_effect(std::move(out), sr, 0.1);
}

// Hover: fans spin up, hold the car aloft with a wobble, and spin down to land.
Samples hover(int sr) {
  const double length = 5.2;
  Samples out = silence(length, sr);
  Rng rng(34);
  Osc blade, hum;
  Svf lp, air;
  lp.set(900, 0.8, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // Fan speed goes from 0.4 to 1 in half a second, then down to 0.55 from 4.5 s. The blade rate
    // follows: 22 Hz, 55 Hz, about 30 Hz.
    const double spin = 0.4 + 0.6 * smoothstep(t / 0.5) - 0.45 * smoothstep((t - 4.5) / 0.6);
    const double rate = 55 * spin * (1.0 + 0.02 * std::sin(two_pi * 1.3 * t));
    const double env = smoothstep(t / 0.15) * (1.0 - smoothstep((t - 4.6) / 0.55));
    // Cubing the raised sine narrows its peaks, so the air noise pulses between 0.6 and 1 like
    // passing blades.
    const double chop = 0.6 + 0.4 * std::pow(0.5 + 0.5 * blade.sine(rate, sr), 3.0);
    if (i % 16 == 0) air.set(1200 + 1800 * spin, 1.0, sr);
    const double v = 0.9 * lp.low(hum.saw(rate * 2, sr)) + 0.35 * air.band(rng.bipolar()) * chop;
    out[i] = static_cast<float>(v * env);
  }
  return finish_effect(std::move(out), sr, 0.1);
}

Samples shockwave(int sr) {
  const double length = 1.5;
  Samples out = silence(length, sr);
  add_sweep(out, [](double t) { return 28 + 70 * std::exp(-t / 0.12); },
            [](double t) { return 0.6 * attack_decay(t, 0.004, 0.35); }, sr);
  Rng rng(35);
  add_swept_noise(out, rng, 1.2, [](double t) { return 200 + 3000 * std::exp(-t / 0.18); },
                  [](double t) { return 2.5 * attack_decay(t, 0.01, 0.3); }, sr);
  // A ring-modulated zing as the wave spreads.
  Osc a, b;
  // Multiplying two sines leaves only their sum and difference: 420 and 73 Hz give 493 and 347 Hz,
  // a metallic pair that slides down as the first tone falls.
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    out[i] += static_cast<float>(0.4 * a.sine(420 - 200 * std::min(1.0, t / 0.5), sr) * b.sine(73, sr) *
                                 attack_decay(t, 0.02, 0.25));
  }
  // Soft-clips the finished mix into the range -1 to 1, thickening the loud blast. It must follow
  // all three layers, since it acts on their sum.
  for (float& x : out) x = static_cast<float>(std::tanh(1.5 * x));
  return finish_effect(std::move(out), sr, 0.1);
}

// Slow-down: a chord that runs down like a tape stopping, with a falling whoosh.
Samples slow_down(int sr) {
  const double length = 1.1;
  Samples out = silence(length, sr);
  Osc o[3];
  const double chord[3] = {57, 64, 69};  // A3 E4 A4
  Svf lp;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // One speed factor, falling from 1 to 0.22, scales all three notes, so the chord keeps its
    // intervals as it sinks. Its square closes the filter too, from 3400 to about 545 Hz.
    const double speed = 1.0 - 0.78 * smoothstep(t / 0.85);
    if (i % 16 == 0) lp.set(400 + 3000 * speed * speed, 0.8, sr);
    double v = 0;
    for (int k = 0; k < 3; ++k) v += o[k].saw(midi_hz(chord[k]) * speed, sr);
    out[i] = static_cast<float>(0.3 * lp.low(v) * std::min(1.0, t / 0.01) * (1.0 - smoothstep((t - 0.75) / 0.3)));
  }
  Rng rng(36);
  add_swept_noise(out, rng, 1.5, [](double t) { return 3000 * std::exp(-t / 0.4) + 200; },
                  [](double t) { return 0.6 * std::sin(pi * std::clamp(t / 0.9, 0.0, 1.0)); }, sr);
  return finish_effect(std::move(out), sr, 0.08);
}

// Magic puff of smoke, then a horn: the bus honks twice, the semi-truck gives a long air horn.
void add_poof(Samples& out, Rng& rng, int sr) {
  // Falling noise makes the puff and a quiet rising sine the sparkle. Both start at time zero,
  // ahead of the horns at 0.3 s.
  add_swept_noise(out, rng, 0.8, [](double t) { return 2500 * std::exp(-t / 0.15) + 300; },
                  [](double t) { return 1.2 * attack_decay(t, 0.01, 0.12); }, sr);
  add_sweep(out, [](double t) { return 900 + 2400 * smoothstep(t / 0.25); },
            [](double t) { return 0.12 * attack_decay(t, 0.02, 0.1); }, sr);
}

// Here notes holds count frequencies in Hz, not MIDI numbers; start and hold are in seconds. Each
// call mixes one honk into the buffer with its own oscillators and filter.
void add_horn(Samples& out, const double* notes, int count, double start, double hold, double bright, int sr) {
  std::vector<Osc> o(static_cast<size_t>(count));
  Svf body;
  body.set(bright, 1.3, sr);
  for (size_t i = samples_for(start, sr); i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr - start;
    // The envelope has reached zero by hold + 0.12, so stopping here cuts nothing audible.
    if (t > hold + 0.2) break;
    const double env = smoothstep(t / 0.03) * (1.0 - smoothstep((t - hold) / 0.12));
    // The pitch sags by 3% around the release, from 0.1 s before the hold ends to 0.1 s after it.
    const double sag = 1.0 - 0.03 * smoothstep((t - hold + 0.1) / 0.2);
    double v = 0;
    for (int k = 0; k < count; ++k) v += o[static_cast<size_t>(k)].saw(notes[k] * sag, sr);
    const auto f = body.run(v);
    out[i] += static_cast<float>(0.3 * (f.band + 0.3 * f.low) * env);
  }
}

Samples change_car(int vehicle, int sr) {
  const double length = vehicle == 1 ? 1.3 : 1.7;
  Samples out = silence(length, sr);
  Rng rng(static_cast<uint32_t>(36 + vehicle));
  add_poof(out, rng, sr);
  if (vehicle == 1) {
    const double honk[2] = {311.1, 392.0};
    add_horn(out, honk, 2, 0.3, 0.22, 1400, sr);
    // The first honk is silent at 0.64 s, so this one starts on the very end of its release. It
    // ends at 1.09 s, inside the 1.3 s buffer.
    add_horn(out, honk, 2, 0.62, 0.35, 1400, sr);
  } else {
    const double air[3] = {185.0, 233.1, 277.2};
    add_horn(out, air, 3, 0.3, 1.0, 900, sr);
  }
  return finish_effect(std::move(out), sr, 0.08);
}

Samples water_slide(int sr) {
  const double length = 1.0;
  Samples out = silence(length, sr);
  Rng rng(39);
  add_swept_noise(out, rng, 0.9, [](double t) { return 1200 + 2500 * std::exp(-t / 0.12); },
                  [](double t) { return 1.0 * attack_decay(t, 0.008, 0.16); }, sr);
  add_swept_noise(out, rng, 2.0, [](double) { return 4500.0; },
                  [](double t) { return 0.35 * smoothstep(t / 0.1) * (1.0 - smoothstep((t - 0.5) / 0.45)); }, sr);
  for (int d = 0; d < 16; ++d) {  // droplets: tiny rising blips
    // These draws come after both noise layers have used the generator once per sample, so the
    // droplet pattern depends on the sample rate as well as the seed.
    const double at = rng.range(0.02, 0.6);
    const double f0 = rng.range(500, 1200);
    const double amp = rng.range(0.1, 0.3);
    // Each blip rises to 2.5 times its starting pitch in 20 ms, for example 800 to 2000 Hz.
    add_sweep(out, [f0](double t) { return f0 * (1.0 + 1.5 * std::min(1.0, t / 0.02)); },
              [amp](double t) { return amp * attack_decay(t, 0.001, 0.012); }, sr, at);
  }
  return finish_effect(std::move(out), sr, 0.08);
}

Samples oil(int sr) {
  const double length = 1.3;
  Samples out = silence(length, sr);
  Rng rng(40);
  add_swept_noise(out, rng, 0.8, [](double t) { return 300 + 500 * std::exp(-t / 0.05); },
                  [](double t) { return 1.4 * attack_decay(t, 0.005, 0.07); }, sr);
  add_sweep(out, [](double t) { return 80 + 90 * std::exp(-t / 0.04); },
            [](double t) { return 0.8 * attack_decay(t, 0.002, 0.06); }, sr);
  // Tyre squeal through the spin.
  Osc squeal, harm, wob;
  Svf hiss;
  hiss.set(2200, 2.0, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    const double env = smoothstep((t - 0.05) / 0.08) * (1.0 - smoothstep((t - 0.85) / 0.35));
    // The wobble quickens from 7 Hz as the squeal drifts down by 10% of its starting pitch per
    // second. The overtone at 2.01 times the pitch is slightly off the octave, which roughens the
    // tone.
    const double hz = 950 * (1.0 + 0.03 * wob.sine(7.0 + 3.0 * t, sr)) * (1.0 - 0.1 * t);
    const double v = squeal.sine(hz, sr) + 0.35 * harm.sine(hz * 2.01, sr) + 0.6 * hiss.band(rng.bipolar());
    out[i] += static_cast<float>(0.35 * v * env * (0.8 + 0.2 * std::sin(two_pi * 11 * t)));
  }
  return finish_effect(std::move(out), sr, 0.08);
}

// Constructing this object runs the lambda during static initialisation. It only stores functions;
// nothing is synthesised until a catalogue entry's synth is called.
assetgen::Registrar reg([] {
  auto& s = assetgen::sounds();
  s.push_back({"19", 0, false, pickup});
  s.push_back({"20", 0, false, fire});
  s.push_back({"21", 0, false, [](int sr) { return repair(1, sr); }});
  s.push_back({"22", 0, false, [](int sr) { return repair(2, sr); }});
  s.push_back({"23", 0, false, [](int sr) { return repair(3, sr); }});
  s.push_back({"24", 0, false, [](int sr) { return coins(1, sr); }});
  s.push_back({"25", 0, false, [](int sr) { return coins(2, sr); }});
  // The one entry here in effect group 1.
  s.push_back({"26", 1, false, [](int sr) { return coins(3, sr); }});
  s.push_back({"27", 0, false, bounce});
  s.push_back({"29", 0, false, jump});
  s.push_back({"30", 0, false, rocket});
  s.push_back({"32", 0, false, timed_shield});
  s.push_back({"33", 0, false, jet});
  s.push_back({"34", 0, false, hover});
  s.push_back({"35", 0, false, shockwave});
  s.push_back({"36", 0, false, slow_down});
  s.push_back({"37", 0, false, [](int sr) { return change_car(1, sr); }});
  s.push_back({"38", 0, false, [](int sr) { return change_car(2, sr); }});
  s.push_back({"39", 0, false, water_slide});
  s.push_back({"40", 0, false, oil});
});

}  // namespace
