#pragma once
// Progress while a report is prepared. The program installs a factory that shows a progress dialog
// once a preparation has taken longer than a tenth of a second, with a Cancel button; without one (tests,
// the benchmark) preparation runs unwatched. A watch's check() is called between rows: false means
// cancel.

#include "platform/report/Sources.h"

#include <QString>
#include <functional>
#include <memory>

namespace report {

class ProgressWatch {
public:
    virtual ~ProgressWatch() = default;
    virtual bool check() = 0; // false: the clerk cancelled
    // Whether runAside runs the work on a thread of its own (the work then opens a connection of its
    // own); false: runAside runs it here, checked by check().
    virtual bool runsAside() const { return false; }
    // Runs work with the check it is to call between rows and returns once it has ended; what it
    // throws (Cancelled among it) reaches the caller.
    virtual void runAside(const std::function<void(const ProgressCheck&)>& work) { work([this] { return check(); }); }
};

using ProgressFactory = std::function<std::unique_ptr<ProgressWatch>(const QString& caption)>;
void setProgressFactory(ProgressFactory factory);
// A watch from the installed factory; nullptr without one.
std::unique_ptr<ProgressWatch> startProgress(const QString& caption);
// The check a source receives for that watch (always true for nullptr).
ProgressCheck checkOf(ProgressWatch* watch);

// The check of the preparation under way on this thread, for the readers that walk many rows without
// being handed one (the census readers): the preparation makes its check the current one for its life.
class ProgressScope {
public:
    explicit ProgressScope(ProgressCheck check);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ProgressCheck m_previous;
};
// Throws Cancelled when the current check answers false; nothing outside a preparation. Called every
// few hundred rows, it lets the window repaint and take a Cancel while a long read is walked.
void checkProgress();

} // namespace report
