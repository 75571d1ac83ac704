#pragma once
// Shared helpers of the kernel tests: a Qt application object for the tests
// that need one, and a scratch directory.

#include <QCoreApplication>
#include <QTemporaryDir>

inline QCoreApplication* ensureQtApp() {
  static int argc = 1;
  static char name[] = "test_Compiler_Kernel";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  return QCoreApplication::instance();
}
