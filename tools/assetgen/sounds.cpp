/*
 * Owns the catalogue, built on first call so static registrars can use it.
 */
#include "sounds.h"

namespace assetgen {

std::vector<SoundDef>& sounds() {
  static std::vector<SoundDef> all;
  return all;
}

}  // namespace assetgen
