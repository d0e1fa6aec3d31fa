// The two music loops: 48 for runs (driving electro-rock, A minor, 140 BPM, 36 bars) and 49
// for the menus (laid-back electric piano, D major, 90 BPM, 24 bars). Both are composed here as
// chord progressions, bass lines, melodies and drum patterns on a 16th-note grid. Notes,
// echoes and reverb are rendered around the loop, so tails ring on across the seam.
#include "sounds.h"
#include "snd_dsp.h"

#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace snd;

// "A4:2 C#5:4 -:2": note name and octave, length in 16ths; "-" rests.
struct Note {
  // Counts on across bar lines, so callers split it: step 20 is step 4 of the phrase's second bar.
  int step;    // 16th from the start of the phrase
  int length;  // in 16ths
  int midi;
};

// Turns a name such as C#5 into a MIDI number: C is 0, the sharp makes 1, and 12 * 6 + 1 gives 73.
// The name must start with a capital A to G, which indexes the table directly, and must end in an
// octave number, or stoi throws.
int parse_pitch(const std::string& name) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int pc = base[name[0] - 'A'];
  size_t i = 1;
  // The index has to move past the accidental, or stoi would be handed "#5" and throw. The octave
  // belongs to the letter, so Cb5 is 72 - 1 = 71.
  if (i < name.size() && name[i] == '#') pc += 1, ++i;
  else if (i < name.size() && name[i] == 'b') pc -= 1, ++i;
  const int octave = std::stoi(name.substr(i));
  return 12 * (octave + 1) + pc;
}

// Adds up the lengths to place each note. A rest yields no note but still moves the position on:
// "A4:2 -:2 C5:2" gives notes at steps 0 and 4. Tokens are split on white space, so song text
// spread over several literals needs the space at the end of each one.
std::vector<Note> phrase(const std::string& text) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  int step = 0;
  while (in >> token) {
    const size_t colon = token.find(':');
    // A token without a colon makes colon + 1 wrap round to 0, so stoi gets the pitch text and
    // throws instead of guessing a length.
    const int length = std::stoi(token.substr(colon + 1));
    const std::string pitch = token.substr(0, colon);
    if (pitch != "-") notes.push_back({step, length, parse_pitch(pitch)});
    step += length;
  }
  return notes;
}

// One song's timeline: a loop of bars on a 16th grid, with a bus per part.
struct Song {
  int sr;
  // A whole number, so each grid position falls exactly on a sample. At 44100 Hz a step is 4725
  // samples at 140 BPM and 7350 at 90; other rates may round, which shifts the tempo very
  // slightly.
  size_t step_len;  // samples per 16th
  size_t n;
  Samples drums, bass, keys, lead, pad;
  Song(int sample_rate, double bpm, int bars) : sr(sample_rate) {
    step_len = static_cast<size_t>(std::lround(sample_rate * 60.0 / bpm / 4.0));
    // Built from the rounded step rather than from seconds, so the loop is an exact number of bars
    // and the seam falls on a bar line.
    n = step_len * 16 * static_cast<size_t>(bars);
    for (Samples* bus : {&drums, &bass, &keys, &lead, &pad}) bus->assign(n, 0.0f);
  }
  // Repeated notes are rendered once: the same instrument, pitch and length sound the same.
  std::map<std::tuple<int, int, int>, Samples> rendered;
  // The render callback runs only when the key is new, and the key holds just voice, pitch and
  // length. Within one song a voice number must therefore stand for one instrument with one set of
  // parameters; anything else that differs would be ignored and the first rendering returned. The
  // reference stays valid while more notes are added, since map insertions do not move existing
  // entries.
  template <class Render>
  const Samples& note(int voice, int midi, int steps, Render&& render) {
    const auto key = std::make_tuple(voice, midi, steps);
    auto it = rendered.find(key);
    if (it == rendered.end()) it = rendered.emplace(key, render()).first;
    return it->second;
  }
  // Start sample of a step, so at(1, 4) is 20 * step_len. The result is not wrapped here.
  size_t at(int bar, int step) const { return (static_cast<size_t>(bar) * 16 + static_cast<size_t>(step)) * step_len; }
  // Uses the rounded step, so note lengths agree with the grid rather than with the nominal tempo.
  double seconds(int steps) const { return static_cast<double>(steps * step_len) / sr; }
};

