// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// A libFuzzer target: arbitrary runs of every sort and arbitrary use of the queue,
// checked after every step against what must always hold. A broken rule prints itself and aborts,
// so that libFuzzer keeps the input that broke it.
//
// The input, byte by byte (a byte read past the end is 0):
//   what is driven: an odd b the queue, an even one the sort at (b / 2) mod the number of sorts in
//   the order of their list, 0 Minsort, 2 Bubblesort, 4 Quicksort, so that a seed keeps its sort
//   when a sort is added.
// For a visualiser, commands until the input ends, each b mod 4:
//   0 "Start / Neu": a run (below), then Init;
//   1 steps: b + 1 of them for b < 128, else (b - 127) * 64;
//   2 "Start / Neu" with events waiting: a run, a count (1 + b mod 8) and that many events, each a
//     step or, for b mod 8 = 7, a start of its own with a run; they run inside Init's fill;
//   3 steps until the run has ended, then b mod 8 more (nothing before the first start).
//   Commands stop once the input has made 12000 steps.
//   A run: its size (1 + b mod 100); its layout (bit 0: the 170-px panel of a comparison, RandomRange
//   150, else 360 px and 340; bit 1: the lower panel; bit 2: the fill's own random values from a
//   4-byte tick count, else one byte per value, 10 + b * (RandomRange - 1) / 255).
// For the queue: a capacity (the byte as signed, -128..127), then operations until the input ends,
// each b mod 4: 0 enqueue a 4-byte value, 1 enqueue the next byte, 2 dequeue, 3 enqueue the next
// byte's number of values 1, 2, 3, ...

#include "run_invariants.h"
#include "sorting/integer_queue.h"
#include "sorting/sorts.h"
#include "test_support.h"

#include <QApplication>
#include <QMetaObject>

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

namespace {

std::string context;

// Every violation ends here: the rule, what was being driven and where, then abort.
void require(bool holds, const char *rule)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s (%s)\n", rule, context.c_str());
    std::abort();
}

void requireNone(const QString &broken)
{
    if (broken.isEmpty())
        return;
    std::fprintf(stderr, "broken: %s (%s)\n", qPrintable(broken), context.c_str());
    std::abort();
}

