// Measures what Corvala and the plug-in cost and how fast the console's
// moves travel: the real Corvala binary with its MIDI loopback and temporary
// folders, the real plug-in in the project's test host, one run.
// Started by scripts/benchmark.sh; not part of the test suite.

#include <juce_events/juce_events.h>

#include "engine/CorvalaPipes.h"
#include "engine/host/ConfigFiles.h"
#include "engine/host/TestHost.h"
#include "support/AppFolders.h"
#include "support/ChildApp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if JUCE_LINUX
 #include <X11/Xlib.h>
static int ignoreXError (Display*, XErrorEvent*) { return 0; }
#endif

#ifndef CORVALA_BINARY
 #error "the benchmark needs the path of the Corvala binary"
#endif

namespace
{
using Message = testsupport::AppFolders::Message;

constexpr uint8_t interfaceCc = 0xb1;
constexpr uint8_t motorNoteOn = 0x98, motorNoteOff = 0x88;
constexpr int channels = 96;

// The interface's fader moves arrive as USB MIDI brings them: up to 16
// messages in one transfer (a 64-byte bulk packet of 4-byte events).
// CORVALA_BENCH_MESSAGES_PER_WRITE=1 writes every message alone, as a device
// sending each in a transfer of its own would.
const size_t messagesPerTransfer = [] {
    const auto* v = std::getenv ("CORVALA_BENCH_MESSAGES_PER_WRITE");
    const int n = v != nullptr ? std::atoi (v) : 0;
    return n > 0 ? (size_t) n : (size_t) 16;
}();

// The cadence alone, console to DAW: a console-data send every 31/3 ms, the
// plug-in's slots 15 and 29 of its 30 ms cycle and one message-thread tick.
constexpr double cadenceMeanMs = 13.2, cadenceP99Ms = 24.6;

double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

std::vector<Message> registerValue (int reg, int index, int value)
{
    return { { interfaceCc, 99, (uint8_t) reg }, { interfaceCc, 98, (uint8_t) index }, { interfaceCc, 6, (uint8_t) value } };
}
std::vector<Message> announce() { return { { interfaceCc, 99, 127 }, { interfaceCc, 6, 0 } }; }
std::vector<Message> mixOn() { return { { interfaceCc, 99, 32 }, { interfaceCc, 98, 10 }, { interfaceCc, 6, 0 }, { interfaceCc, 38, 1 } }; }
std::vector<Message> mode (int channel, int automationMode) { return registerValue (18, channel + 1, automationMode); }
std::vector<Message> touch (int channel, bool touched) { return registerValue (20, channel + 1, touched ? 1 : 0); }
void addPosition (std::vector<Message>& out, int channel, int p)
{
    out.push_back ({ 0x90, 1, (uint8_t) ((p >> 7) + 1) });
    out.push_back ({ 0x80, (uint8_t) (channel + 1), (uint8_t) (p & 0x7f) });
}

//==============================================================================
/** CPU time of every thread of a process, from /proc (nanoseconds from
    schedstat where the kernel has it, clock ticks from stat otherwise). */
struct ThreadSample
{
    std::string name;
    double cpuSeconds = 0.0;
};
using ProcessSample = std::map<int, ThreadSample>;

std::string readFirstLine (const std::string& path)
{
    std::ifstream in (path);
    std::string line;
    std::getline (in, line);
    return line;
}

ProcessSample sampleThreads (int pid)
{
    ProcessSample sample;
    const auto tickSeconds = 1.0 / (double) sysconf (_SC_CLK_TCK);
    const juce::File tasks ("/proc/" + juce::String (pid) + "/task");

    for (const auto& entry : juce::RangedDirectoryIterator (tasks, false, "*", juce::File::findDirectories))
    {
        const auto tid = entry.getFile().getFileName().getIntValue();
        const auto dir = entry.getFile().getFullPathName().toStdString();
        ThreadSample t;
        t.name = "\"" + readFirstLine (dir + "/comm") + "\"";
        // A thread that kept the process's name was not named by its maker:
        // where it waits tells what it is.
        if (tid != pid && t.name == "\"" + readFirstLine ("/proc/" + std::to_string (pid) + "/comm") + "\"")
        {
            // "0" while it runs: look again until it waits.
            auto wchan = readFirstLine (dir + "/wchan");
            for (int i = 0; i < 50 && wchan == "0"; ++i, juce::Thread::sleep (1))
                wchan = readFirstLine (dir + "/wchan");
            t.name = "unnamed, waiting in " + wchan;
        }

        const auto schedstat = readFirstLine (dir + "/schedstat");
        if (! schedstat.empty())
        {
            t.cpuSeconds = std::stod (schedstat.substr (0, schedstat.find (' '))) * 1.0e-9;
        }
        else
        {
            // Fields after the name in parentheses: utime is the 14th, stime the 15th.
            const auto stat = readFirstLine (dir + "/stat");
            std::istringstream rest (stat.substr (stat.rfind (')') + 2));
            std::string field;
            double utime = 0, stime = 0;
            for (int i = 3; i <= 15 && rest >> field; ++i)
            {
                if (i == 14) utime = std::stod (field);
                if (i == 15) stime = std::stod (field);
            }
            t.cpuSeconds = (utime + stime) * tickSeconds;
        }
        sample[tid] = t;
    }
    return sample;
}

/** % of one core per thread kind between two samples; the process's main
    thread is named apart, threads outside `only` (when given) are left out. */
struct CpuReport
{
    double total = 0.0;
    std::map<std::string, std::pair<double, int>> byKind;   // kind -> (% of a core, threads)
};

CpuReport cpuBetween (int pid, const ProcessSample& before, const ProcessSample& after, double seconds,
                      const std::string& mainName, const std::set<int>* exclude = nullptr, bool mainToo = true)
{
    CpuReport report;
    for (const auto& [tid, t] : after)
    {
        if (exclude != nullptr && exclude->count (tid) != 0 && ! (mainToo && tid == pid))
            continue;
        if (! mainToo && tid == pid)
            continue;
        const auto it = before.find (tid);
        const auto used = t.cpuSeconds - (it != before.end() ? it->second.cpuSeconds : 0.0);
        const auto percent = 100.0 * used / seconds;
        auto& kind = report.byKind[tid == pid ? mainName : t.name];
        kind.first += percent;
        kind.second += 1;
        report.total += percent;
    }
    return report;
}

void printCpu (const char* title, const CpuReport& r, double budget)
{
    std::printf ("  %-46s %6.2f %% of one core", title, r.total);
    if (budget > 0.0)
        std::printf ("   (budget <= %.0f %%: %s)", budget, r.total <= budget ? "holds" : "EXCEEDED");
    std::printf ("\n");
    std::vector<std::pair<std::string, std::pair<double, int>>> kinds (r.byKind.begin(), r.byKind.end());
    std::sort (kinds.begin(), kinds.end(), [] (auto& a, auto& b) { return a.second.first > b.second.first; });
    for (const auto& [kind, v] : kinds)
        std::printf ("      %-40s %6.2f %%  (%d thread%s)\n", kind.c_str(), v.first, v.second, v.second == 1 ? "" : "s");
}

//==============================================================================
struct LatencyFigures
{
    std::vector<double> ms;
    int lost = 0;
};

void printLatency (const char* title, LatencyFigures f, double floorMean, double floorP99)
{
    std::sort (f.ms.begin(), f.ms.end());
    const auto n = f.ms.size();
    std::printf ("  %s: %zu moves, %d lost\n", title, n + (size_t) f.lost, f.lost);
    if (n == 0)
        return;
    double sum = 0;
    for (auto v : f.ms) sum += v;
    const auto mean = sum / (double) n;
    auto pct = [&] (double q) { return f.ms[std::min (n - 1, (size_t) std::max (1.0, std::ceil (q * (double) n)) - 1)]; };
    std::printf ("      mean %6.2f ms   p50 %6.2f ms   p99 %6.2f ms   max %6.2f ms   min %6.2f ms\n",
                 mean, pct (0.5), pct (0.99), f.ms.back(), f.ms.front());
    if (floorMean > 0)
        std::printf ("      against the cadence alone (mean %.1f, p99 %.1f ms): mean x%.2f, p99 x%.2f"
                     "   (budget mean <= 14, p99 <= 27 ms, none lost: %s)\n",
                     floorMean, floorP99, mean / floorMean, pct (0.99) / floorP99,
                     (mean <= 14.0 && pct (0.99) <= 27.0 && f.lost == 0) ? "holds" : "EXCEEDED");
}

//==============================================================================
/** Notified parameter writes of one parameter, stamped on the monotonic clock. */
struct WriteWatch final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (index == watched)
            writes.push_back ({ nowMs(), value });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    int watched = -1;
    std::vector<std::pair<double, float>> writes;
};