// ---- Instruments -------------------------------------------------------------------------

Samples kick(int sr, double punch) {
  Samples out(samples_for(0.4, sr));
  Osc o;
  Rng rng(1);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // Punch scales both the pitch drop and the click. At 1.0 the drum starts at 155 Hz, at 0.5 at
    // 100 Hz, and both settle at 45.
    const double hz = 45 + 110 * punch * std::exp(-t / 0.03);
    out[i] = static_cast<float>(o.sine(hz, sr) * decay(t, 0.16) + 0.3 * punch * rng.bipolar() * decay(t, 0.002));
  }
  return out;
}

// The seed changes only the noise, so two seeds give two strokes of the same drum for the fills to
// alternate.
Samples snare(int sr, uint32_t seed) {
  Samples out(samples_for(0.3, sr));
  Osc body;
  Rng rng(seed);
  Svf f;
  f.set(3500, 0.6, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // One run per sample gives both the band and the high output, so the filter state moves on
    // just once.
    const auto o = f.run(rng.bipolar());
    out[i] = static_cast<float>((o.band + 0.5 * o.high) * decay(t, 0.07) + 0.6 * body.sine(190, sr) * decay(t, 0.04));
  }
  return out;
}

Samples hat(int sr, double tau, uint32_t seed) {
  // The length follows the decay: six time constants leave an exponential at about 0.25 percent,
  // so the cut is inaudible. The closed hat comes to 0.13 s and the open one to 0.72 s.
  Samples out(samples_for(tau * 6, sr));
  Rng rng(seed);
  Svf f;
  f.set(8000, 0.8, sr);
  // Metallic edge: a few square partials at inharmonic ratios, as in a classic drum machine.
  Osc sq[4];
  const double partial[4] = {317, 465, 541, 820};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    double metal = 0;
    // The squares sit at about 980 to 2540 Hz, well under the 8000 Hz filter, so it is mostly
    // their upper harmonics that come through.
    for (int k = 0; k < 4; ++k) metal += sq[k].square(partial[k] * 3.1, sr);
    out[i] = static_cast<float>(f.high(rng.bipolar() + 0.3 * metal) * decay(t, tau));
  }
  return out;
}

Samples crash(int sr) {
  // Longer than a bar of the run track, which lasts about 1.71 s, so the cymbal rings on into the
  // bar after its hit.
  Samples out(samples_for(2.2, sr));
  Rng rng(77);
  Svf f;
  f.set(5000, 0.7, sr);
  Osc sq[6];
  const double partial[6] = {422, 587, 711, 963, 1187, 1523};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    double metal = 0;
    for (int k = 0; k < 6; ++k) metal += sq[k].square(partial[k] * 2.3, sr);
    out[i] = static_cast<float>(f.high(rng.bipolar() + 0.15 * metal) * attack_decay(t, 0.002, 0.55));
  }
  return out;
}

// Shaker: a soft brush of high noise.
Samples shaker(int sr, uint32_t seed) {
  Samples out(samples_for(0.09, sr));
  Rng rng(seed);
  Svf f;
  f.set(6500, 1.2, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    out[i] = static_cast<float>(f.band(rng.bipolar()) * attack_decay(t, 0.006, 0.022));
  }
  return out;
}

Samples rim(int sr) {
  Samples out(samples_for(0.12, sr));
  Resonator a, b;
  a.set(1750, 0.025, sr);
  b.set(520, 0.03, sr);
  Rng rng(9);
  for (size_t i = 0; i < out.size(); ++i) {
    // A 25-sample burst strikes both resonators alike; everything after it is their own ringing.
    const double e = i < 25 ? rng.bipolar() : 0.0;
    out[i] = static_cast<float>(6.0 * a.run(e) + 4.0 * b.run(e));
  }
  return out;
}

