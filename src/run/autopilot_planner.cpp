#include "run/autopilot_planner.h"

#include "state/run_frame.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

namespace {

constexpr int step_frames = plan_step_frames;
constexpr int horizon_steps = plan_horizon_frames / plan_step_frames;
constexpr double row_spacing = 4.5;  // about this far apart, positions across the road band
constexpr int max_reach_rows = 15;
constexpr double crash_cost = 1e6, move_cost = 1;
// Masks reach the sprites' edges; keep a few pixels clear besides, and rather more where it
// costs nothing, so the car gets out of the way early instead of at the last moment.
constexpr double slack = -4, comfort = -24, discomfort_cost = 50;
constexpr double edge_step_cost = 5, edge_end_cost = 3000, threat_cost = 40;
constexpr double pickup_reward = 1500;
// Turning back costs something, so two nearly equal ways out do not make the car waver between them.
constexpr double turn_back_cost = 20000;

double obstacle_y(const road_obstacle& o, double t) { return std::clamp(o.y + o.vy * t, o.y_min, o.y_max); }

// The car's possible places across the road, spaced so that a step's full reach is a whole
// number of rows.
struct grid {
  int rows = 1, reach_rows = 1;
  double row_h = 1, base = 0;

  grid(const plan_car& car) {
    const double lo = road_top + car.half_h, hi = road_bottom - car.half_h;
    const double reach = std::max(car.max_speed, 0.1) * step_frames;
    reach_rows = std::clamp(static_cast<int>(std::ceil(reach / row_spacing - 1e-9)), 1, max_reach_rows);
    row_h = reach / reach_rows;
    rows = std::max(1, static_cast<int>(std::floor((hi - lo) / row_h + 1e-9)) + 1);
    base = lo + ((hi - lo) - (rows - 1) * row_h) / 2;
  }
  double y(int r) const { return base + row_h * r; }
  int cell(int s, int r) const { return s * rows + r; }
  int size() const { return horizon_steps * rows; }
  // The rows whose centre lies strictly between a and b.
  bool between(double a, double b, int& first, int& last) const {
    first = std::max(0, static_cast<int>(std::floor((a - base) / row_h)) + 1);
    last = std::min(rows - 1, static_cast<int>(std::ceil((b - base) / row_h)) - 1);
    return first <= last;
  }
};

// Costs of being at each row during each step, and where a vehicle would be touched. Obstacles
// are first added as runs of rows (differences along a step), then summed up.
struct costs {
  std::vector<double> cost, add;

  // Ready for a new plan; the memory stays from one plan to the next. sum_up writes every cell
  // of cost before anything adds to it, and leaves add and marks all zero.
  void reset(const grid& g) {
    cost.resize(g.size());
    taken.assign(g.rows, 0);
    if (add.size() != static_cast<size_t>(g.size() + horizon_steps)) {
      add.assign(g.size() + horizon_steps, 0);
      words = (g.rows + 1 + 63) / 64;
      marks.assign(static_cast<size_t>(horizon_steps) * words, 0);
    }
  }

  void add_run(const grid& g, int s, int first, int last, double value, bool hard) {
    const int at = s * (g.rows + 1);
    add[at + first] += value;
    add[at + last + 1] -= value;
    if (hard)
      for (int r = first; r <= last; ++r) taken[r] |= uint64_t{1} << s;
    mark(s, first);
    mark(s, last + 1);
  }

  // Whether a vehicle is touched at row r in step s.
  bool crash(int s, int r) const { return (taken[r] >> s) & 1; }
  // Whether no vehicle is touched at row r in steps from..to.
  bool clear(int r, int from, int to) const {
    if (from > to) return true;
    const uint64_t span = ((uint64_t{2} << to) - 1) & ~((uint64_t{1} << from) - 1);
    return (taken[r] & span) == 0;
  }

