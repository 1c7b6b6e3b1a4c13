#include "sorting/minsort.h"

#include "app/main_window.h"

#include <QTimer>

void TMinsort::Init()
{
    Fill(RandomRange);
    Place = 1;
    Scan = 2;
    MinIndex = 1;
    Comparisons = 0;
}

void TMinsort::Step()
{
    // Before the first Init, or on a finished run of more values than the run now being started
    // (a step that slips in while Init fills), the pass-end branch would walk past the last position.
    if (Place < 1 || Place > MaxItemCount)
        return;
    if (Place == ItemCount) {
        Form1->Timer1->stop();
        return;
    }
    if (Scan > ItemCount) {
        if (Values[MinIndex] < Values[Place])
            Swap(Place, MinIndex);
        else
            drawBar(Place, Qt::blue);
        ++Place;
        Scan = Place + 1;
        MinIndex = Place;
        return;
    }
    ++Comparisons;
    if (Values[Scan] < Values[MinIndex]) {
        drawBar(Scan, Qt::red);
        drawBar(MinIndex, Qt::black);
        MinIndex = Scan;
    } else {
        drawBar(Scan, Qt::black);
    }
    ++Scan;
    if (Scan <= ItemCount)
        drawBar(Scan, Qt::green);
}

void TMinsort::Swap(std::int32_t a, std::int32_t b)
{
    exchangeBars(a, b, Qt::blue, Qt::black);
}
