#pragma once
// Whether the internet is reachable, as the system's network information tells it.

namespace zv::rede {

// Starts following the state (once per process; later calls read it again): answers it now and
// calls `aviso` at each change, on the event loop of the thread of the first call. The reading
// comes from Qt Network's backends, through the module zv_alcance loaded on the first call
// (platform/core/Modulos.h). Answers -1 where the module, or a backend that can tell, is missing;
// else 1 for reachable, 0 for not.
int acompanhaAlcance(void (*aviso)(bool alcancavel));

} // namespace zv::rede
