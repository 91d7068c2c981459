# Beside the window: the prices layer both companions share, pricotta-cli on it, the companion window
# of the desktop entry on it, their tests, the benchmark and what gets installed.

# Cheapest, stale, plan, report, the tables and formats: QtCore only, on the notebook layer.
# The price history is an SQLite database of the user's.
find_package(SQLite3 REQUIRED)
pricotta_library(pricotta_prices FOLDERS prices LINKS pricotta_notebook SQLite::SQLite3)

# pricotta-cli: the command line (arguments, help, streams, import, export and merge).
pricotta_library(pricotta_cli_lib FOLDERS cli LINKS pricotta_prices)
target_compile_definitions(pricotta_cli_lib PRIVATE PRICOTTA_CLI_VERSION="${PROJECT_VERSION}")
add_executable(pricotta-cli src/cli/main.cpp)
target_link_libraries(pricotta-cli PRIVATE pricotta_cli_lib)
set_target_properties(pricotta-cli PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The companion window of the desktop entry "Pricotta 買い物プラン": Qt Widgets on the prices
# layer, never the command line's library nor the main window's. Its window is a library too, for
# its offscreen tests.
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
pricotta_library(pricotta_companion FOLDERS companion LINKS pricotta_prices Qt6::Widgets Qt6::PrintSupport)
set_target_properties(pricotta_companion PROPERTIES AUTOMOC OFF)
add_executable(pricotta-companion src/companion/main.cpp)
target_link_libraries(pricotta-companion PRIVATE pricotta_companion)
set_target_properties(pricotta-companion PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} AUTOMOC OFF)

file(GLOB PRICOTTA_CLI_TESTS CONFIGURE_DEPENDS tests/cli/*.cpp tests/cli/*.h)
add_executable(cli_tests ${PRICOTTA_CLI_TESTS} tests/support/logic_main.cpp
  tests/support/testfiles.cpp tests/support/testfiles.h
  tests/support/notebooklines.cpp tests/support/notebooklines.h
  tests/support/unprivileged.cpp tests/support/unprivileged.h)
target_include_directories(cli_tests PRIVATE tests)
target_link_libraries(cli_tests PRIVATE pricotta_cli_lib GTest::gtest)
target_compile_definitions(cli_tests PRIVATE
  PRICOTTA_CLI_PROGRAM="$<TARGET_FILE:pricotta-cli>"
  PRICOTTA_WINDOW_PROGRAM="$<TARGET_FILE:pricotta>"
  PRICOTTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(cli_tests pricotta-cli pricotta)
# No test writes into the price history of the person running them.
gtest_discover_tests(cli_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;PRICOTTA_HISTORY=off")

file(GLOB PRICOTTA_COMPANION_TESTS CONFIGURE_DEPENDS tests/companion/*.cpp)
add_executable(companion_tests ${PRICOTTA_COMPANION_TESTS} tests/support/testfiles.cpp tests/support/testfiles.h
  tests/support/notebooklines.cpp tests/support/notebooklines.h)
target_include_directories(companion_tests PRIVATE tests)
target_link_libraries(companion_tests PRIVATE pricotta_companion Qt6::Test GTest::gtest)
target_compile_definitions(companion_tests PRIVATE PRICOTTA_CLI_PROGRAM="$<TARGET_FILE:pricotta-cli>")
add_dependencies(companion_tests pricotta-cli)
gtest_discover_tests(companion_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;PRICOTTA_HISTORY=off")
# Where the window opens on a screen of 1600 x 1000 pixels at a scale factor of 2.
add_test(NAME companion_placement_at_scale_2 COMMAND companion_tests --gtest_filter=CompanionPlacement.*
  -platform offscreen:configfile=${PRICOTTA_SCALED_SCREEN})
set_tests_properties(companion_placement_at_scale_2 PROPERTIES ENVIRONMENT "QT_SCALE_FACTOR=2;LC_ALL=C.UTF-8")

if(PRICOTTA_BENCH)
  add_executable(pricotta_cli_bench bench/cli_bench.cpp)
  target_link_libraries(pricotta_cli_bench PRIVATE pricotta_cli_lib benchmark::benchmark)
  add_executable(pricotta_history_bench bench/pricehistory_bench.cpp)
  target_link_libraries(pricotta_history_bench PRIVATE pricotta_prices benchmark::benchmark)
endif()

include(GNUInstallDirs)
install(TARGETS pricotta-cli pricotta-companion RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/pricotta-companion.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The desktop entry passes its validator where the validator is installed.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  add_test(NAME companion_desktop_entry
    COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/resources/pricotta-companion.desktop)
endif()