// Driving bass: saw and square under a low-pass that snaps shut, with a sub sine.
Samples synth_bass(double hz, double gate, int sr) {
  // The extra 0.08 s leaves room for the release once the gate has ended. The other gated
  // instruments below add their own margin in the same way.
  Samples out(samples_for(gate + 0.08, sr));
  Osc a, b, sub;
  Svf lp;
  // The envelope keeps its own position, so next must be called exactly once per sample.
  Adsr env(gate, 0.004, 0.12, 0.75, 0.03, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    if (i % 16 == 0) lp.set(220 + 1600 * decay(t, 0.06), 1.4, sr);
    // The square sounds an octave below hz and is filtered with the saw. The sine is added after
    // the filter, so the fundamental keeps its weight when the cutoff drops.
    const double v = lp.low(a.saw(hz, sr) + 0.5 * b.square(hz * 0.5, sr)) + 0.6 * sub.sine(hz, sr);
    out[i] = static_cast<float>(v * env.next());
  }
  return out;
}

// Round, soft bass for the menus.
Samples soft_bass(double hz, double gate, int sr) {
  Samples out(samples_for(gate + 0.25, sr));
  Osc a, b;
  Adsr env(gate, 0.012, 0.4, 0.7, 0.08, sr);
  Decay growl(0.2, sr, 0.25);
  for (size_t i = 0; i < out.size(); ++i) {
    // The triangle an octave up fades on its own decay, so a long note ends as little more than
    // the sine.
    const double v = a.sine(hz, sr) + b.triangle(hz * 2, sr) * growl.next();
    out[i] = static_cast<float>(v * env.next());
  }
  return out;
}

// Plucked synth (arpeggios and stabs): saws through a quickly closing filter.
Samples pluck(double hz, double gate, double bright, int sr) {
  Samples out(samples_for(gate + 0.15, sr));
  Osc a, b;
  Svf lp;
  Adsr env(gate, 0.002, 0.15, 0.4, 0.06, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // The cutoff is a multiple of the pitch, and bright sets how far it opens: up to 6.5 times hz
    // for a value of 5, 4.5 times for 3.
    if (i % 16 == 0) lp.set(hz * (1.5 + bright * decay(t, 0.07)), 1.0, sr);
    const double v = a.saw(hz, sr) + b.saw(hz * 1.005, sr);
    out[i] = static_cast<float>(0.5 * lp.low(v) * env.next());
  }
  return out;
}

// Warm string pad: three detuned saws, slow attack.
Samples string_pad(double hz, double gate, double attack, double cutoff, int sr) {
  Samples out(samples_for(gate + 0.4, sr));
  Osc o[3];
  Svf lp;
  lp.set(cutoff, 0.7, sr);
  // The two offsets differ in size, so the beats do not line up: at 220 Hz they are about 0.88 and
  // 0.77 a second against the centre saw.
  const double detune[3] = {1.0, 1.004, 0.9965};
  Adsr env(gate, attack, 1.0, 0.9, 0.3, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    double v = 0;
    for (int k = 0; k < 3; ++k) v += o[k].saw(hz * detune[k], sr);
    out[i] = static_cast<float>(0.33 * lp.low(v) * env.next());
  }
  return out;
}

// Square lead with delayed vibrato.
Samples square_lead(double hz, double gate, int sr) {
  Samples out(samples_for(gate + 0.1, sr));
  Osc o, vib;
  Svf lp;
  lp.set(4200, 0.8, sr);
  Adsr env(gate, 0.006, 0.25, 0.7, 0.05, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    // No vibrato before 0.15 s and full depth, about 10 cents, at 0.35 s, so short notes stay
    // steady and only held ones waver.
    const double depth = 0.006 * smoothstep((t - 0.15) / 0.2);
    const double f = hz * (1.0 + depth * vib.sine(5.5, sr));
    out[i] = static_cast<float>(lp.low(o.square(f, sr, 0.3)) * env.next());
  }
  return out;
}

