#pragma once

#include <QString>

// Where the build found the repository and put its console tools. The paths live in one file the build
// generates (sourcepaths/SourcePaths.cpp in the build folder), not in macros on each test's command line:
// the tests then compile to the same text in every clone of the repository, and the compiler cache serves
// a second clone (a CI run, a work tree) what a first one compiled.
namespace sourcepaths {

// The repository's top folder (reports/, schema/).
QString sourceFolder();
// The console tools, as built.
QString userTool();
QString requestsTool();

} // namespace sourcepaths
