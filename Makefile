# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# The two commands: `make run` builds and starts the program, `make test` builds and runs every test.
.PHONY: run test package default-generated default-build sanitize-build static-checks default-tests sanitize-tests

# The program alone, optimised and without the tests, so that the first start from a fresh clone is
# quick and needs only the packages of building and running.
run:
	@tools/install-deps.sh run
	cmake --preset program
	cmake --build --preset program
	@tools/run.sh build/program/tavoline

# The Debian package of that build: build/program/tavoline_VERSION_ARCH.deb.
package:
	@tools/install-deps.sh run
	cmake --preset program
	cmake --build --preset program
	cpack --preset program

# First the work that only computes, one part after the other, each with one job per processor:
# the default build, the static checks, which read its compile commands and the headers that uic
# and moc write, and the sanitizer's build. Side by side they took longer: more compilers than
# processors cost more processor time in all. Then the tests, which time what a user sees and
# hears and so get the processors to themselves: both presets side by side where there are four
# processors or more, one after the other where there are fewer. Every part runs to its end
# whatever another found, and each part's output is printed whole when it ends. Most of the
# default preset's tests wait on a timer or a screen reader rather than compute, so they run one
# per processor, at least eight, which keeps two processors busy; the sanitizer's tests compute,
# and keep their preset's four.
PROCESSORS := $(shell nproc)
TEST_JOBS := $(shell echo $$(($(PROCESSORS) > 8 ? $(PROCESSORS) : 8)))
TEST_PARTS := $(shell echo $$(($(PROCESSORS) >= 4 ? 2 : 1)))
PARTS := $(MAKE) --no-print-directory --output-sync=target -k

test:
	@tools/install-deps.sh test
	@$(PARTS) -j1 default-build static-checks sanitize-build; built=$$?; \
	    $(PARTS) -j$(TEST_PARTS) default-tests sanitize-tests && exit $$built

default-generated:
	cmake --preset default
	cmake --build --preset default --parallel $(PROCESSORS) --target autogen tavoline_form_header

default-build: default-generated
	cmake --build --preset default --parallel $(PROCESSORS)

sanitize-build:
	cmake --preset sanitize
	cmake --build --preset sanitize --parallel $(PROCESSORS)

static-checks: default-generated
	tools/static_checks.sh all build/default

default-tests: default-build
	ctest --preset default -j$(TEST_JOBS)

sanitize-tests: sanitize-build
	ctest --preset sanitize