// Breathy flute-like lead for the menus.
Samples flute(double hz, double gate, int sr, uint32_t seed) {
  Samples out(samples_for(gate + 0.3, sr));
  Osc o, o2, vib;
  Rng rng(seed);
  Svf breath;
  // The noise is narrowed to a band an octave above the note, so the breath follows the pitch.
  breath.set(hz * 2, 3.0, sr);
  Adsr env(gate, 0.045, 0.5, 0.8, 0.15, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    const double depth = 0.005 * smoothstep((t - 0.2) / 0.3);
    const double f = hz * (1.0 + depth * vib.sine(5.0, sr));
    const double v = o.sine(f, sr) + 0.18 * o2.sine(2 * f, sr) + 0.5 * breath.band(rng.bipolar());
    out[i] = static_cast<float>(v * env.next());
  }
  return out;
}

// Electric piano: FM sine whose brightness fades, with a tine click.
Samples keys_note(double hz, double gate, int sr) {
  Samples out(samples_for(gate + 0.5, sr));
  Adsr env(gate, 0.003, 0.9, 0.45, 0.3, sr);
  Decay index(0.4, sr, 1.3), tine(0.02, sr, 0.08);
  // Cycles per sample. The phase is then a product with the index, not a running sum, so no
  // rounding error builds up over a long note.
  const double dt = hz / sr;
  for (size_t i = 0; i < out.size(); ++i) {
    const double p = dt * static_cast<double>(i);
    // The FM index is in radians while the phase is in cycles, hence the division by two_pi. The
    // added 0.2 keeps a little brightness after the decay has gone.
    double v = sine_cycles(p + (index.next() + 0.2) * sine_cycles(p) / two_pi);
    v += tine.next() * sine_cycles(7.0 * p);
    out[i] = static_cast<float>(v * env.next());
  }
  return out;
}

// Both tracks end alike: the reverb of their send bus mixed in, the rumble under 30 Hz taken out
// (round the loop's seam, so the loop stays seamless), and the level set for a loop.
Samples finish_track(Samples mix, const Samples& send, double room, double damping, float wet_gain, double loudness,
                     int sr) {
  // The reverb is fed from the send, not the mix, so each part can have its own amount. The true
  // flag, where the one-shot sounds pass false, makes the tail run round the loop.
  const Samples wet = reverb(send, room, damping, true, sr);
  for (size_t i = 0; i < mix.size(); ++i) mix[i] += wet_gain * wet[i];
  Svf rumble;
  rumble.set(30, 0.7, sr);
  // Comes before finish_loop, because removing the low rumble changes the level that is set there.
  filter_circular(mix, [&](double x) { return rumble.high(x); });
  return finish_loop(std::move(mix), sr, loudness);
}

// ---- The run track --------------------------------------------------------------------------

struct Chord {
  // A MIDI number an octave below what is heard: both tracks add 12, so a root of 33 plays as 45.
  int root;                // bass note
  // The run track's arpeggio reads entries 0 to 2, so a chord used there needs at least three
  // notes.
  std::vector<int> voice;  // chord tones around middle C
};

