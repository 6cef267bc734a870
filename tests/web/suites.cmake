# The unit-test suites that the web build runs under node: those of the
# classic folders, less the files that start processes (fork, system) or
# read files through libraries the web build lacks (libpng, SDL). Each
# suite's tests that start a process are named in its filter.
set(KELVO_WEB_SUITES platform screen files game library engine database ui shell)
set(KELVO_WEB_LEFT_OUT
  platform/mkfont.cpp          # runs the font generator as a process
  platform/window_keys.cpp     # SDL's key names
  platform/window.cpp          # the SDL window itself
  platform/replace_file.cpp    # makes a FIFO
  platform/pixel_surface.cpp   # reads its PNG files back with libpng
  platform/disk_file.cpp       # kills writers, locks across processes, FIFOs and sockets
  platform/pipes.cpp           # threads on pipes and child processes, not in the web platform
  platform/large_memory.cpp    # huge pages for the analysis solver, not in the web platform
  files/killed_saving_test.cpp # kills saving processes
  files/killed_batch_test.cpp
  files/concurrent_saving_test.cpp # savers in processes of their own
  files/saved_file_test.cpp    # a second user, a limit on the file size: processes
  files/special_files_test.cpp # FIFOs and device nodes the browser's folder has not
  files/stale_temporary_test.cpp
  shell/data_home_test.cpp     # the user's data folder: the machine's files
  engine/invariants_test.cpp)  # death tests fork
set(KELVO_WEB_FILTER_files
    "-GameFile.TheNewGamesToolMakesEmptySlotsAndOverwritesNothing:Journal.OtherUsersJournals")
# Capturing standard output swaps its descriptor, which node's raw files
# cannot follow: the suite's output ends there.
set(KELVO_WEB_FILTER_shell
    "-StartUp.ShortMemoryPrintsTheFrenchErrorAndFails:StartUp.SystemErrorText")
