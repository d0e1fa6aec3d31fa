// Interface sounds: challenge completed (41), tokens spent (43), press (44), back (45), page
// arrived (46) and the logo jingle (47).
#include "sounds.h"
#include "snd_dsp.h"

namespace {

using namespace snd;

// Brassy note: detuned saws through a low-pass that opens on the attack.
Samples brass(double hz, double gate, double seconds, int sr) {
  Samples out(samples_for(seconds, sr));
  Osc a, b;
  Svf lp;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // The cutoff follows the pitch, between 2 and 8 times hz (880 to 3520 Hz for a 440 Hz note).
    // It is refreshed every 16 samples, and sample 0 counts, so the filter is set before its first
    // use.
    if (i % 16 == 0) lp.set(hz * (2.0 + 6.0 * decay(t, 0.12)), 0.9, sr);
    // The second saw is 0.6 percent sharp, so the pair beats slowly, about 2.4 times a second at
    // 392 Hz.
    const double v = a.saw(hz, sr) + b.saw(hz * 1.006, sr);
    out[i] = static_cast<float>(0.5 * lp.low(v) * adsr(t, gate, 0.01, 0.2, 0.7, 0.12));
  }
  return out;
}

// Electric-piano tone: a sine carrier whose FM brightness fades, plus a tine click.
Samples epiano(double hz, double gate, double seconds, int sr) {
  Samples out(samples_for(seconds, sr));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    const double index = 1.6 * decay(t, 0.35);
    // The modulator runs at the carrier's own frequency, so the sidebands fall on multiples of hz
    // and the tone stays in tune at any index.
    const double mod = std::sin(two_pi * hz * t);
    double v = std::sin(two_pi * hz * t + index * mod);
    v += 0.12 * std::sin(two_pi * hz * 7.0 * t) * decay(t, 0.03);
    out[i] = static_cast<float>(v * adsr(t, gate, 0.003, 0.6, 0.35, 0.35));
  }
  return out;
}

Samples challenge_done(int sr) {
  const double length = 1.6;
  Samples out(samples_for(length, sr), 0.0f);
  const double run[3] = {67, 72, 76};  // G4 C5 E5, then the held C major
  // Each run note has a 0.07 s gate and the next starts 0.08 s later, so only the release tails
  // overlap.
  for (int k = 0; k < 3; ++k) add_at(out, samples_for(0.08 * k, sr), brass(midi_hz(run[k]), 0.07, 0.3, sr), 0.6);
  const double chord[4] = {60, 67, 72, 79};
  for (double note : chord) add_at(out, samples_for(0.26, sr), brass(midi_hz(note), 0.55, 1.1, sr), 0.4);
  add_at(out, samples_for(0.26, sr), chime(midi_hz(91), 0.9, 0.3, sr, 0.5), 0.3);
  // Pins the buffer to 1.6 s whatever the additions did to its length, before the reverb is taken
  // from it.
  out.resize(samples_for(length, sr));
  Samples wet = reverb(out, 0.75, 0.3, false, sr);
  for (size_t i = 0; i < out.size(); ++i) out[i] += 0.35f * wet[i];
  return finish_effect(std::move(out), sr, 0.15);
}

// Coins going out: two clinks falling in pitch and a soft drop into the till.
Samples tokens_spent(int sr) {
  const double length = 0.6;
  Samples out(samples_for(length, sr), 0.0f);
  add_at(out, 0, chime(midi_hz(88), 0.3, 0.1, sr, 0.8), 0.6);
  add_at(out, samples_for(0.09, sr), chime(midi_hz(83), 0.45, 0.16, sr, 0.8), 0.6);
  Osc o;
  for (size_t i = samples_for(0.2, sr); i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr - 0.2;
    // The drop glides from 180 to 120 Hz in 0.05 s. Without the min the pitch would go on falling,
    // through zero and below.
    out[i] += static_cast<float>(0.4 * o.sine(180 - 60 * std::min(1.0, t / 0.05), sr) * attack_decay(t, 0.002, 0.04));
  }
  out.resize(samples_for(length, sr));
  return finish_effect(std::move(out), sr, 0.05);
}

Samples press(int sr) {
  Samples out(samples_for(0.12, sr));
  Osc o;
  // The fixed seed gives the same noise on each run.
  Rng rng(44);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // The pitch starts at 1500 Hz and settles towards 900; after 12 ms it is near 1121 Hz.
    const double hz = 900 + 600 * std::exp(-t / 0.012);
    out[i] = static_cast<float>(o.sine(hz, sr) * attack_decay(t, 0.001, 0.025) +
                                0.3 * rng.bipolar() * decay(t, 0.0012));
  }
  return finish_effect(std::move(out), sr, 0.02);
}