// Fills the buses first, the lead by section and then the other parts bar by bar, and only
// afterwards adds the echo and mixes. Voices in the note cache are 0 lead, 1 bass, 2 arpeggio, 3
// stabs and 4 pad.
Samples run_music(int sr) {
  const int bars = 36;
  Song song(sr, 140.0, bars);
  // The chords are inverted to stay between 53 and 64, so the voices move by small steps while the
  // bass takes the roots.
  const Chord Am{33, {57, 60, 64}}, F{29, {53, 57, 60}}, C{36, {55, 60, 64}}, G{31, {55, 59, 62}},
      E{28, {56, 59, 64}}, Dm{38, {53, 57, 62}};
  // Sections: intro 0-3, verse 4-11, chorus 12-19, breakdown 20-23, verse 24-31, chorus tag 32-35.
  const std::vector<Chord> prog = {
      Am, F, C, G,                                  // intro
      Am, F, C, G, Am, F, C, G,                     // verse
      F, C, G, Am, F, C, G, E,                      // chorus
      Dm, Am, F, E,                                 // breakdown
      Am, F, C, G, Am, F, C, G,                     // verse
      F, C, G, E,                                   // tag
  };
  // The section borders are also written out in the chord table, the lead placements,
  // last_of_section and the crash bars. Moving a section means changing all of them, and the chord
  // table must keep one entry for each of the 36 bars.
  enum Part { intro, verse, chorus, breakdown };
  auto part_of = [](int bar) {
    if (bar < 4) return intro;
    if (bar < 12 || (bar >= 24 && bar < 32)) return verse;
    // Bars 24 to 31 have already returned as verse, so the second test picks up only the tag.
    if (bar < 20 || bar >= 32) return chorus;
    return breakdown;
  };

  // Each row adds up to 16 and so fills one bar; the eight rows match the eight chords of a verse.
  // A row with a wrong sum would shift all that follow it.
  const std::string verse_lead =
      "A4:2 C5:2 E5:3 D5:1 C5:2 B4:2 A4:2 C5:2 "
      "F5:4 E5:2 C5:2 A4:4 -:2 C5:2 "
      "G5:3 E5:1 G5:2 A5:2 G5:2 E5:2 C5:2 D5:2 "
      "D5:6 B4:2 G4:4 -:4 "
      "A4:2 C5:2 E5:3 D5:1 C5:2 B4:2 A4:2 E5:2 "
      "F5:3 G5:1 A5:4 G5:2 F5:2 E5:2 C5:2 "
      "E5:2 G5:2 C6:4 B5:2 G5:2 E5:2 D5:2 "
      "B4:4 D5:4 E5:8";
  // Written an octave above where it sounds: it is placed with a shift of 1, so the opening C6
  // plays as C5. The G#5 in the last row is the third of the E chord in that bar.
  const std::string chorus_lead =
      "C6:4 A5:2 C6:2 D6:4 C6:2 A5:2 "
      "G5:6 E5:2 G5:4 C6:4 "
      "B5:4 A5:2 G5:2 D5:4 G5:4 "
      "A5:12 -:4 "
      "C6:4 A5:2 C6:2 F6:4 E6:2 C6:2 "
      "E6:6 D6:2 C6:4 G5:4 "
      "B5:4 C6:2 D6:2 B5:4 G5:4 "
      "G#5:8 B5:4 E6:4";
  const std::string breakdown_lead = "F5:8 E5:8 E5:8 C5:8 A4:8 C5:8 B4:16";
  auto place_lead = [&](const std::string& text, int bar0, int octave_shift) {
    for (const Note& note : phrase(text)) {
      const int bar = bar0 + note.step / 16;
      // The shifted pitch goes into both the cache key and the renderer, so sections that share a
      // sounding note also share its rendering.
      const int pitch = note.midi - 12 * octave_shift;
      // The gate is 92 percent of the written length, which leaves a small gap between repeated
      // notes.
      const Samples& v = song.note(0, pitch, note.length, [&] { return square_lead(midi_hz(pitch), song.seconds(note.length) * 0.92, sr); });
      // A note near the end of the loop carries its tail back to the beginning, so the last note
      // of bar 35 fades out under the intro.
      add_wrapped(song.lead, song.at(bar, note.step % 16), v, 0.26);
    }
  };
  place_lead(verse_lead, 4, 0);
  place_lead(chorus_lead, 12, 1);
  place_lead(breakdown_lead, 20, 0);
  place_lead(verse_lead, 24, 0);
  // The tag repeats the chorus's second half.
  {
    const auto tag = phrase(chorus_lead);
    for (const Note& note : tag) {
      // Step 64 is the start of the chorus's fifth bar. Taking 64 off puts it at bar 32, and step
      // 112, the G#5, lands at bar 35 over the E chord.
      if (note.step < 64) continue;
      const int pitch = note.midi - 12;
      const Samples& v = song.note(0, pitch, note.length, [&] { return square_lead(midi_hz(pitch), song.seconds(note.length) * 0.92, sr); });
      add_wrapped(song.lead, song.at(32 + (note.step - 64) / 16, note.step % 16), v, 0.26);
    }
  }

  const Samples kick_drum = kick(sr, 1.0);
  const Samples snare_a = snare(sr, 11), snare_b = snare(sr, 12);
  const Samples closed_hat = hat(sr, 0.022, 21), open_hat = hat(sr, 0.12, 22);
  const Samples crash_cymbal = crash(sr);

  for (int bar = 0; bar < bars; ++bar) {
    const Part part = part_of(bar);
    const Chord& chord = prog[static_cast<size_t>(bar)];
    const bool last_of_section = bar == 3 || bar == 11 || bar == 19 || bar == 23 || bar == 31 || bar == 35;

    // Drums.
    for (int step = 0; step < 16; ++step) {
      const size_t t = song.at(bar, step);
      const bool beat = step % 4 == 0;
      // The kick falls on all four beats, but only on the first and third in the breakdown.
      if (part == breakdown ? (step == 0 || step == 8) : beat) add_wrapped(song.drums, t, kick_drum, 1.0);
      if (part != intro && part != breakdown && (step == 4 || step == 12)) add_wrapped(song.drums, t, snare_a, 0.8);
      // In the chorus the open hat replaces the closed one on the off-beat eighths. The intro gets
      // plain eighths, and the remaining cases, breakdown included, run in sixteenths.
      if (part == chorus && step % 4 == 2) add_wrapped(song.drums, t, open_hat, 0.35);
      else if (part == intro) {
        if (step % 2 == 0) add_wrapped(song.drums, t, closed_hat, step % 4 == 2 ? 0.45 : 0.25);
      } else {
        add_wrapped(song.drums, t, closed_hat, step % 4 == 2 ? 0.45 : 0.18);
      }
    }
    if (bar == 4 || bar == 12 || bar == 16 || bar == 20 || bar == 24 || bar == 32)
      add_wrapped(song.drums, song.at(bar, 0), crash_cymbal, 0.45);
    if (last_of_section) {
      if (bar == 23) {  // build-up out of the breakdown
        // Eighths in the first half and sixteenths in the second make 12 hits, at steps 0, 2, 4, 6
        // and then 8 to 15, growing from 0.3 to about 0.77.
        for (int step = 0; step < 16; step += step < 8 ? 2 : 1)
          add_wrapped(song.drums, song.at(bar, step), step % 2 ? snare_b : snare_a, 0.3 + 0.5 * step / 16.0);
      } else {
        // These four hits come on top of the regular pattern, so where there is a backbeat snare
        // step 12 sounds twice.
        for (int step : {12, 13, 14, 15})
          add_wrapped(song.drums, song.at(bar, step), step % 2 ? snare_b : snare_a, 0.45 + 0.1 * (step - 12));
      }
    }

    // Bass.
    if (part == breakdown) {
      const int pitch = chord.root + 12;
      // Shares voice 1 with the moving line below although the gate factor differs. That works
      // because the lengths, 15 and 2 steps, keep the cache keys apart.
      add_wrapped(song.bass, song.at(bar, 0), song.note(1, pitch, 15, [&] { return synth_bass(midi_hz(pitch), song.seconds(15), sr); }), 0.5);
    } else {
      // Semitones above the root, one entry per eighth: 7 is the fifth and 12 the octave.
      static const int verse_line[8] = {0, 0, 0, 12, 0, 0, 7, 12};
      static const int chorus_line[8] = {0, 12, 0, 12, 0, 12, 7, 12};
      const int* line = part == chorus ? chorus_line : verse_line;
      for (int k = 0; k < 8; ++k) {
        const int pitch = chord.root + 12 + line[k];
        add_wrapped(song.bass, song.at(bar, 2 * k),
                    song.note(1, pitch, 2, [&] { return synth_bass(midi_hz(pitch), song.seconds(2) * 0.8, sr); }), 0.5);
      }
    }

    // Arpeggio (everywhere but the chorus) and chord stabs or pads.
    if (part != chorus) {
      static const int order[4] = {0, 1, 2, 1};
      for (int step = 0; step < 16; ++step) {
        // Walks up and down the chord an octave above its voicing. Steps 11 and 15 jump one octave
        // more, so over Am they play 60 + 24 = 84.
        const int note = chord.voice[static_cast<size_t>(order[step % 4])] + 12 + (step >= 8 && step % 4 == 3 ? 12 : 0);
        add_wrapped(song.keys, song.at(bar, step), song.note(2, note, 1, [&] { return pluck(midi_hz(note), song.seconds(1) * 0.7, 5.0, sr); }),
                    part == breakdown ? 0.28 : 0.22);
      }
    }
    if (part == verse || part == chorus) {
      for (int step : {2, 6, 10, 14})
        for (int note : chord.voice)
          add_wrapped(song.keys, song.at(bar, step), song.note(3, note, 1, [&] { return pluck(midi_hz(note), song.seconds(1), 3.0, sr); }), 0.2);
    }
    if (part == chorus || part == breakdown) {
      for (int note : chord.voice)
        add_wrapped(song.pad, song.at(bar, 0),
                    song.note(4, note, 16, [&] { return string_pad(midi_hz(note), song.seconds(16) * 0.95, 0.08, 2200, sr); }), 0.17);
    }
  }

  // Three sixteenths is a dotted eighth, about 0.32 s here. The echo goes onto the lead bus before
  // mixing, so the repeats reach the reverb as well.
  echo_circular(song.lead, song.step_len * 3, 0.35, 0.35);
  Samples mix(song.n, 0.0f), send(song.n, 0.0f);
  for (size_t i = 0; i < song.n; ++i) {
    // Only the drums pass through tanh, which holds stacked hits within plus and minus 1 without
    // distorting the other parts.
    mix[i] = static_cast<float>(std::tanh(0.9 * song.drums[i]) + song.bass[i] + song.keys[i] + song.lead[i] + song.pad[i]);
    // The bass is left out of the send, which keeps the low end dry and clear.
    send[i] = static_cast<float>(0.15 * song.drums[i] + 0.5 * song.keys[i] + 0.5 * song.lead[i] + 0.6 * song.pad[i]);
  }
  return finish_track(std::move(mix), send, 0.78, 0.35, 0.3f, -13.0, sr);
}

