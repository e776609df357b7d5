#pragma once
// Stopwatches in milliseconds. They read a monotonic clock, so a step of the
// wall clock never gives negative or huge durations; tests may replace the clock.

#include <cstdint>

namespace TkCore
{

using ChronoClock = int64_t (*)();

// The clock of every Chrono and PerfMeasure; null restores the monotonic clock.
void setChronoClock(ChronoClock clock);
int64_t chronoNowMsecs();

class Chrono
{
public:
    Chrono() = default;
    virtual ~Chrono() = default;

    void reset();
    void start();
    void stop();
    int64_t elapsed() const;
    bool isRunning() const { return m_running; }

private:
    int64_t m_accumulated = 0;
    int64_t m_startTime = 0;
    bool m_running = false;
};

// Runs a Chrono for the lifetime of a scope.
class ChronoUpdater
{
public:
    explicit ChronoUpdater(Chrono &chrono) : m_chrono(chrono) { m_chrono.start(); }
    ChronoUpdater(const ChronoUpdater &) = delete;
    ChronoUpdater &operator=(const ChronoUpdater &) = delete;
    virtual ~ChronoUpdater() { m_chrono.stop(); }

private:
    Chrono &m_chrono;
};

// A fixed number of labelled steps timed from a start. Labels are not copied:
// the caller keeps them alive.
class PerfMeasure
{
public:
    explicit PerfMeasure(int capacity);
    PerfMeasure(const PerfMeasure &) = delete;
    PerfMeasure &operator=(const PerfMeasure &) = delete;
    virtual ~PerfMeasure();

    void start();
    // False (and an error line) once every slot is used.
    bool step(const char *label);
    int64_t elapsed() const;
    void logSteps() const;

    int capacity() const { return m_capacity; }
    int lastStep() const { return m_lastStep; }
    int64_t stepTime(int index) const;
    const char *stepLabel(int index) const;

private:
    int32_t m_capacity;
    int64_t m_startTime = 0;
    int64_t *m_stepTimes;
    const char **m_stepLabels;
    int32_t m_lastStep = -1;
};

} // namespace TkCore
