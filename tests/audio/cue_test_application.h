// The one application object that the cue tests' Qt objects need.
#pragma once

#include <QCoreApplication>

namespace pokorin::testing {

inline QCoreApplication& CueTestApplication() {
  static int argc = 1;
  static char name[] = "audio_tests";
  static char* argv[] = {name, nullptr};
  static auto* application = new QCoreApplication(argc, argv);
  return *application;
}

}  // namespace pokorin::testing