// ---- The menu track ------------------------------------------------------------------------

Samples menu_music(int sr) {
  const int bars = 24;
  // A new Song starts with an empty cache, so voice numbers mean something else here: 0 flute, 1
  // electric piano, 2 bass and 3 pad.
  Song song(sr, 90.0, bars);
  const Chord Dmaj7{38, {62, 66, 69, 73}}, Bm7{35, {62, 66, 69, 71}}, Gmaj7{31, {62, 66, 67, 71}},
      A7{33, {61, 64, 67, 69}}, Em7{40, {62, 64, 67, 71}}, Fsm7{42, {61, 64, 66, 69}};
  // Sections: A 0-7 (no melody), B 8-15 (melody), C 16-23 (bridge with melody).
  const std::vector<Chord> prog = {
      Dmaj7, Bm7, Gmaj7, A7, Dmaj7, Bm7, Gmaj7, A7,
      Dmaj7, Bm7, Gmaj7, A7, Dmaj7, Bm7, Gmaj7, A7,
      Em7, A7, Fsm7, Bm7, Gmaj7, A7, Dmaj7, A7,
  };
  const std::string theme =
      "F#5:4 E5:2 D5:2 A4:6 -:2 "
      "B4:2 C#5:2 D5:2 F#5:2 E5:6 -:2 "
      "G5:4 F#5:2 D5:2 B4:6 -:2 "
      "A4:2 C#5:2 E5:4 G5:4 E5:4 "
      "F#5:4 A5:2 F#5:2 E5:4 D5:4 "
      "D5:6 C#5:2 B4:4 F#4:4 "
      "G4:2 A4:2 B4:2 D5:2 G5:4 F#5:2 E5:2 "
      "E5:12 -:4";
  const std::string bridge =
      "G5:4 F#5:2 E5:2 B4:8 "
      "C#5:4 E5:2 G5:2 F#5:4 E5:4 "
      "C#6:4 A5:2 F#5:2 E5:4 C#5:4 "
      "D5:6 F#5:2 B5:8 "
      "A5:4 G5:2 F#5:2 D5:4 B4:4 "
      "C#5:4 D5:2 E5:2 A5:8 "
      "F#5:16 "
      "-:4 A4:2 D5:2 F#5:4 E5:4";
  auto place_lead = [&](const std::string& text, int bar0) {
    for (const Note& note : phrase(text)) {
      const Samples& v = song.note(0, note.midi, note.length, [&] {
        // The pitch doubles as the noise seed, so different notes get different breath while a
        // repeated note comes out the same.
        return flute(midi_hz(note.midi), song.seconds(note.length) * 0.95, sr, static_cast<uint32_t>(note.midi));
      });
      add_wrapped(song.lead, song.at(bar0 + note.step / 16, note.step % 16), v, 0.3);
    }
  };
  place_lead(theme, 8);
  place_lead(bridge, 16);

  const Samples kick_drum = kick(sr, 0.5);
  const Samples rim_click = rim(sr);
  std::vector<Samples> shakes;
  // One shaker for each sixteenth of the beat, with seeds 40 to 43, so neighbouring strokes are
  // not copies of each other.
  for (uint32_t s = 0; s < 4; ++s) shakes.push_back(shaker(sr, 40 + s));

  for (int bar = 0; bar < bars; ++bar) {
    const Chord& chord = prog[static_cast<size_t>(bar)];
    // The first four bars have no kick or rim, only shaker, piano and bass.
    const bool groove = bar >= 4;
    for (int step = 0; step < 16; ++step) {
      const size_t t = song.at(bar, step);
      add_wrapped(song.drums, t, shakes[static_cast<size_t>(step % 4)], step % 4 == 2 ? 0.35 : step % 2 ? 0.12 : 0.2);
      if (groove && (step == 0 || step == 10)) add_wrapped(song.drums, t, kick_drum, 0.8);
      if (groove && (step == 4 || step == 12)) add_wrapped(song.drums, t, rim_click, 0.35);
    }
    // Electric piano comp: a long chord on one, a short push, and one held across the bar.
    const int hits[3][2] = {{0, 5}, {6, 2}, {10, 6}};
    const double level[3] = {0.16, 0.1, 0.13};
    for (int h = 0; h < 3; ++h)
      for (int note : chord.voice)
        add_wrapped(song.keys, song.at(bar, hits[h][0]),
                    song.note(1, note, hits[h][1], [&] { return keys_note(midi_hz(note), song.seconds(hits[h][1]), sr); }), level[h]);
    // Bass: root, a passing fifth, root, octave pickup.
    const int line[4][3] = {{0, 6, 0}, {6, 2, 7}, {8, 6, 0}, {14, 2, 12}};
    for (const auto& b : line) {
      const int pitch = chord.root + 12 + b[2];
      add_wrapped(song.bass, song.at(bar, b[0]),
                  song.note(2, pitch, b[1], [&] { return soft_bass(midi_hz(pitch), song.seconds(b[1]) * 0.9, sr); }), 0.33);
    }
    if (bar >= 8)
      for (int note : chord.voice)
        add_wrapped(song.pad, song.at(bar, 0),
                    song.note(3, note - 12, 16, [&] { return string_pad(midi_hz(note - 12), song.seconds(16), 0.5, 1100, sr); }), 0.08);
  }

  // The same dotted eighth as in the run track, but half a second long at this tempo.
  echo_circular(song.lead, song.step_len * 3, 0.4, 0.3);
  Samples mix(song.n, 0.0f), send(song.n, 0.0f);
  for (size_t i = 0; i < song.n; ++i) {
    mix[i] = static_cast<float>(song.drums[i] + song.bass[i] + song.keys[i] + song.lead[i] + song.pad[i]);
    send[i] = static_cast<float>(0.3 * song.drums[i] + 0.6 * song.keys[i] + 0.7 * song.lead[i] + 0.7 * song.pad[i]);
  }
  return finish_track(std::move(mix), send, 0.85, 0.4, 0.4f, -14.0, sr);
}

// Both entries carry -1 and true where the interface sounds have 0 or 1 and false; true goes with
// the tracks finished as loops.
assetgen::Registrar reg([] {
  auto& s = assetgen::sounds();
  s.push_back({"48", -1, true, run_music});
  s.push_back({"49", -1, true, menu_music});
});

}  // namespace
