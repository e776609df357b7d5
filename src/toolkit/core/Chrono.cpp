/*
 * Measures durations as differences between readings of one replaceable clock. Chrono adds up the
 * spans between start and stop, while PerfMeasure stores the time since its start in a fixed array
 * of slots. The clock is shared by all of them, so replacing it in the middle of a measurement
 * mixes two time bases.
 */
#include "toolkit/core/Chrono.h"

#include "toolkit/core/DateTime.h"
#include "toolkit/core/Log.h"

#include <atomic>

namespace TkCore
{

namespace
{
std::atomic<ChronoClock> g_clock{nullptr};
}

void setChronoClock(ChronoClock clock)
{
    g_clock.store(clock);
}

int64_t chronoNowMsecs()
{
    // Loaded once, so the pointer tested is the pointer called even if another thread replaces it.
    ChronoClock clock = g_clock.load(std::memory_order_relaxed);
    return clock ? clock() : monotonicMsecs();
}

void Chrono::reset()
{
    m_accumulated = 0;
    m_startTime = 0;
    m_running = false;
}

void Chrono::start()
{
    // A second start keeps the first start time, so the running span is not shortened.
    if (m_running) {
        logError("[Chrono] start called when already started");
        return;
    }
    m_startTime = chronoNowMsecs();
    m_running = true;
}

void Chrono::stop()
{
    if (!m_running) {
        logError("[Chrono] stop called when not started");
        return;
    }
    // Spans add up: 100 to 150 and then 200 to 230 give 80.
    m_accumulated += chronoNowMsecs() - m_startTime;
    m_startTime = 0;
    m_running = false;
}

int64_t Chrono::elapsed() const
{
    return m_running ? m_accumulated + (chronoNowMsecs() - m_startTime) : m_accumulated;
}

PerfMeasure::PerfMeasure(int capacity) : m_capacity(capacity > 0 ? capacity : 0)
{
    // The zeroing matters: logSteps passes over unused slots by their null label and time 0.
    m_stepTimes = new int64_t[size_t(m_capacity)]();
    m_stepLabels = new const char *[size_t(m_capacity)]();
}

PerfMeasure::~PerfMeasure()
{
    delete[] m_stepTimes;
    delete[] m_stepLabels;
}

void PerfMeasure::start()
{
    m_startTime = chronoNowMsecs();
}

bool PerfMeasure::step(const char *label)
{
    // m_lastStep begins at -1, so capacity 3 takes indexes 0 to 2; a refused step changes nothing.
    if (m_lastStep + 1 >= m_capacity) {
        logError("[Performance] step %s refused: all %d slots are used", label ? label : "(null)", m_capacity);
        return false;
    }
    ++m_lastStep;
    m_stepTimes[m_lastStep] = chronoNowMsecs() - m_startTime;
    m_stepLabels[m_lastStep] = label;
    return true;
}

int64_t PerfMeasure::elapsed() const
{
    return chronoNowMsecs() - m_startTime;
}

int64_t PerfMeasure::stepTime(int index) const
{
    return (index >= 0 && index < m_capacity) ? m_stepTimes[index] : 0;
}

const char *PerfMeasure::stepLabel(int index) const
{
    return (index >= 0 && index < m_capacity) ? m_stepLabels[index] : nullptr;
}

void PerfMeasure::logSteps() const
{
    for (int i = 0; i < m_capacity; ++i) {
        const int64_t t = m_stepTimes[i];
        // Times of 5 and 12 ms are logged as +5 and +7.
        const int64_t delta = i == 0 ? t : t - m_stepTimes[i - 1];
        // Written as unsigned 32-bit values.
        const unsigned long tv = static_cast<uint32_t>(t);
        const unsigned long dv = static_cast<uint32_t>(delta);
        if (m_stepLabels[i])
            logDebug("[Performance] %s: %lu ms (+%lu ms)", m_stepLabels[i], tv, dv);
        else if (t != 0)
            logDebug("[Performance] %d: %lu ms (+%lu ms)", i, tv, dv);
    }
}

} // namespace TkCore
