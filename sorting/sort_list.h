// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <type_traits>

// Every sort of the program, in the order FormCreate makes them. One name stands for all of a sort:
// its name in the user interface, its global instance, its Visualiser, its class T<name> and its
// sentences <name>Sentences, both in sorting/<name in lower case>/. sorting/sorts.h includes them
// and checks that each is complete.
#define TAVOLINE_FOR_EACH_SORT(F)                                                                            \
    F(Minsort)                                                                                               \
    F(Bubblesort)                                                                                            \
    F(Quicksort)

#define TAVOLINE_SORT_DECLARATION(name)                                                                      \
    class T##name;                                                                                           \
    class name##Sentences;
TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_DECLARATION)
#undef TAVOLINE_SORT_DECLARATION

#define TAVOLINE_SORT_ENUMERATOR(name) name,
enum class Visualiser { TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_ENUMERATOR) };
#undef TAVOLINE_SORT_ENUMERATOR

#define TAVOLINE_SORT_VALUE(name) Visualiser::name,
inline constexpr std::array AllVisualisers{TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_VALUE)};
#undef TAVOLINE_SORT_VALUE

// The Visualiser of a sort's class, VisualiserFor<TMinsort>::value.
template <typename Sort> struct VisualiserFor;
#define TAVOLINE_SORT_ID(name)                                                                               \
    template <> struct VisualiserFor<T##name> {                                                              \
        static constexpr Visualiser value = Visualiser::name;                                                \
    };
TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_ID)
#undef TAVOLINE_SORT_ID

// Created by FormCreate; they live as long as the program.
// The argument is the name declared, which parentheses would not leave a name.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define TAVOLINE_SORT_INSTANCE(name) extern std::unique_ptr<T##name> name;
TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_INSTANCE)
#undef TAVOLINE_SORT_INSTANCE

// The name the user interface gives it: "Minsort", "Bubblesort", "Quicksort".
inline QString nameOf(Visualiser which)
{
#define TAVOLINE_SORT_NAME(name)                                                                             \
    case Visualiser::name:                                                                                   \
        return QStringLiteral(#name);
    switch (which) {
        TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_NAME)
    }
#undef TAVOLINE_SORT_NAME
    Q_UNREACHABLE();
}

// Runs `body` with std::type_identity of the sort's class and of its sentences' class, for code that
// makes instances of its own.
template <typename Body> decltype(auto) withSortType(Visualiser which, Body &&body)
{
#define TAVOLINE_SORT_TYPE(name)                                                                             \
    case Visualiser::name:                                                                                   \
        return body(std::type_identity<T##name>{}, std::type_identity<name##Sentences>{});
    switch (which) {
        TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_TYPE)
    }
#undef TAVOLINE_SORT_TYPE
    Q_UNREACHABLE();
}

// Init and Step are plain operations of each class, so each sort is called through its own type,
// the program's instance of it.
template <typename Action> decltype(auto) withVisualiser(Visualiser which, Action &&action)
{
#define TAVOLINE_SORT_INSTANCE_CASE(name)                                                                    \
    case Visualiser::name:                                                                                   \
        return action(*(name));
    switch (which) {
        TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_INSTANCE_CASE)
    }
#undef TAVOLINE_SORT_INSTANCE_CASE
    Q_UNREACHABLE();
}

// One of each per sort, in the order of AllVisualisers.
template <typename T> using PerVisualiser = std::array<T, AllVisualisers.size()>;