/** The interface's MIDI out of the loopback, read as it grows. */
struct MidiOutReader
{
    explicit MidiOutReader (juce::File file) : path (file.getFullPathName().toStdString()) {}

    /** New complete three-byte messages since the last call. */
    std::vector<Message> readNew()
    {
        std::vector<Message> out;
        std::ifstream in (path, std::ios::binary);
        if (! in)
            return out;
        in.seekg ((std::streamoff) offset);
        std::vector<char> data ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
        const auto whole = data.size() - data.size() % 3;
        for (size_t i = 0; i < whole; i += 3)
            out.push_back ({ (uint8_t) data[i], (uint8_t) data[i + 1], (uint8_t) data[i + 2] });
        offset += whole;
        return out;
    }

    std::string path;
    size_t offset = 0;
};

//==============================================================================
class Benchmark
{
public:
    int run()
    {
        writeSettings();
        const auto self = (int) getpid();

        std::printf ("Corvala and QuonArkbase benchmark (%d cores, load average %s)\n",
                     juce::SystemStats::getNumCpus(), readFirstLine ("/proc/loadavg").c_str());

        app = std::make_unique<testsupport::ChildApp> (CORVALA_BINARY, f.scratch.dir.getChildFile ("corvala-stderr.txt"));
        if (! app->started() || ! testsupport::waitUntil ([this] { return f.midi.getChildFile ("in").exists(); }, 20000))
            return fail ("Corvala did not start (or another Corvala holds the single-instance lock)");

        // The interface announces itself; Corvala connects and makes its pipes.
        f.toInterfaceInput (announce());
        lastAnnounce = nowMs();
        idle (4000, false);
        if (! app->isRunning())
            return fail ("Corvala quit");

        // 1. Corvala alone, interface announced.
        std::printf ("\nIdle, %d s each:\n", (int) (idleMs / 1000));
        {
            const auto before = sampleThreads (app->pid);
            const auto t0 = nowMs();
            idle (idleMs, false);
            printCpu ("Corvala alone:", cpuBetween (app->pid, before, sampleThreads (app->pid), (nowMs() - t0) / 1000.0, "message thread"), 4.0);
        }

        // 1b. Corvala alone, all faders moving: the interface's side only.
        std::printf ("\nCorvala alone, all %d faders moving at 50 Hz for %d s, the interface's messages %d to a write:\n", channels, (int) (movingMs / 1000), (int) messagesPerTransfer);
        {
            const auto before = sampleThreads (app->pid);
            const auto t0 = nowMs();
            const int steps = moveAllFaders (false);
            printCpu ("Corvala:", cpuBetween (app->pid, before, sampleThreads (app->pid), (nowMs() - t0) / 1000.0, "message thread"), 10.0);
            std::printf ("  %d moves of %d faders sent\n", steps, channels);
            idle (1000, false);
        }

        // 2. The plug-in in the test host links; both idle.
        const auto hostThreadsBefore = sampleThreads (self);
        std::set<int> notPlugin;
        for (auto& [tid, t] : hostThreadsBefore)
            notPlugin.insert (tid);

        auto options = testhost::TestHost::stepped();
        options.startTimers = true;
        options.linkPipes = &pipes;
        host = std::make_unique<testhost::TestHost> (options);
        host->prepare (48000.0, 480);
        auto& p = host->processor();
        host->playHead.mode = testhost::ScriptablePlayHead::Mode::playing;

        if (! until ([&p] { return p.connectionState.load() == (int) ConnectionState::running; }, 30000))
            return fail ("the plug-in did not link");
        f.toInterfaceInput (announce());
        f.toInterfaceInput (mixOn());
        if (! until ([&p] { return p.mixOn.load() == 1; }, 10000) || ! until ([&p] { return p.modeResetCountdown == 0; }, 5000))
            return fail ("the console's MIX did not reach the plug-in");
        idle (1000, true);

        {
            const auto corvalaBefore = sampleThreads (app->pid);
            const auto hostBefore = sampleThreads (self);
            const auto frames0 = pipes.blocksReceived();
            const auto msgTicks0 = p.messageThreadTicksRun(), hiTicks0 = p.highResolutionTicksRun();
            pingTimes.clear();
            const auto t0 = nowMs();
            idle (idleMs, true);
            const auto seconds = (nowMs() - t0) / 1000.0;
            const auto corvalaAfter = sampleThreads (app->pid);
            const auto hostAfter = sampleThreads (self);
            const auto frames = (pipes.blocksReceived() - frames0) / seconds;

            printCpu ("Corvala linked:", cpuBetween (app->pid, corvalaBefore, corvalaAfter, seconds, "message thread"), 4.0);
            printCpu ("the plug-in's own threads, linked:", cpuBetween (self, hostBefore, hostAfter, seconds, "", &notPlugin, false), 2.0);
            printCpu ("the test host's message thread (host + plug-in tick):",
                      cpuBetween (self, hostBefore, { { self, hostAfter.at (self) } }, seconds, "message thread"), 0.0);

            std::printf ("\n1 ms ticks per second, linked and idle (each between 970 and 1030):\n");
            const auto corvalaHiRes = frames * 31.0 / 3.0;
            printTicks ("Corvala high-resolution (console-data frames x 31/3)", corvalaHiRes);
            printTicks ("Corvala message thread (500 / register-ping period)", corvalaMessageTicksPerSecond());
            printTicks ("plug-in high-resolution", (double) (p.highResolutionTicksRun() - hiTicks0) / seconds);
            printTicks ("plug-in message thread", (double) (p.messageThreadTicksRun() - msgTicks0) / seconds);
            std::printf ("  console-data frames: %.2f per second (budget 97 +/- 3: %s)\n", frames,
                         std::abs (frames - 97.0) <= 3.0 ? "holds" : "EXCEEDED");
        }

        // 3. Console to DAW: a touched fader in WRITE moves; its notified write reaches the host.
        std::printf ("\nLatency:\n");
        {
            f.toInterfaceInput (mode (0, 1));
            if (! until ([&p] { return p.pluginAutoMode[0] == 1; }, 5000))
                return fail ("WRITE did not reach the plug-in");
            f.toInterfaceInput (touch (0, true));
            idle (500, true);
            watch.watched = host->parameter ("V0")->getParameterIndex();
            p.addListener (&watch);
            printLatency ("console -> DAW (fader move into the loopback -> notified write seen by the host)",
                          consoleToDaw(), cadenceMeanMs, cadenceP99Ms);
            p.removeListener (&watch);
            f.toInterfaceInput (touch (0, false));
        }

        // 4. DAW to console: the channel in READ follows the host's automation to the motor.
        {
            f.toInterfaceInput (mode (0, 3));
            if (! until ([&p] { return p.pluginAutoMode[0] == 3; }, 5000))
                return fail ("READ did not reach the plug-in");
            idle (500, true);
            printLatency ("DAW -> console (host automation value -> motor target out of the loopback)", dawToConsole(), 0, 0);
        }

        // 5. All faders touched in WRITE, moving at 50 Hz.
        std::printf ("\nAll %d faders moving at 50 Hz for %d s, the interface's messages %d to a write:\n", channels, (int) (movingMs / 1000), (int) messagesPerTransfer);
        {
            std::vector<Message> setup;
            for (int c = 0; c < channels; ++c)
            {
                auto m = mode (c, 1), t = touch (c, true);
                setup.insert (setup.end(), m.begin(), m.end());
                setup.insert (setup.end(), t.begin(), t.end());
            }
            f.toInterfaceInput (setup);
            idle (1000, true);

            const auto corvalaBefore = sampleThreads (app->pid);
            const auto hostBefore = sampleThreads (self);
            const auto frames0 = pipes.blocksReceived();
            const auto t0 = nowMs();
            const int step = moveAllFaders (true);
            const auto seconds = (nowMs() - t0) / 1000.0;
            const auto frames = (pipes.blocksReceived() - frames0) / seconds;
            printCpu ("Corvala:", cpuBetween (app->pid, corvalaBefore, sampleThreads (app->pid), seconds, "message thread"), 10.0);
            const auto hostAfter = sampleThreads (self);
            printCpu ("the plug-in's own threads:", cpuBetween (self, hostBefore, hostAfter, seconds, "", &notPlugin, false), 0.0);
            printCpu ("the test host's message thread (host + plug-in tick):",
                      cpuBetween (self, hostBefore, { { self, hostAfter.at (self) } }, seconds, "message thread"), 0.0);
            std::printf ("  console-data frames: %.2f per second; %d moves of %d faders sent\n", frames, step, channels);
        }

        host->destroy();
        app->signal (SIGTERM);
        app->waitForExit (15000);
        return 0;
    }

private:
    void writeSettings()
    {
        const auto file = f.shared.getChildFile ("Corvala/Default files/corvala.cfg");
        file.getParentDirectory().createDirectory();
        file.replaceWithText (testhost::ConfigFiles::settingsXml (channels, 0));
    }

