# The real program opens its window under Xvfb, renders a few frames and saves a screenshot; a
# second test checks the picture is not a blank frame.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET tinyclinic_tests)
  set(WINDOW_SHOT ${CMAKE_BINARY_DIR}/window-screenshot.png)
  add_test(NAME window_screenshot_take
    COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER
            ${XVFB_RUN} -a -s "-screen 0 1024x768x24" $<TARGET_FILE:tinyclinic> --screenshot ${WINDOW_SHOT} --frames 15)
  set_tests_properties(window_screenshot_take PROPERTIES FIXTURES_SETUP window_shot TIMEOUT 120)
  if(TC_SANITIZE)
    # The X11 and D-Bus libraries behind a real window leave allocations at exit whose stacks
    # cannot be unwound (no frame pointers), so no suppression can name them. Leaks of our own
    # code are checked by the test program, which runs the same code headless.
    set_tests_properties(window_screenshot_take PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  add_test(NAME window_screenshot_check COMMAND tinyclinic_tests --gtest_filter=WindowScreenshot.NotBlank)
  set_tests_properties(window_screenshot_check PROPERTIES FIXTURES_REQUIRED window_shot
    ENVIRONMENT "TC_SCREENSHOT=${WINDOW_SHOT}" TIMEOUT 60)
endif()
