// The headless session the benchmarks and trials play in: seeded, fixed locale and date, the
// build's own data.
#pragma once

#include "app/options.h"

#include <cstdint>

namespace bench {

inline app::Options headless_run_options(uint64_t seed) {
  app::Options o;
  o.headless = true;
  o.seed = seed;
  o.locale = "en_US";
  o.date = "2026-12-23";
  o.data_dir = VELQUORA_DATA_DIR;
  return o;
}

}  // namespace bench