    int fail (const char* what)
    {
        std::printf ("\nBenchmark stopped: %s\n%s\n", what,
                     f.scratch.dir.getChildFile ("corvala-stderr.txt").loadFileAsString().toRawUTF8());
        if (host != nullptr)
            host->destroy();
        return 1;
    }

    static void printTicks (const char* what, double perSecond)
    {
        std::printf ("  %-54s %7.1f  (%s)\n", what, perSecond,
                     perSecond >= 970.0 && perSecond <= 1030.0 ? "holds" : "OUT OF BOUNDS");
    }

    /** Every fader to a new position every 20 ms for movingMs; the number of moves. */
    int moveAllFaders (bool withHost)
    {
        const auto t0 = nowMs();
        auto nextMove = t0;
        int step = 0;
        while (nowMs() - t0 < movingMs)
        {
            if (nowMs() >= nextMove)
            {
                std::vector<Message> positions;
                for (int c = 0; c < channels; ++c)
                    addPosition (positions, c, 512 + (int) (400.0 * std::sin (0.05 * step + 0.2 * c)));
                f.toInterfaceInput (positions, messagesPerTransfer);
                ++step;
                nextMove += 20.0;
            }
            if (withHost)
                runHost (5);
            else
            {
                keepAnnouncing();
                juce::Thread::sleep (2);
            }
        }
        return step;
    }

