/*
 * Hands app::run the arguments as UTF-8 in a null-terminated argv whose pointers reach into args,
 * which outlives the call.
 */
#include "app/app.h"
#include "platform/os.h"

#include <vector>

int main(int argc, char** argv) {
  platform::setup_standard_streams();
  std::vector<std::string> args = platform::utf8_arguments(argc, argv);
  std::vector<char*> pointers;
  for (auto& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  return app::run(static_cast<int>(args.size()), pointers.data());
}