  // The outer lanes have one way out: a small cost for every step spent there, added as the
  // runs are summed. Only the places a run starts or ends at change the sums; between them
  // each row gets the same sum (adding the zeros in between changes no value: no sum is -0).
  void sum_up(const grid& g) {
    edge.resize(g.rows);
    for (int r = 0; r < g.rows; ++r)
      edge[r] = edge_step_cost * std::clamp((std::fabs(g.y(r) - 362) - 60) / 120, 0.0, 1.0);
    for (int s = 0; s < horizon_steps; ++s) {
      double run = 0;
      const int at = s * (g.rows + 1);
      double* cost_row = &cost[g.cell(s, 0)];
      int r = 0;
      auto fill_to = [&](int end) {
        // As the zeroed cell plus the run were: the same value, the sign of a zero included.
        const double summed = 0.0 + run;
        for (; r < end; ++r) cost_row[r] = summed + edge[r];
      };
      for (int w = 0; w < words; ++w) {
        uint64_t bits = marks[s * words + w];
        marks[s * words + w] = 0;
        while (bits) {
          const int p = w * 64 + std::countr_zero(bits);
          bits &= bits - 1;
          fill_to(p);
          run += add[at + p];
          add[at + p] = 0;
        }
      }
      fill_to(g.rows);
    }
  }

 private:
  std::vector<double> edge;
  // taken[r]: a bit for each step in which a vehicle is touched at row r.
  static_assert(horizon_steps <= 64);
  std::vector<uint64_t> taken;
  std::vector<uint64_t> marks;  // per step, a bit for each place a run starts or ends at
  int words = 1;