    /** Keeps the interface announced and, with the host, plays a block every
        10 ms and runs the message loop, as a DAW would. */
    void idle (double ms, bool withHost)
    {
        const auto end = nowMs() + ms;
        while (nowMs() < end)
        {
            if (withHost)
                runHost (10);
            else
            {
                keepAnnouncing();
                juce::Thread::sleep (50);
            }
        }
    }

    void keepAnnouncing()
    {
        if (nowMs() - lastAnnounce > 2000.0)
        {
            f.toInterfaceInput (announce());
            lastAnnounce = nowMs();
        }
    }

    /** The message loop for about `ms`, a block every 10 ms, register pings noted. */
    void runHost (int ms)
    {
        const auto end = nowMs() + ms;
        while (nowMs() < end)
        {
            keepAnnouncing();
            if (nowMs() >= nextBlock)
            {
                host->processBlocks (1);
                nextBlock = std::max (nextBlock + 10.0, nowMs() - 10.0);
            }
            notePing();
            testhost::TestHost::pumpMessages (1);
        }
    }

    void notePing()
    {
        const auto flagged = pipes.flaggedBlocksReceived();
        if (flagged != lastFlagged)
        {
            lastFlagged = flagged;
            pingTimes.push_back (pipes.lastFlaggedBlockMs());
        }
    }

