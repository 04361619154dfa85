# The real program opens its window under Xvfb, renders a few frames and saves a screenshot; a
# second test checks the picture is not a blank frame.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET tinyclinic_tests)
  set(WINDOW_SHOT ${CMAKE_BINARY_DIR}/window-screenshot.png)
  add_test(NAME window_screenshot_take
    COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER
            ${XVFB_RUN} -a -s "-screen 0 1024x768x24" $<TARGET_FILE:tinyclinic> --screenshot ${WINDOW_SHOT} --frames 15)
  set_tests_properties(window_screenshot_take PROPERTIES FIXTURES_SETUP window_shot TIMEOUT 120 RESOURCE_LOCK xvfb)
  add_test(NAME window_screenshot_check COMMAND tinyclinic_tests --gtest_filter=WindowScreenshot.NotBlank)
  set_tests_properties(window_screenshot_check PROPERTIES FIXTURES_REQUIRED window_shot
    ENVIRONMENT "TC_SCREENSHOT=${WINDOW_SHOT}" TIMEOUT 60)
endif()

# The real program in a real window, played through the X server: it quits with exit code 0 from
# every screen, and its pictures keep their proportions at any window size.
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
find_program(PYTHON3 python3)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND PYTHON3 AND TARGET tinyclinic_tests)
  set(WINDOW_DIR ${CMAKE_SOURCE_DIR}/tests/window)
  set(XVFB_DESKTOP -a -s "-screen 0 1280x1024x24")
  add_test(NAME window_quit_from_every_screen
    COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER
            ${XVFB_RUN} ${XVFB_DESKTOP} bash ${WINDOW_DIR}/quit_from_every_screen.sh $<TARGET_FILE:tinyclinic>)
  # xvfb-run -a picks its display number racily: the window tests take turns.
  set_tests_properties(window_quit_from_every_screen PROPERTIES TIMEOUT 300 RESOURCE_LOCK xvfb)
  set(ROUND_SHOTS ${CMAKE_BINARY_DIR}/window-round)
  add_test(NAME window_round_take
    COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER
            ${XVFB_RUN} ${XVFB_DESKTOP} bash ${WINDOW_DIR}/shoot_round_buttons.sh $<TARGET_FILE:tinyclinic> ${ROUND_SHOTS})
  set_tests_properties(window_round_take PROPERTIES FIXTURES_SETUP window_round TIMEOUT 240 RESOURCE_LOCK xvfb)
  add_test(NAME window_round_check COMMAND tinyclinic_tests --gtest_filter=Shots/WindowRoundButtons.*)
  set_tests_properties(window_round_check PROPERTIES FIXTURES_REQUIRED window_round
    ENVIRONMENT "TC_ROUND_SHOTS=${ROUND_SHOTS}" TIMEOUT 60)
endif()

if(TC_SANITIZE)
  # The X11 and D-Bus libraries behind a real window leave allocations at exit whose stacks
  # cannot be unwound (no frame pointers), so no suppression can name them. Leaks of our own
  # code are checked by the test program, which runs the same code headless.
  # The sanitized program is slow to start: the window tests run alone, not beside the suite.
  foreach(t window_screenshot_take window_quit_from_every_screen window_round_take)
    if(TEST ${t})
      set_tests_properties(${t} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" RUN_SERIAL TRUE)
    endif()
  endforeach()
endif()