  void mark(int s, int p) { marks[s * words + p / 64] |= uint64_t{1} << (p % 64); }
};

// Touching a vehicle costs more the sooner it happens; a puddle's spin or slide is nearly as bad
// (the car is out of hand). Close by costs a little, and so does lingering in the path of what
// is still ahead. Each cost goes to `sink` as a run of rows in one step.
template <class Sink>
void obstacle_runs(const grid& g, const plan_car& car, const road_obstacle& o, Sink&& sink) {
  // A pickup pays once, spread over the steps its centre passes under the car.
  const double pay = o.pickup ? pickup_reward * std::fabs(o.vx) * step_frames / (2 * car.half_w) : 0;
  bool banded = false, in_hit = false, in_near = false;
  double band_top = 0, band_bottom = 0;
  int band_hit_first = 0, band_hit_last = 0, band_first = 0, band_last = 0;
  for (int s = 0; s < horizon_steps; ++s) {
    const double t0 = s * step_frames, t1 = t0 + step_frames;
    if (t1 <= o.appears_in) continue;
    const double x0 = o.x + o.vx * t0, x1 = o.x + o.vx * t1;
    const double left = std::min(x0, x1) - o.half_w, right = std::max(x0, x1) + o.half_w;
    if (right < car.x - car.half_w + slack) break;  // passed, and it never comes back
    const double y0 = obstacle_y(o, t0), y1 = obstacle_y(o, t1);
    const double top = std::min(y0, y1) - o.half_h, bottom = std::max(y0, y1) + o.half_h;
    const bool touching = left <= car.x + car.half_w - slack;
    int first, last;
    if (o.pickup) {
      if (touching && right <= car.x + car.half_w && g.between(o.y - car.half_h + 8, o.y + car.half_h - 8, first, last))
        sink(s, first, last, -pay, false);
      continue;
    }
    // The rows it covers change only while it moves across the road.
    if (!banded || top != band_top || bottom != band_bottom) {
      banded = true;
      band_top = top;
      band_bottom = bottom;
      in_hit = g.between(top - car.half_h + slack, bottom + car.half_h - slack, band_hit_first, band_hit_last);
      in_near = g.between(top - car.half_h + comfort, bottom + car.half_h - comfort, band_first, band_last);
    }
    int hit_first = g.rows, hit_last = g.rows - 1;
    if (touching && in_hit) {
      hit_first = band_hit_first;
      hit_last = band_hit_last;
      sink(s, hit_first, hit_last, crash_cost * (horizon_steps - s + 4) * o.share, !o.harmless);
    }
    const double ahead = std::max(0.0, left - (car.x + car.half_w));
    const double near =
        touching ? discomfort_cost * o.share : threat_cost * o.share * std::clamp(1 - ahead / 1500, 0.2, 1.0);
    if (!in_near) continue;
    first = band_first;
    last = band_last;
    if (hit_first > hit_last) {
      sink(s, first, last, near, false);
      continue;
    }
    if (first < hit_first) sink(s, first, hit_first - 1, near, false);
    if (hit_last < last) sink(s, hit_last + 1, last, near, false);
  }
}

void add_obstacles(const grid& g, const plan_car& car, const std::vector<road_obstacle>& obstacles, costs& c) {
  for (const road_obstacle& o : obstacles)
    obstacle_runs(g, car, o, [&](int s, int first, int last, double value, bool hard) {
      c.add_run(g, s, first, last, value, hard);
    });
}

// Where a newcomer may appear, the car must be able to leave its lane, up or down, by a path
// clear of known vehicles, before the newcomer reaches it.
void add_escapes(const grid& g, const plan_car& car, const std::vector<upcoming_spawn>& spawns, double view_width,
                 costs& c) {
  const double contact_x = car.x + car.half_w - slack, reach = g.reach_rows * g.row_h;
  for (const upcoming_spawn& u : spawns) {
    if (u.vx >= 0 || u.due < 0) continue;  // gone by, or already on the road
    const int s0 = std::min(horizon_steps - 1, u.due / step_frames);
    const double frames_to_contact = (view_width + u.lead - u.half_w - contact_x) / -u.vx;
    const int steps = std::max(0, static_cast<int>(std::floor(frames_to_contact / step_frames)));
    const int level = std::min(s0 + steps, horizon_steps - 1);  // where the newcomer reaches the car
    const double hit = crash_cost * (horizon_steps - std::min(s0 + steps, horizon_steps) + 4);
    const double band = u.half_h + car.half_h - slack;
    for (int l = 0; l < 4; ++l) {
      int first, last;
      if (u.lane_chance[l] <= 0 || !g.between(lanes[l] - band, lanes[l] + band, first, last)) continue;
      // Where no vehicle is touched on any row a way out could pass until the newcomer is level,
      // every way out drives straight, and whether it gets out is a count of moves.
      bool open = true;
      for (int q = std::max(0, first - g.reach_rows); open && q <= std::min(g.rows - 1, last + g.reach_rows); ++q)
        open = c.clear(q, s0 + 1, level);
      for (int r = first; r <= last; ++r) {
        // No path of the car reaches this row by then.
        if (std::fabs(g.y(r) - car.y) > reach * (s0 + 1) + g.row_h) continue;
        bool escapes = false;
        if (open) {
          escapes = (first > 0 && (r - first) / g.reach_rows + 1 <= steps) ||
                    (last < g.rows - 1 && (last - r) / g.reach_rows + 1 <= steps);
          if (!escapes) c.cost[g.cell(s0, r)] += u.lane_chance[l] * hit;
          continue;
        }
        // Drive out as fast as the way allows, waiting where the next row is taken, then stay
        // out until the newcomer is level.
        // Either way out will do: the nearer one, likelier and shorter to follow, is tried first.
        const int nearer = r - first <= last - r ? -1 : 1;
        for (int dir : {nearer, -nearer}) {
          const int end_row = dir < 0 ? 0 : g.rows - 1;
          int q = r;
          for (int j = 1; j <= steps; ++j) {
            const int at = s0 + j;
            const int want = std::clamp(q + dir * g.reach_rows, 0, g.rows - 1);
            // Nothing is known beyond the horizon.
            if (at >= horizon_steps || !c.crash(at, want)) q = want;
            else if (c.crash(at, q)) break;  // caught while waiting
            if (q < first || q > last) {
              escapes = at >= horizon_steps || c.clear(q, at, level);
              break;
            }
            if (q == end_row) break;  // the road ends inside the lane's reach
          }
          if (escapes) break;
        }
        if (!escapes) c.cost[g.cell(s0, r)] += u.lane_chance[l] * hit;
      }
    }
  }
}

// A run of rows costed in one step, for costs that hold in one branch of the future only.
struct cost_run {
  int s, first, last;
  double value;
  bool hard;
};

// The value of standing on each row at the horizon: near a lane, and not at the road's edges.
void horizon_values(const grid& g, std::vector<double>& best) {
  best.resize(g.rows);
  for (int r = 0; r < g.rows; ++r) {
    double to_lane = 1e9;
    for (double lane : lanes) to_lane = std::min(to_lane, std::fabs(g.y(r) - lane));
    best[r] = 2 * to_lane + edge_end_cost * std::clamp((std::fabs(g.y(r) - 362) - 60) / 120, 0.0, 1.0);
  }
}

// What a move of d rows after step s costs. A move put off costs more, so a needed one is made
// now rather than left to the last step.
double move_after(int s, int d) { return move_cost * (1 + 0.1 * s) * d; }

// One step of the programme: each row's cheapest future is the best of staying or moving up to
// `reach` rows (`m[d]` the price of d rows), plus the row's own cost. The same candidates are
// compared in the same order as row by row; a fixed reach lets the compiler unroll the moves.
template <int Reach>
void relax(const double* b, const double* cost, const double* m, int rows, int reach, int from, int to, double* out) {
  const int moves = Reach > 0 ? Reach : reach;
  auto near_edge = [&](int r) {
    double x = b[r];
    for (int d = 1; d <= moves; ++d) {
      if (r - d >= 0) x = std::min(x, b[r - d] + m[d]);
      if (r + d < rows) x = std::min(x, b[r + d] + m[d]);
    }
    out[r] = x + cost[r];
  };
  // Rows from..to; those a whole reach from both edges need no bounds checks.
  const int lo = std::clamp(moves, from, to + 1), hi = std::clamp(rows - moves, lo, to + 1);
  for (int r = from; r < lo; ++r) near_edge(r);
  for (int r = lo; r < hi; ++r) {
    double x = b[r];
    for (int d = 1; d <= moves; ++d) {
      x = std::min(x, b[r - d] + m[d]);
      x = std::min(x, b[r + d] + m[d]);
    }
    out[r] = x + cost[r];
  }
  for (int r = hi; r <= to; ++r) near_edge(r);
}

// The rows a path of the car can be on at each step: within a reach per step of the rows its
// first step may take. Values elsewhere are never read, so they are not worked out.
struct cone {
  int first = 0, last = 0, reach = 1, rows = 1;
  int from(int s) const { return std::max(0, first - reach * (s - 1)); }
  int to(int s) const { return std::min(rows - 1, last + reach * (s - 1)); }
};

// Steps hi down to lo (lo >= 1) of the dynamic programme: `best` holds the cheapest future from
// each row after step hi on entry (its own cost included), from each row at step lo on return;
// every step's values are kept in `value` for following the path afterwards. `extra` (sorted by
// step) adds its costs to the shared ones.
void backward(const grid& g, const costs& c, const cone& paths, const std::vector<cost_run>* extra, int hi, int lo,
              std::vector<double>& best, double* value) {
  if (hi < lo) return;
  const int rows = g.rows, reach = g.reach_rows;
  static std::vector<double> here;
  here.resize(rows);
  double m[max_reach_rows + 1];
  int k = extra ? static_cast<int>(extra->size()) - 1 : -1;
  const double* b = best.data();
  for (int s = hi; s >= lo; --s) {
    const double* cost = &c.cost[g.cell(s, 0)];
    const int from = paths.from(s), to = paths.to(s);
    while (k >= 0 && (*extra)[k].s > s) --k;
    if (k >= 0 && (*extra)[k].s == s) {
      std::copy(cost + from, cost + to + 1, here.begin() + from);
      for (; k >= 0 && (*extra)[k].s == s; --k)
        for (int r = std::max(from, (*extra)[k].first); r <= std::min(to, (*extra)[k].last); ++r)
          here[r] += (*extra)[k].value;
      cost = here.data();
    }
    for (int d = 1; d <= reach; ++d) m[d] = move_after(s, d);
    double* v = value + g.cell(s, 0);
    switch (reach) {
      case 1: relax<1>(b, cost, m, rows, reach, from, to, v); break;
      case 2: relax<2>(b, cost, m, rows, reach, from, to, v); break;
      case 3: relax<3>(b, cost, m, rows, reach, from, to, v); break;
      case 4: relax<4>(b, cost, m, rows, reach, from, to, v); break;
      default: relax<0>(b, cost, m, rows, reach, from, to, v); break;
    }
    b = v;
  }
  std::copy(b, b + rows, best.begin());
}

// The row to be at after step s, from row r, given the values of step s + 1.
int follow(const grid& g, const double* after, int s, int r) {
  double b = after[r];
  int choice = r;
  for (int d = 1; d <= g.reach_rows; ++d) {
    const double m = move_after(s, d);
    if (r - d >= 0 && after[r - d] + m < b) {
      b = after[r - d] + m;
      choice = r - d;
    }
    if (r + d < g.rows && after[r + d] + m < b) {
      b = after[r + d] + m;
      choice = r + d;
    }
  }
  return choice;
}

// Whether a branch's own costs (sorted by step) hold a vehicle at row r in step s; `from` is
// where the runs of step s or later begin, and moves on with s.
bool hard_at(const std::vector<cost_run>& runs, int s, int r, size_t& from) {
  while (from < runs.size() && runs[from].s < s) ++from;
  for (size_t k = from; k < runs.size() && runs[k].s == s; ++k)
    if (runs[k].hard && runs[k].first <= r && r <= runs[k].last) return true;
  return false;
}

}  // namespace