    /** Register pings come every 500 message-thread ticks; other register
        changes (the interface's announce) also flag a block, so only gaps that
        look like one housekeeping period are counted. */
    double corvalaMessageTicksPerSecond() const
    {
        double sum = 0;
        int n = 0;
        for (size_t i = 1; i < pingTimes.size(); ++i)
        {
            const auto gap = pingTimes[i] - pingTimes[i - 1];
            if (gap > 350.0 && gap < 800.0)
            {
                sum += gap;
                ++n;
            }
        }
        return n == 0 ? 0.0 : 500.0 * 1000.0 / (sum / n);
    }

    template <typename Condition>
    bool until (Condition condition, double timeoutMs)
    {
        const auto end = nowMs() + timeoutMs;
        while (! condition())
        {
            if (nowMs() > end)
                return false;
            runHost (10);
        }
        return true;
    }

    /** Moves to random positions at least `minStep` apart, spread over the
        cadence's phases: `send` starts a move and gives its start time,
        `arrived` looks for it and gives the time it arrived, or -1. */
    template <typename Send, typename Arrived>
    LatencyFigures measureMoves (int seed, int minStep, Send send, Arrived arrived)
    {
        LatencyFigures figures;
        juce::Random random (seed);
        int previous = -1;
        for (int move = 0; move < moves; ++move)
        {
            int pos;
            do pos = 100 + random.nextInt (800);
            while (std::abs (pos - previous) < minStep);
            previous = pos;

            const auto t0 = send (pos);
            double seen = -1;
            while (seen < 0 && nowMs() - t0 < lostAfterMs)
            {
                runHost (1);
                seen = arrived (pos);
            }
            if (seen < 0)
                ++figures.lost;
            else
                figures.ms.push_back (seen - t0);
            runHost (40 + random.nextInt (31));
        }
        return figures;
    }

