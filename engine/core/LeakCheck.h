#pragma once

namespace eng {

// In sanitizer builds: runs the leak check now (at the end of the tests, at the end of main),
// while the program's objects and threads are still in place, rather than from the exit
// handlers while the libraries tear themselves down. Anything still owned at that point is
// reachable and not a leak. Does nothing in other builds; only the first call checks.
void checkLeaksNow();

}  // namespace eng