class Input {
public:
    Input(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_position >= m_size; }
    std::uint8_t byte() { return atEnd() ? 0 : m_data[m_position++]; }
    std::uint32_t word()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return value;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

// ---- the queue against a std::deque ----

void driveQueue(Input &input)
{
    const std::int32_t capacity = static_cast<std::int8_t>(input.byte());
    context = "queue of capacity " + std::to_string(capacity);
    TIntegerQueue queue(capacity);
    std::deque<std::int32_t> model;
    const std::size_t room = static_cast<std::size_t>(std::max(capacity, 0));
    const std::int32_t *storage = queue.Items.data();
    const std::size_t storageSize = queue.Items.size();
    const auto enqueue = [&](std::int32_t value) {
        queue.Enqueue(value);
        if (model.size() < room)
            model.push_back(value);
    };
    while (!input.atEnd()) {
        switch (input.byte() % 4) {
        case 0:
            enqueue(static_cast<std::int32_t>(input.word()));
            break;
        case 1:
            enqueue(input.byte());
            break;
        case 2: {
            const std::int32_t expected = model.empty() ? -1 : model.front();
            if (!model.empty())
                model.pop_front();
            require(queue.Dequeue() == expected, "Dequeue yields the oldest entry, or -1 when empty");
            break;
        }
        case 3:
            for (int value = 1, count = input.byte(); value <= count; ++value)
                enqueue(value);
            break;
        }
        require(queue.capacity() == static_cast<std::int32_t>(room),
                "the capacity is fixed, 0 for a negative one");
        require(queue.Items.data() == storage && queue.Items.size() == storageSize,
                "the storage is allocated once");
        require(queue.Count == static_cast<std::int32_t>(model.size()),
                "Count is the number of entries held");
        require(queue.IsEmpty() == model.empty(), "IsEmpty is Count = 0");
        require(std::equal(model.begin(), model.end(), queue.Items.begin() + 1),
                "Items[1..Count] hold the entries in arrival order");
    }
}

// ---- the visualisers ----

std::vector<std::int32_t> fieldsOf(const TMinsort &sorter)
{
    return {sorter.Place, sorter.Scan, sorter.MinIndex};
}
std::vector<std::int32_t> fieldsOf(const TBubblesort &sorter)
{
    return {sorter.Scan, sorter.Limit};
}
std::vector<std::int32_t> fieldsOf(const TQuicksort &sorter)
{
    return {sorter.LeftIndex,  sorter.RightIndex, sorter.RangeLeft,
            sorter.RangeRight, sorter.PivotValue, sorter.NeedRange};
}

bool isOneOfTheFive(QRgb colour)
{
    switch (colour & 0xffffffu) {
    case 0x000000u:
    case 0xffffffu:
    case 0xff0000u:
    case 0x00ff00u:
    case 0x0000ffu:
        return true;
    default:
        return false;
    }
}

// A run as "Start / Neu" starts it: the size, the panel of the mode and the values of the fill.
struct RunSetup {
    std::int32_t size = 1;
    bool comparison = false;
    bool lowerPanel = false;
    bool randomFill = false;
    std::uint32_t tick = 0;
    QVector<int> values;
};

// A step or a start that waits while "Start / Neu" fills, and so runs inside its Init.
struct WaitingEvent {
    bool start = false;
    RunSetup run;
};

RunSetup readRun(Input &input)
{
    RunSetup run;
    run.size = 1 + input.byte() % MaxItemCount;
    const std::uint8_t layout = input.byte();
    run.comparison = layout & 1;
    run.lowerPanel = layout & 2;
    run.randomFill = layout & 4;
    const int bound = run.comparison ? 150 : 340;
    if (run.randomFill) {
        run.tick = input.word();
    } else {
        for (int i = 0; i < run.size; ++i)
            run.values << 10 + input.byte() * (bound - 1) / 255;
    }
    return run;
}

template <typename Sorter> class Session {
public:
    static constexpr bool IsMinsort = std::is_same_v<Sorter, TMinsort>;
    static constexpr bool IsBubblesort = std::is_same_v<Sorter, TBubblesort>;
    static constexpr bool IsQuicksort = std::is_same_v<Sorter, TQuicksort>;

    Session() : sorter(*fixture.sorter)
    {
        Host.stopAutomaticStepping = [this] {
            ++stops;
            fixture.Timer1.stop();
        };
        sorter.Panel->canvas().setRecorder([this](const DrawCall &call) { record(call); });
        // Before the first Init no step may read a value.
        ASAN_POISON_MEMORY_REGION(sorter.Values.data(), sizeof(sorter.Values));
    }
    ~Session()
    {
        ASAN_UNPOISON_MEMORY_REGION(sorter.Values.data(), sizeof(sorter.Values));
        sorter.Panel->canvas().setRecorder({});
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    void drive(Input &input)
    {
        // Enough for two whole runs of 100 values, few enough to keep every input quick.
        constexpr int StepBudget = 12000;
        while (!input.atEnd() && totalSteps < StepBudget) {
            switch (input.byte() % 4) {
            case 0:
                start(readRun(input), {});
                break;
            case 1: {
                const int b = input.byte();
                stepTimes(b < 128 ? b + 1 : (b - 127) * 64);
                break;
            }
            case 2: {
                const RunSetup run = readRun(input);
                std::vector<WaitingEvent> waiting(1 + input.byte() % 8);
                for (WaitingEvent &event : waiting) {
                    event.start = input.byte() % 8 == 7;
                    if (event.start)
                        event.run = readRun(input);
                }
                start(run, waiting);
                break;
            }
            case 3:
                stepToEnd(input.byte() % 8);
                break;
            }
        }
    }

private:
    // What the run control does before Init: the size, the panel's place and the bound.
    void prepare(const RunSetup &run)
    {
        ItemCount = run.size;
        RandomRange = run.comparison ? 150 : 340;
        sorter.Panel->setGeometry(PanelLeft, run.lowerPanel && run.comparison ? 190 : PanelTop, PanelWidth,
                                  run.comparison ? 170 : PanelHeight);
        const std::uint32_t tick = run.tick;
        setTickSource([tick] { return tick; });
        if (run.randomFill)
            setValueSource({});
        else
            setValueSource([values = run.values](std::int32_t position) { return values[position - 1]; });
    }

    void start(const RunSetup &setup, const std::vector<WaitingEvent> &waiting)
    {
        context = describe() + ", starting a run of " + std::to_string(setup.size);
        prepare(setup);
        ASAN_UNPOISON_MEMORY_REGION(sorter.Values.data(), sizeof(sorter.Values));
        int handled = 0;
        for (const WaitingEvent &event : waiting)
            QMetaObject::invokeMethod(
                &fixture.window,
                [this, &event, &handled] {
                    ++handled;
                    if (event.start) {
                        prepare(event.run);
                        sorter.Init();
                    } else {
                        sorter.Step();
                    }
                },
                Qt::QueuedConnection);
        insideInit = true;
        sorter.Init();
        insideInit = false;
        setValueSource({});
        require(handled == static_cast<int>(waiting.size()), "Init's fill lets every waiting event run");

        started = true;
        count = ItemCount;
        run = test::Run(fill.values(), RandomRange);
        run.steps = 0;
        run.finishedSteps = 0;
        ASAN_POISON_MEMORY_REGION(sorter.Values.data() + count + 1,
                                  sizeof(std::int32_t) * (MaxItemCount - count));
        require(sorter.Comparisons == 0, "Init sets Comparisons to 0");
        context = describe();
        requireNone(test::brokenRule(sorter, run, true));
    }

    // The whole picture is read after a command only when the run has moved on a little since it
    // was last read, or has ended: reading it after every single step would halve the inputs run.
    void stepTimes(int times)
    {
        for (int i = 0; i < times; ++i)
            step();
        if (started && (run.steps >= pictureReadAt + 32 || sorter.Finished()))
            checkPicture();
    }

    void stepToEnd(int more)
    {
        if (!started)
            return;
        while (!sorter.Finished())
            step();
        stepTimes(more);
    }

    std::vector<std::int32_t> values() const
    {
        return {sorter.Values.begin() + 1, sorter.Values.begin() + 1 + count};
    }

    void step()
    {
        ++totalSteps;
        draws.clear();
        const bool wasFinished = started && sorter.Finished();
        const std::vector<std::int32_t> valuesBefore = started ? values() : std::vector<std::int32_t>{};
        const std::vector<std::int32_t> fieldsBefore = fieldsOf(sorter);
        const int stopsBefore = stops;
        const int comparisonsBefore = sorter.Comparisons;
        sorter.Step();
        ++run.steps;
        context = describe();
        if (!started) {
            require(draws.empty() && sorter.Panel->picture().isNull(),
                    "a step before the first Init draws nothing");
            require(stops == stopsBefore, "a step before the first Init stops nothing");
            return;
        }
        if (wasFinished)
            ++run.finishedSteps;

        require(sorter.Comparisons >= comparisonsBefore, "Comparisons never decreases within a run");
        const auto markers = std::count_if(draws.begin(), draws.end(),
                                           [](const DrawCall &call) { return call.penWidth != BarWidth; });
        const auto bars = static_cast<long>(draws.size()) - markers;
        if constexpr (IsMinsort)
            require(bars <= 4, "a Minsort step draws at most four bars");
        if constexpr (IsBubblesort)
            require(bars <= 6, "a Bubblesort step draws at most six bars");
        if constexpr (IsQuicksort)
            require(bars <= 12 && markers <= 4,
                    "a Quicksort step draws at most twelve bars and four markers");

        if (wasFinished) {
            require(values() == valuesBefore && fieldsOf(sorter) == fieldsBefore,
                    "a step after the end changes no value and no field");
            if constexpr (IsBubblesort) {
                require(draws.size() == 1 && draws[0].from.x() == BarPitch && draws[0].penColor == test::Red,
                        "a finished Bubblesort step draws bar 1 red, and nothing else");
                require(sorter.Comparisons == comparisonsBefore && stops == stopsBefore,
                        "a finished Bubblesort step neither counts nor stops the timer");
            } else {
                require(draws.empty() && stops == stopsBefore + 1,
                        "a step after the end draws nothing and stops the timer");
                require(sorter.Comparisons == comparisonsBefore + (IsQuicksort ? 1 : 0),
                        "a step after the end counts only in Quicksort");
            }
        } else {
            require(stops == stopsBefore, "only a step after the end stops the timer");
        }
        requireNone(test::brokenRule(sorter, run, false));
        if (run.steps % 1024 == 0)
            checkPicture();
    }

    void checkPicture()
    {
        pictureReadAt = run.steps;
        requireNone(test::brokenRule(sorter, run, true));
    }

    // Every draw, as it happens: the fill's bars are noted, a step's must follow the bar convention.
    void record(const DrawCall &call)
    {
        require(isOneOfTheFive(call.penColor.rgb()), "every draw is in one of the five colours");
        if (insideInit) {
            fill.note(call);
            return;
        }
        draws.push_back(call);
        if (!started)
            return;
        require(call.kind == DrawCall::Kind::Line && call.from.x() == call.to.x() &&
                    call.from.y() == sorter.Baseline,
                "a step draws only vertical lines standing on the baseline");
        const int x = call.from.x();
        if (call.penWidth == BarWidth) {
            const int k = x / BarPitch;
            require(x % BarPitch == 0 && k >= 1 && k <= count, "a step draws bars 1..ItemCount only");
            require(call.to.y() == sorter.Baseline - sorter.Values[k], "a bar is drawn as long as its value");
            return;
        }
        if constexpr (IsQuicksort) {
            require(call.penWidth == 2 && call.to.y() == 10 &&
                        (call.penColor == test::Green || call.penColor == test::White) &&
                        (x == BarPitch * sorter.RangeLeft - 4 || x == BarPitch * sorter.RangeRight + 4),
                    "a range marker is a 2-px green or white line beside the range, up to y = 10");
            return;
        }
        require(false, "Minsort and Bubblesort draw only bars");
    }

    std::string describe() const
    {
        return nameOf(VisualiserFor<Sorter>::value).toStdString() + ", " + std::to_string(count) +
               " values, step " + std::to_string(run.steps) + " of the run";
    }

    test::Fixture<Sorter> fixture{1000};
    Sorter &sorter;
    bool started = false;
    bool insideInit = false;
    int count = 0;
    int totalSteps = 0;
    int stops = 0;
    int pictureReadAt = 0;
    test::FillRecord fill;
    test::Run run;
    std::vector<DrawCall> draws;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program's name, not libFuzzer's options. Both live as long as the process.
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    static QApplication *application = new QApplication(qtArgc, qtArgv);
    (void)application;
    (void)argc;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input input(data, size);
    const std::uint8_t choice = input.byte();
    if (choice % 2 == 1)
        driveQueue(input);
    else
        withSortType(AllVisualisers[(choice / 2u) % AllVisualisers.size()],
                     [&input](auto sort, auto) { Session<typename decltype(sort)::type>().drive(input); });
    // Frees what the input allocated, so that libFuzzer finds as many frees as allocations and does
    // not run the input again to look for a leak.
    std::string().swap(context);
    return 0;
}