    LatencyFigures consoleToDaw()
    {
        auto& p = host->processor();
        return measureMoves (29, 20,
            [&] (int pos)
            {
                watch.writes.clear();
                std::vector<Message> m;
                addPosition (m, 0, pos);
                const auto t0 = nowMs();
                f.toInterfaceInput (m);
                return t0;
            },
            [&] (int pos)
            {
                const auto value = p.DBToData ((uint16_t) pos);
                for (auto& [t, v] : watch.writes)
                    if (std::abs (v - value) < 1.0e-6f)
                        return t;
                return -1.0;
            });
    }

    LatencyFigures dawToConsole()
    {
        auto& p = host->processor();
        auto* v0 = host->parameter ("V0");
        MidiOutReader out (f.midi.getChildFile ("out"));
        out.readNew();
        Message last {};

        // The plug-in's reading of a host value lands on the fader law's
        // steps, a few positions from the exact one: moves are spread far
        // enough apart that the nearest target is this move's.
        return measureMoves (31, 100,
            [&] (int pos)
            {
                // What a host's automation playback does: set, then tell the listeners.
                const auto value = p.DBToData ((uint16_t) pos);
                const auto t0 = nowMs();
                v0->setValue (value);
                v0->sendValueChangedMessageToListeners (value);
                return t0;
            },
            [&] (int pos)
            {
                const auto target = (int) p.DataToDB (p.DBToData ((uint16_t) pos));
                double seen = -1;
                for (auto& m : out.readNew())
                {
                    if (last[0] == motorNoteOn && m[0] == motorNoteOff && m[1] == 0
                        && std::abs ((((last[2] & 7) << 7) | m[2]) - target) <= targetTolerance)
                        seen = nowMs();
                    last = m;
                }
                return seen;
            });
    }

    static constexpr double idleMs = 10000.0, movingMs = 10000.0, lostAfterMs = 250.0;
    // Moves land at random phases of cadences some 20 ms long, so the mean of
    // n moves is known to about 6 / sqrt (n) ms: 400 keeps that near 0.3 ms.
    static constexpr int moves = 400, targetTolerance = 30;

    testsupport::AppFolders f { true };
    CorvalaPipes pipes;
    std::unique_ptr<testsupport::ChildApp> app;
    std::unique_ptr<testhost::TestHost> host;
    WriteWatch watch;
    double lastAnnounce = 0, nextBlock = 0;
    std::uint32_t lastFlagged = 0;
    std::vector<double> pingTimes;
};
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juceInit;
   #if JUCE_LINUX
    XSetErrorHandler (ignoreXError);
   #endif
    int result = 0;
    {
        Benchmark benchmark;
        result = benchmark.run();
    }
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
