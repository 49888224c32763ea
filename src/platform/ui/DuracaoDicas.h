#pragma once

namespace zv {

// How long a control's hint stays up while the mouse rests on it, for the whole program: a control
// that names no time of its own keeps its hint `ms` milliseconds (the program asks 500 s, so a
// hint goes when the mouse leaves the control), in place of Qt's few seconds. The filter is
// installed on the application at the first call.
void defineDuracaoDicas(int ms);

} // namespace zv
