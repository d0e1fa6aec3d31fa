#include "widgets/page_ids.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace game {

namespace {
std::map<int, page_maker>& registry() {
  static std::map<int, page_maker> pages;
  return pages;
}
}  // namespace

// Registration runs before main(): a second page under one id would silently replace the first.
void register_page(int id, page_maker make) {
  if (id == page_in_run) {
    std::fprintf(stderr, "velquora: page id 0 stands for a run's screens and names no page\n");
    std::abort();
  }
  if (!registry().emplace(id, make).second) {
    std::fprintf(stderr, "velquora: two pages are registered under page id %d\n", id);
    std::abort();
  }
}

page_maker page_maker_of(int id) {
  auto it = registry().find(id);
  return it == registry().end() ? nullptr : it->second;
}

std::vector<int> registered_pages() {
  std::vector<int> ids;
  for (const auto& [id, make] : registry()) ids.push_back(id);
  return ids;
}

}  // namespace game
