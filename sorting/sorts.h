// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// Every sort of sort_list.h, whole: its step machine and its sentences, and the checks that each
// has all that the program asks of it.

#include "sorting/bubblesort/bubblesort_sentences.h"
#include "sorting/minsort/minsort_sentences.h"
#include "sorting/quicksort/quicksort_sentences.h"
#include "sorting/sort_list.h"

#include <concepts>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

// A step machine on a panel: Init starts a run, Step advances it by one step and records what it
// decided, and the run says whether it has started and whether it is finished.
template <typename Sort>
concept StepMachine = std::derived_from<Sort, TSortieralgorithmus> &&
    requires(Sort &sorter, const Sort &shown)
{
    sorter.Init();
    sorter.Step();
    {
        shown.Started()
        } -> std::same_as<bool>;
    {
        shown.Finished()
        } -> std::same_as<bool>;
    {
        shown.LastStep()
        } -> std::same_as<const typename Sort::StepRecord &>;
};

// What a screen reader is told of a sort: each step from its record alone, each bar and the chart
// as they stand. `FinishStopsTimer` says whether a finished run's step switches automatic stepping
// off, so that its press is answered with why.
template <typename Sentences, typename Sort>
concept SentencesOf = std::default_initializable<Sentences> &&
    requires(Sentences &told, const Sentences &sentences, const Sort &sorter, const RunView &run,
             std::int32_t position, const QColor &colour)
{
    {
        told.step(sorter.LastStep(), run)
        } -> std::same_as<StepStory>;
    {
        sentences.bar(sorter, position, colour, run)
        } -> std::same_as<QString>;
    {
        sentences.summary(sorter, run)
        } -> std::same_as<QString>;
    {
        Sort::FinishStopsTimer
        } -> std::convertible_to<bool>;
};

#define TAVOLINE_SORT_CHECK(name)                                                                            \
    static_assert(StepMachine<T##name>, "T" #name " needs Init, Step, Started, Finished and LastStep");      \
    static_assert(SentencesOf<name##Sentences, T##name>,                                                     \
                  #name "Sentences needs step, bar and summary, and T" #name " FinishStopsTimer");
TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_CHECK)
#undef TAVOLINE_SORT_CHECK

// The shared part of the program's instance, or null before FormCreate.
TSortieralgorithmus *visualiserOf(Visualiser which);
// The visualiser whose panel this is, if any.
std::optional<Visualiser> visualiserWithPanel(const QWidget *panel);

// Each sort's sentences, which remember what they have told of its run since it started.
class SortSentences {
public:
    // Runs `action` with the program's instance of the sort and its sentences.
    template <typename Action> decltype(auto) with(Visualiser which, Action &&action)
    {
#define TAVOLINE_SORT_SENTENCES_CASE(name)                                                                   \
    case Visualiser::name:                                                                                   \
        return action(*(name), m_##name);
        switch (which) {
            TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_SENTENCES_CASE)
        }
        Q_UNREACHABLE();
    }
    template <typename Action> decltype(auto) with(Visualiser which, Action &&action) const
    {
        switch (which) {
            TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_SENTENCES_CASE)
        }
#undef TAVOLINE_SORT_SENTENCES_CASE
        Q_UNREACHABLE();
    }
    // A new run of the sort: nothing of it has been told yet.
    void restart(Visualiser which)
    {
        with(which, [](const auto &, auto &sentences) { sentences = std::decay_t<decltype(sentences)>{}; });
    }

private:
#define TAVOLINE_SORT_SENTENCES_MEMBER(name) name##Sentences m_##name;
    TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_SENTENCES_MEMBER)
#undef TAVOLINE_SORT_SENTENCES_MEMBER
};