Samples back(int sr) {
  Samples out(samples_for(0.22, sr), 0.0f);
  const double notes[2] = {660.0, 440.0};
  for (int k = 0; k < 2; ++k) {
    // Each note has its own oscillator and its own clock from at, so the second starts cleanly
    // while the first still rings beneath it.
    Osc o;
    const size_t at = samples_for(0.06 * k, sr);
    for (size_t i = at; i < out.size(); ++i) {
      const double t = static_cast<double>(i - at) / sr;
      out[i] += static_cast<float>(0.6 * o.triangle(notes[k], sr) * attack_decay(t, 0.002, 0.035));
    }
  }
  return finish_effect(std::move(out), sr, 0.03);
}

Samples page_arrived(int sr) {
  const double length = 0.38;
  Samples out(samples_for(length, sr), 0.0f);
  Rng rng(46);
  Svf band;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    if (i % 16 == 0) band.set(600 + 2200 * smoothstep(t / 0.17), 1.4, sr);
    // The swell peaks near 0.16 s and is gone by 0.21 s, so the last of the noise overlaps the
    // tock at 0.17 s.
    const double swell = smoothstep(t / 0.16) * (1.0 - smoothstep((t - 0.15) / 0.06));
    out[i] = static_cast<float>(0.5 * band.band(rng.bipolar()) * swell);
  }
  // Soft wooden tock as the page lands.
  Resonator wood, wood2;
  wood.set(880, 0.03, sr);
  wood2.set(2100, 0.012, sr);
  const size_t land = samples_for(0.17, sr);
  for (size_t i = land; i < out.size(); ++i) {
    // Only 30 samples of noise strike the resonators. They must still be run with zero input
    // afterwards, because that ringing is the sound.
    const double e = i - land < 30 ? rng.bipolar() : 0.0;
    out[i] += static_cast<float>(22.0 * wood.run(e) + 10.0 * wood2.run(e));
  }
  return finish_effect(std::move(out), sr, 0.04);
}

// Logo: a rising major-ninth arpeggio on electric piano over a warm swelling chord, with
// sparkle and a long room tail.
Samples logo_jingle(int sr) {
  const double length = 3.2;
  Samples out(samples_for(length, sr), 0.0f);
  const double arp[6] = {60, 64, 67, 71, 74, 79};  // C E G B D G
  // The gate shrinks by the same 0.11 s that delays each start, so all six notes are released
  // together at 1.6 s: the last starts at 0.55 and holds for 1.05.
  for (int k = 0; k < 6; ++k)
    add_at(out, samples_for(0.11 * k, sr), epiano(midi_hz(arp[k]), 1.6 - 0.11 * k, 2.4, sr), 0.35);
  add_at(out, samples_for(0.66, sr), chime(midi_hz(96), 1.5, 0.5, sr, 0.4), 0.2);
  const double pad[4] = {48, 55, 64, 71};
  // Two oscillators for each pad note, 2k at pitch and 2k+1 slightly sharp. They live outside the
  // sample loop to keep their phase.
  Osc o[8];
  Svf lp;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    if (i % 16 == 0) lp.set(300 + 1500 * smoothstep(t / 1.2), 0.7, sr);
    double v = 0;
    for (int k = 0; k < 4; ++k)
      v += o[2 * k].saw(midi_hz(pad[k]), sr) + o[2 * k + 1].saw(midi_hz(pad[k]) * 1.004, sr);
    // The pad rises over one second, starts to fade at 1.9 s and reaches zero at 3.1 s, just
    // inside the 3.2 s buffer.
    const double env = smoothstep(t / 1.0) * (1.0 - smoothstep((t - 1.9) / 1.2));
    out[i] += static_cast<float>(0.06 * lp.low(v) * env);
  }
  Samples wet = reverb(out, 0.84, 0.25, false, sr);
  for (size_t i = 0; i < out.size(); ++i) out[i] += 0.45f * wet[i];
  return finish_effect(std::move(out), sr, 0.3);
}

assetgen::Registrar reg([] {
  auto& s = assetgen::sounds();
  s.push_back({"41", 0, false, challenge_done});
  s.push_back({"43", 1, false, tokens_spent});
  s.push_back({"44", 1, false, press});
  s.push_back({"45", 1, false, back});
  s.push_back({"46", 1, false, page_arrived});
  s.push_back({"47", 1, false, logo_jingle});
});

}  // namespace
