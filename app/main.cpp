/*
 * Turns the command line into options and hands them to the window or the headless run, whose
 * status becomes the program's. Bad options or a play file error end it with 2 before either
 * starts.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/HeadlessRun.h"
#include "app/RunSetup.h"
#include "app/WindowRun.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "glacette: " << parsed.error << "\n" << app::Usage();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::Usage();
    return 0;
  }
  if (std::string error = app::PlayFileError(parsed.options); !error.empty()) {
    std::cerr << "glacette: " << error << "\n";
    return 2;
  }
  if (!parsed.options.headless) return app::RunWindow(parsed.options);
  return app::RunHeadless(parsed.options);
}