road_obstacle still_at(double x, double y, double half_w, double half_h) {
  road_obstacle o;
  o.x = x;
  o.y = o.y_min = o.y_max = y;
  o.half_w = half_w;
  o.half_h = half_h;
  return o;
}

autopilot_plan plan_path(const plan_car& car, const std::vector<road_obstacle>& obstacles,
                         const std::vector<upcoming_spawn>& spawns, double view_width) {
  const grid g(car);
  // Planning runs every frame: its tables are kept rather than allocated and freed each time.
  static costs known;
  static std::vector<double> value, branch_value[4], shared_value, own, end, passed, lane_best;
  static std::vector<upcoming_spawn> seen, later;
  static std::vector<road_obstacle> maybe;
  static std::vector<cost_run> branch_runs[4];
  known.reset(g);
  add_obstacles(g, car, obstacles, known);
  // The next newcomer is planned for lane by lane: once it is on the road its lane is known and
  // the car answers it. Those after it are in the way of whatever lane they may take, as likely
  // as that, and must leave the car a way out.
  int next = -1;
  for (int i = 0; i < static_cast<int>(spawns.size()); ++i)
    if (spawns[i].vx < 0 && spawns[i].due >= 0 && spawns[i].due < plan_horizon_frames &&
        (next < 0 || spawns[i].due < spawns[next].due))
      next = i;
  auto newcomer = [&](const upcoming_spawn& u, int l) {
    road_obstacle o = still_at(view_width + u.lead - u.vx * u.due, lanes[l], u.half_w, u.half_h);
    o.vx = u.vx;
    o.appears_in = u.due;
    return o;
  };
  // The one after it never takes the lane the next one takes, so it is likelier in the lane the
  // next one cannot take.
  int second = -1;
  for (int i = 0; i < static_cast<int>(spawns.size()); ++i)
    if (next >= 0 && i != next && spawns[i].vx < 0 && spawns[i].due >= spawns[next].due &&
        (second < 0 || spawns[i].due < spawns[second].due))
      second = i;
  seen.assign(spawns.begin(), spawns.end());
  if (second >= 0) {
    int ruled_out = -1;
    for (int l = 0; l < 4; ++l)
      if (spawns[next].lane_chance[l] <= 0) ruled_out = l;
    if (ruled_out >= 0)
      for (int l = 0; l < 4; ++l) seen[second].lane_chance[l] = l == ruled_out ? 1.0 / 3 : 2.0 / 9;
  }
  maybe.clear();
  later.clear();
  for (int i = 0; i < static_cast<int>(seen.size()); ++i) {
    if (i == next) {
      // Its lanes cannot tell a trap that closes beyond the horizon: that takes a way out.
      const upcoming_spawn& u = seen[i];
      const double contact = u.due + (view_width + u.lead - u.half_w - (car.x + car.half_w - slack)) / -u.vx;
      if (contact >= plan_horizon_frames) later.push_back(u);
      continue;
    }
    later.push_back(seen[i]);
    for (int l = 0; l < 4; ++l)
      if (seen[i].lane_chance[l] > 0 && seen[i].due >= 0) {
        road_obstacle o = newcomer(seen[i], l);
        o.harmless = true;
        o.share = seen[i].lane_chance[l];
        maybe.push_back(o);
      }
  }
  add_obstacles(g, car, maybe, known);
  known.sum_up(g);
  add_escapes(g, car, later, view_width, known);

  // The first step starts from the car's own place, which lies between rows.
  const double lo = g.y(0), hi = g.y(g.rows - 1);
  const double here = std::clamp(car.y, lo, hi), reach = g.reach_rows * g.row_h;
  int row = std::clamp(static_cast<int>(std::lround((here - g.base) / g.row_h)), 0, g.rows - 1);
  cone paths{row, row, g.reach_rows, g.rows};
  for (int r = 0; r < g.rows; ++r)
    if (std::fabs(g.y(r) - here) <= reach + 1e-9) {
      paths.first = std::min(paths.first, r);
      paths.last = std::max(paths.last, r);
    }

  value.resize(g.size());
  horizon_values(g, own);
  int split = horizon_steps;  // the step from which the future is branched
  int shared_from = horizon_steps;  // the step from which the branches agree again
  for (std::vector<cost_run>& runs : branch_runs) runs.clear();
  double chance[4] = {0, 0, 0, 0};
  if (next >= 0) {
    const upcoming_spawn& u = spawns[next];
    split = std::clamp(u.due / step_frames, 1, horizon_steps - 1);
    end = own;
    std::fill(own.begin(), own.end(), 0);
    int last_own = split - 1;  // the last step any lane's newcomer adds costs to
    for (int l = 0; l < 4; ++l) {
      chance[l] = u.lane_chance[l];
      if (chance[l] <= 0) continue;
      obstacle_runs(g, car, newcomer(u, l), [&](int s, int first, int last, double value, bool hard) {
        branch_runs[l].push_back({s, first, last, value, hard});
      });
      if (!branch_runs[l].empty()) last_own = std::max(last_own, branch_runs[l].back().s);
    }
    // Once the newcomer has passed, every lane's future is the same: those steps are planned once.
    shared_from = std::min(last_own + 1, horizon_steps);
    shared_value.resize(g.size());
    passed = end;
    backward(g, known, paths, nullptr, horizon_steps - 1, shared_from, passed, shared_value.data());
    for (int l = 0; l < 4; ++l) {
      if (chance[l] <= 0) continue;
      branch_value[l].resize(g.size());
      lane_best = passed;
      backward(g, known, paths, &branch_runs[l], shared_from - 1, split, lane_best, branch_value[l].data());
      for (int r = 0; r < g.rows; ++r) own[r] += chance[l] * lane_best[r];
    }
    std::copy(own.begin(), own.end(), value.begin() + g.cell(split, 0));
    backward(g, known, paths, nullptr, split - 1, 1, own, value.data());
  } else {
    backward(g, known, paths, nullptr, horizon_steps - 1, 1, own, value.data());
  }
  for (int r = 0; r < g.rows; ++r) own[r] += known.cost[g.cell(0, r)];

  autopilot_plan plan;
  plan.target_y = here;
  double best_cost = std::numeric_limits<double>::max();
  for (int r = 0; r < g.rows; ++r) {
    if (std::fabs(g.y(r) - here) > reach + 1e-9) continue;
    const double dy = g.y(r) - here;
    const bool back = (car.heading < 0 && dy > 1e-9) || (car.heading > 0 && dy < -1e-9);
    const double v = own[r] + move_cost * std::fabs(dy) / g.row_h + (back ? turn_back_cost : 0);
    if (v < best_cost) {
      best_cost = v;
      plan.target_y = g.y(r);
      row = r;
    }
  }
  // How long the planned path stays clear of vehicles: up to the newcomer, then in the worst of
  // the lanes it may take.
  plan.frames_safe = horizon_steps * step_frames;
  // The car keeps its first row through step 1, then follows the cheapest futures.
  for (int s = 0; s < split; ++s) {
    if (known.crash(s, row)) {
      plan.frames_safe = s * step_frames;
      return plan;
    }
    if (s >= 1 && s + 1 < horizon_steps) row = follow(g, &value[g.cell(s + 1, 0)], s, row);
  }
  for (int l = 0; l < 4; ++l) {
    if (chance[l] <= 0) continue;
    int at = row;
    size_t from = 0;
    for (int s = split; s < horizon_steps && s * step_frames < plan.frames_safe; ++s) {
      if (known.crash(s, at) || hard_at(branch_runs[l], s, at, from)) {
        plan.frames_safe = s * step_frames;
        break;
      }
      if (s + 1 < horizon_steps)
        at = follow(g, &(s + 1 < shared_from ? branch_value[l] : shared_value)[g.cell(s + 1, 0)], s, at);
    }
  }
  return plan;
}

}  // namespace game
